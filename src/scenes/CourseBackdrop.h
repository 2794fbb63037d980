#pragma once

#include <pond/base/Geometry.h>
#include <pond/scene/Node.h>

#include <map>
#include <string>
#include <vector>

namespace game {
class ParallaxLoopNode;
}

namespace scenes {

// The run's backdrop: the sky and the scrolling far and near layers of the world the frog is
// in. A world of another look gets its backdrop built while the course lays it, ahead of the
// frog, and fades in over the old one when the frog gets there.
class CourseBackdrop : public pond::Node {
    friend pond::Creator;

public:
    static constexpr float kFadeSeconds = 0.8f;

    // The pictures of one look: its sky, then its layers (far first), each a picture sequence
    // that repeats itself, with its speed factor.
    struct Layer {
        std::vector<std::string> pictures;
        float speedFactor = 0.f;
    };
    struct Look {
        std::string sheet; // the sprite sheet holding its pictures
        std::string sky;
        std::vector<Layer> layers;
    };
    // The look of a world (clamped to the drawn ones).
    static const Look& LookOf(int look);

    // A backdrop of look `look` covering `screen` (in its own units).
    static CourseBackdrop* create(const pond::Size& screen, int look);

    // Scrolls every look's layers to `offset` (in its own units).
    void move(float offset);
    // Shows the look of the frog's world, fading into it; builds the look of the world the
    // course has reached ahead of time.
    void advance(float dt, int frogLook, int aheadLook);

    int getLook() const { return look_; }
    // The backdrop of a look, when built (the one on top while fading in).
    game::ParallaxLoopNode* getBackdrop(int look) const;
    bool isFading() const { return fading_ != nullptr; }

protected:
    CourseBackdrop() = default;
    bool init(const pond::Size& screen, int look);

private:
    game::ParallaxLoopNode* build(int look);
    void finishFade();

    pond::Size screen_;
    int look_ = 0;
    float offset_ = 0.f;
    std::map<int, game::ParallaxLoopNode*> built_; // children of this node
    game::ParallaxLoopNode* fading_ = nullptr;     // fading in over the shown one
    float fadeTime_ = 0.f;
};

} // namespace scenes
