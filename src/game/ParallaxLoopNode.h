#pragma once

#include <pond/scene/Node.h>

#include <vector>

namespace game {

// Endless background layers scrolled at different speeds. Each layer holds its picture
// sequence twice over, so jumping back by half its width is invisible.
class ParallaxLoopNode : public pond::Node {
    friend pond::Creator;

public:
    struct Layer {
        pond::Node* container = nullptr;   // a child of this node
        float speedFactor = 0.f;
    };

    static ParallaxLoopNode* create();

    // Lays `nodes` side by side from x = 0 (anchored bottom-left) in a new container at `y`.
    void addLayer(const std::vector<pond::Node*>& nodes, float speedFactor, float y);
    // Scrolls every layer to `offset` times its factor, wrapped at half its width.
    void move(float offset);
    const std::vector<Layer>& getLayers() const { return layers_; }

protected:
    ParallaxLoopNode() = default;

private:
    std::vector<Layer> layers_;
};

} // namespace game
