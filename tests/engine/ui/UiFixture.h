#pragma once

#include "engine/render/RenderFixture.h"

#include <pond/scene/DrawList.h>
#include <pond/scene/Node.h>

#include <string>
#include <vector>

namespace testing {

// The render fixture with its atlas loaded, plus single-colour frames of any size and the
// scene's draw list. World and view coincide: the camera has not moved.
class UiFixture : public RenderFixture {
protected:
    UiFixture() { loadAtlas(); }

    // A `w` x `h` picture of one colour, cached as sprite frame `name`.
    void addFrame(const std::string& name, int w, int h, pond::Color4B color) {
        writePicture(name, w, h, {{0, 0, w, h, color}});
        pond::ImageTexture* texture = pond::TextureCache::getInstance().addImage(name);
        ASSERT_NE(texture, nullptr);
        pond::SpriteFrameCache::getInstance().addSpriteFrame(
            pond::SpriteFrame::create(texture, pond::Rect(0.f, 0.f, float(w), float(h))), name);
    }

    template <class T>
    T* place(T* node, pond::Vec2 at, pond::Node* parent = nullptr) {
        node->setPosition(at);
        (parent ? parent : scene())->addChild(node);
        return node;
    }

    std::vector<pond::DrawCommand> drawList() {
        pond::DrawList list;
        scene()->visit(list, {});
        return list.commands();
    }

    std::vector<pond::DrawCommand> quads() {
        std::vector<pond::DrawCommand> result;
        for (const auto& c : drawList())
            if (c.kind == pond::DrawCommand::Kind::Quad) result.push_back(c);
        return result;
    }

    using Phase = pond::EventDispatcher::TouchPhase;
};

} // namespace testing
