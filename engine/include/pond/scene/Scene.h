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
    // How many view units one world unit covers (1: none); below 1 the view shows more world.
    void setZoom(float zoom) { zoom_ = zoom > 0.f ? zoom : 1.f; }
    float getZoom() const { return zoom_; }
    // World space to view space (design units, origin bottom left) for a view of `viewSize`.
    AffineTransform worldToView(const Size& viewSize) const;
    // The world point shown at `view` (design units, origin bottom left) in a view of `viewSize`.
    Vec2 viewToWorld(const Vec2& view, const Size& viewSize) const;

private:
    Vec2 position_;
    float zoom_ = 1.f;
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
