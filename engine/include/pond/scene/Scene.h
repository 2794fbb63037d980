#pragma once

#include "pond/scene/Node.h"

namespace pond {

// What a scene looks through: a point in world space shown at the centre of the view.
class Camera {
public:
    void setPosition(const Vec2& lookAt) { position_ = lookAt; }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    float getPositionX() const { return position_.x; }
    // World space to view space (design units, origin bottom left) for a view of `viewSize`.
    AffineTransform worldToView(const Size& viewSize) const;

private:
    Vec2 position_;
};

// The root of a screen, sized to the window, with a movable default camera.
class Scene : public Node {
    friend Creator;

public:
    static Scene* create();
    Camera& getDefaultCamera() { return camera_; }
    const Camera& getDefaultCamera() const { return camera_; }

protected:
    Scene() = default;
    bool init() override;

private:
    Camera camera_;
};

// A filled rectangle; its default content size is the window size.
class LayerColor : public Node {
    friend Creator;

public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    void draw(DrawList& list, const AffineTransform& toWorld, const Color4B& color) override;

protected:
    LayerColor() = default;
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);
};

} // namespace pond
