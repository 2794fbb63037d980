/*
 * Builds rows of nodes and slides each row left by its own share of a common offset. addLayer()
 * measures a row as it lays it out, and move() derives the wrap distance from that stored width.
 */
#include "game/ParallaxLoopNode.h"

#include <pond/base/Create.h>

#include <cmath>

namespace game {

ParallaxLoopNode* ParallaxLoopNode::create() { return pond::create<ParallaxLoopNode>(); }

void ParallaxLoopNode::addLayer(const std::vector<pond::Node*>& nodes, float speedFactor, float y) {
    pond::Node* container = pond::Node::create();
    float width = 0.f;
    float height = 0.f;
    for (pond::Node* node : nodes) {
        if (node == nullptr) continue;
        node->setAnchorPoint({0.f, 0.f});
        node->setPosition({width, 0.f});
        container->addChild(node);
        // Scaled width, so the next node starts at this one's visible right edge.
        width += node->getContentSize().width * node->getScaleX();
        height = node->getContentSize().height * node->getScaleY();
    }
    container->setPosition({0.f, y});
    container->setContentSize({width, height});
    layers_.push_back({container, speedFactor});
    addChild(container);
}

void ParallaxLoopNode::move(float offset) {
    for (const Layer& layer : layers_) {
        // With width 2000, factor 0.5 and offset 2500, half is 1000 and x becomes -(1250 mod 1000)
        // = -250.
        const float half = layer.container->getContentSize().width * 0.5f;
        // An empty layer has nothing to wrap (and fmod by zero is not a number).
        const float x = half > 0.f ? -std::fmod(offset * layer.speedFactor, half) : 0.f;
        layer.container->setPositionX(x);
    }
}

} // namespace game
