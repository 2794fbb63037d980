/*
 * Maps between world and view space through a camera, sizes a scene to the window, and draws a
 * node's rectangle as one flat-coloured quad. The shorter LayerColor init overloads funnel into
 * the one that takes a size, which splits the colour into an RGB part and an opacity.
 */
#include "pond/scene/Scene.h"

#include "pond/base/Create.h"
#include "pond/scene/Director.h"

namespace pond {

Component* Component::create() { return pond::create<Component>(); }

// Scales by the zoom, then shifts so that the camera position lands in the middle of the view. In
// an 800x600 view with position (100, 50) and zoom 2, the shift is (200, 200), and the world point
// (100, 50) maps to (400, 300).
AffineTransform Camera::worldToView(const Size& viewSize) const {
    return {zoom_,
            0.f,
            0.f,
            zoom_,
            viewSize.width * 0.5f - position_.x * zoom_,
            viewSize.height * 0.5f - position_.y * zoom_};
}

// Exact inverse of worldToView(), so a change to one needs the same change in the other. It
// divides by the zoom, which must not be zero.
Vec2 Camera::viewToWorld(const Vec2& view, const Size& viewSize) const {
    return position_ + (view - Vec2{viewSize.width * 0.5f, viewSize.height * 0.5f}) / zoom_;
}

Scene* Scene::create() { return pond::create<Scene>(); }

bool Scene::init() {
    const Size size = Director::getInstance().getWinSize();
    setContentSize(size);
    // With the camera at the window's centre and a zoom of 1, worldToView() for that window size
    // is the identity.
    camera_.setPosition({size.width * 0.5f, size.height * 0.5f});
    return true;
}

LayerColor* LayerColor::create() { return pond::create<LayerColor>(); }
LayerColor* LayerColor::create(const Color4B& color) { return pond::create<LayerColor>(color); }
LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return pond::create<LayerColor>(color, width, height);
}

bool LayerColor::init() { return init(Color4B{0, 0, 0, 0}); }

bool LayerColor::init(const Color4B& color) {
    const Size size = Director::getInstance().getWinSize();
    return init(color, size.width, size.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(DrawList& list, const AffineTransform& toWorld, const Color4B& color) {
    if (color.a == 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    const Size& size = getContentSize();
    // The corners go row by row, not around the outline.
    command.corners[0] = toWorld.apply({0.f, 0.f});
    command.corners[1] = toWorld.apply({size.width, 0.f});
    command.corners[2] = toWorld.apply({0.f, size.height});
    command.corners[3] = toWorld.apply({size.width, size.height});
    command.axisAligned = toWorld.isAxisAligned();
    command.color = color;
    list.add(command);
}

} // namespace pond
