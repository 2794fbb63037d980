#pragma once

#include "pond/base/Color.h"
#include "pond/base/RefPtr.h"
#include "pond/render/Texture.h"
#include "pond/scene/Node.h"

#include <string>
#include <utility>
#include <vector>

namespace pond {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A TrueType font at a size, with an optional second face for Latin letters, digits and their
// punctuation, so that a text in a CJK face draws its numbers and Latin words in the same face
// as every other language does. Documents may also carry glyph-set settings; they are kept but
// play no part, every glyph being rendered on demand.
struct TTFConfig {
    TTFConfig() = default;
    TTFConfig(std::string file, float size, int outline = 0)
        : fontFilePath(std::move(file)), fontSize(size), outlineSize(outline) {}

    std::string fontFilePath;      // found through the file search paths
    std::string latinFontFilePath; // the face of the Latin pieces; empty: fontFilePath draws all
    float fontSize = 12.f;         // design units; rounded to whole pixels
    int outlineSize = 0;           // > 0 draws an outline of that many pixels (black unless set)
    int glyphs = 0;
    std::string customGlyphs;
    bool distanceFieldEnabled = false;

    bool operator==(const TTFConfig&) const = default;
};

// Text in a TrueType font, optionally wrapped in a box, with outline and shadow. A line in two
// faces is cut into runs, one face each, on one baseline; wrapping and alignment measure the
// runs, and the outline and shadow cover both faces alike. The layout (line breaks, sizes)
// follows every change at once, so the content size is always the one drawing uses; the pixels
// are rendered on the first draw after a change, into one texture. The anchor starts at the
// centre.
class Label : public Node {
    friend Creator;

public:
    // What happens to text that does not fit the box.
    enum class Overflow {
        None,         // drawn past the box
        Clamp,        // cut at the box
        Shrink,       // the font shrinks until the text fits the box (whole words per line)
        ResizeHeight, // the box height grows (or shrinks) to the text; needs a width
    };

    // A piece of a line drawn in one face; x and width in pixels from the line's start.
    struct Run {
        std::string text;
        std::string font; // the font file it is drawn in
        float x = 0.f;
        float width = 0.f;
    };

    static constexpr int kMaxEffectPixels = 32; // outline width and shadow blur are capped here

    static Label* create();
    // A missing font gives a label that draws nothing, with one warning.
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                float maxLineWidth = 0.f);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return config_; }

    // The box; a side of 0 follows the text. A box width wraps lines at it.
    void setDimensions(float width, float height);
    Size getDimensions() const { return box_; }
    void setWidth(float width) { setDimensions(width, box_.height); }
    void setHeight(float height) { setDimensions(box_.width, height); }
    float getWidth() const { return box_.width; }
    float getHeight() const { return box_.height; }
    // Wraps lines at this width when the box has none; 0 wraps only at newlines.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return overflow_; }

    // Shadow offset in design units, y up; a blur radius > 0 softens it.
    void enableShadow(const Color4B& color = {0, 0, 0, 128}, const Size& offset = {2.f, -2.f},
                      int blurRadius = 0);
    // A size <= 0 keeps the configuration's outline size.
    void enableOutline(const Color4B& color, int outlineSize = -1);
    void disableEffects();
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    // After layout: the font size used (smaller than the configured one when shrunk) and lines.
    float getRenderedFontSize() const { return float(laidOut().renderedSize_); }
    int getLineCount() const { return static_cast<int>(laidOut().lines_.size()); }
    const std::vector<std::string>& getLines() const { return laidOut().lines_; }
    // The runs of a line (none for an empty line or an index past the last).
    const std::vector<Run>& getRuns(int line) const;

    void draw(DrawList& list, const AffineTransform& toWorld, const Color4B& color) override;
    // A size given after a change of text holds over the text's own.
    void setContentSize(const Size& size) override {
        laidOut();
        Node::setContentSize(size);
    }

    // Times any label has rendered its text into pixels; for tests and benchmarks.
    static int rasterizationCount();

protected:
    Label() = default;
    bool init() override;
    // The text is laid out when it is next needed (drawn, measured), not at every change: a
    // label changed at every step but drawn once a frame, or never headless, lays out that often.
    void refreshContent() override;

private:
    struct Layout;
    void relayout();
    const Label& laidOut() const {
        (void)getContentSize();
        return *this;
    }
    bool layoutAt(int fontSize, Layout& layout) const;
    void rasterize();
    int outlinePixels() const;

    std::string text_;
    TTFConfig config_;
    Size box_;
    float maxLineWidth_ = 0.f;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Overflow overflow_ = Overflow::None;
    Color4B textColor_{255, 255, 255, 255};
    bool shadow_ = false;
    Color4B shadowColor_;
    Size shadowOffset_;
    int shadowBlur_ = 0;
    bool outline_ = false;
    Color4B outlineColor_;
    int outlineSize_ = 0;

    // Layout results.
    int renderedSize_ = 0;
    std::vector<std::string> lines_;
    std::vector<std::vector<Run>> lineRuns_;
    int ascent_ = 0; // from a line's top to its baseline
    int lineSkip_ = 0;
    Size textSize_;   // the text block, outline included
    Vec2 textOrigin_; // its bottom-left corner in node space
    bool hasFont_ = false;

    RefPtr<ImageTexture> raster_;
    Vec2 rasterOrigin_; // the texture's bottom-left corner in node space
    bool rasterDirty_ = true;
};

} // namespace pond
