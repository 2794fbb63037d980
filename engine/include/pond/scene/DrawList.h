#pragma once

#include "pond/base/Color.h"
#include "pond/base/Geometry.h"
#include "pond/base/Ref.h"

#include <string>
#include <vector>

namespace pond {

// A texture as the scene graph sees it: a size and an identity. Back ends derive from it.
class Texture : public Ref {
public:
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    const std::string& getPath() const { return path_; }

protected:
    Texture() = default;
    Texture(int width, int height, std::string path)
        : width_(width), height_(height), path_(std::move(path)) {}
    // For back ends whose textures come through the creation template and learn their size in init.
    void setImageInfo(int width, int height, std::string path) {
        width_ = width;
        height_ = height;
        path_ = std::move(path);
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::string path_;
};

// One thing to draw, in world coordinates (design units, y up), before the camera.
struct DrawCommand {
    enum class Kind { Quad, FilledRect, Line, PushClip, PopClip };

    Kind kind = Kind::Quad;
    Texture* texture = nullptr;       // Quad only; null draws a flat colour
    BlendMode blend = BlendMode::Normal;
    Vec2 corners[4];                  // Quad: bottom-left, bottom-right, top-left, top-right
    Rect source;                      // Quad: texel rectangle, origin top-left as in the image
    bool sourceRotated = false;       // Quad: the picture lies in `source` a quarter turn clockwise
    Rect rect;                        // FilledRect, PushClip: world rectangle
    Vec2 from, to;                    // Line
    float lineWidth = 1.f;
    Color4B color;                    // tint and opacity, already cascaded
    float globalZ = 0.f;
    bool axisAligned = true;          // Quad maps to an upright rectangle (scale and flips only)
};

// The frame's draw commands in tree order; sorted by global z before submission.
class DrawList {
public:
    void add(const DrawCommand& command) { commands_.push_back(command); }
    void clear() { commands_.clear(); }
    // Gives every command from `first` on the global z of the node that drew them.
    void raiseFrom(std::size_t first, float globalZ) {
        for (std::size_t i = first; i < commands_.size(); ++i) commands_[i].globalZ = globalZ;
    }
    void sortByGlobalZ();             // stable: tree order stays among equal global z
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
};

// Where a frame goes: the SDL renderer on the desktop and headless, nothing in logic tests.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void beginFrame(const Color4B& clear) = 0;
    // worldToScreen maps world design units to the back end's design-space view (y up).
    virtual void submit(const DrawList& list, const AffineTransform& worldToView) = 0;
    virtual void endFrame() = 0;
    virtual bool writeScreenshot(const std::string& pngPath) = 0;
    // Gets ready what drawing `list` will need (pictures uploaded, say), spending about
    // `budgetSeconds` at most beyond one piece of work, so that the list's first frame costs
    // what its later ones do. True once nothing is left to do.
    virtual bool prepare(const DrawList& list, const AffineTransform& worldToView,
                         double budgetSeconds) {
        (void)list, (void)worldToView, (void)budgetSeconds;
        return true;
    }
};

} // namespace pond
