#include "pond/render/Label.h"

#include "FontRuns.h"
#include "ImageOps.h"
#include "TextLayout.h"
#include "pond/base/Create.h"
#include "pond/scene/DrawList.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace pond {

namespace {
// Shared by all labels, and counted even when rasterize returns without a picture.
int rasterizations = 0;
} // namespace

// The text broken into lines at one font size.
struct Label::Layout {
    int fontSize = 0;
    std::vector<std::string> lines;
    // Parallel to `lines`: entry i holds the runs of line i.
    std::vector<std::vector<Run>> runs;
    render_detail::LineMetrics metrics;
    Size textSize;
    // Whether a word had to be broken; relayout then treats the size as not fitting.
    bool splitWord = false;
};

Label* Label::create() {
    return pond::create<Label>();
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment hAlignment, float maxLineWidth) {
    Label* label = create();
    if (label == nullptr) return nullptr;
    // The fields are set directly, so the text is laid out once instead of once per setter.
    label->config_ = config;
    label->text_ = text;
    label->hAlignment_ = hAlignment;
    label->maxLineWidth_ = maxLineWidth;
    label->relayout();
    return label;
}

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

int Label::rasterizationCount() {
    return rasterizations;
}

// ---- settings ----

void Label::setString(const std::string& text) {
    // Setting the same text again keeps both the layout and the picture.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setTTFConfig(const TTFConfig& config) {
    if (config == config_) return;
    config_ = config;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // A side of 0 means no limit on that axis, and negative values become 0.
    const Size box{std::max(0.f, width), std::max(0.f, height)};
    if (box == box_) return;
    box_ = box;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    if (width == maxLineWidth_) return;
    maxLineWidth_ = std::max(0.f, width);
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    setAlignment(alignment, vAlignment_);
}
void Label::setVerticalAlignment(TextVAlignment alignment) {
    setAlignment(hAlignment_, alignment);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlignment_ && v == vAlignment_) return;
    hAlignment_ = h;
    vAlignment_ = v;
    relayout();
}

void Label::setOverflow(Overflow overflow) {
    if (overflow == overflow_) return;
    overflow_ = overflow;
    relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = std::clamp(blurRadius, 0, kMaxEffectPixels);
    // A shadow does not change the text's measure, so redrawing the picture is enough.
    rasterDirty_ = true;
}

// A size of 0 or less falls back to the config's outline, and the result is at least 1 pixel.
void Label::enableOutline(const Color4B& color, int outlineSize) {
    outline_ = true;
    outlineColor_ = color;
    // Widths beyond a few dozen pixels are nonsense data; kept bounded so sizes never overflow.
    outlineSize_ =
        std::clamp(outlineSize > 0 ? outlineSize : config_.outlineSize, 1, kMaxEffectPixels);
    relayout(); // the outline widens the text
}

void Label::disableEffects() {
    const bool hadOutline = outline_;
    shadow_ = outline_ = false;
    // Dropping the outline can change the text's width and so its line breaks; dropping a shadow
    // only changes pixels.
    if (hadOutline)
        relayout();
    else
        rasterDirty_ = true;
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    rasterDirty_ = true;
}

// An outline switched on by enableOutline replaces the config's own width, which applies again
// after disableEffects.
int Label::outlinePixels() const {
    return outline_ ? outlineSize_ : std::clamp(config_.outlineSize, 0, kMaxEffectPixels);
}

// ---- layout ----

bool Label::layoutAt(int fontSize, Layout& layout) const {
    // Measuring uses the plain faces; the outline is added to the totals as a margin on both
    // sides.
    const render_detail::Faces faces = render_detail::facesFor(config_, fontSize);
    if (faces.text.font == nullptr) return false;
    const auto measure = [&faces](const std::string& text) {
        return render_detail::widthOf(render_detail::splitRuns(text, faces));
    };
    const int outline = outlinePixels();
    // The box's width takes precedence over the maximum line width, and the outline's margins come
    // off it: 200 with an outline of 3 leaves 194 for letters. The lower bound of 1 keeps a thick
    // outline from making the limit zero or negative.
    float wrap = box_.width > 0.f ? box_.width : maxLineWidth_;
    if (wrap > 0.f) wrap = std::max(1.f, wrap - 2.f * float(outline));
    render_detail::BrokenLines broken = render_detail::breakLines(text_, wrap, measure);
    layout.fontSize = fontSize;
    layout.lines = std::move(broken.lines);
    layout.splitWord = broken.splitWord;
    layout.runs.clear();
    // The metrics depend on which faces really occur, so one stray character of the other face can
    // change the height of all lines.
    bool usesText = false, usesLatin = false;
    float widest = 0.f;
    for (const std::string& line : layout.lines) {
        layout.runs.push_back(render_detail::splitRuns(line, faces));
        for (const Run& run : layout.runs.back()) {
            const bool latin = faces.drawsInLatin(run);
            usesLatin = usesLatin || latin;
            usesText = usesText || !latin;
        }
        widest = std::max(widest, render_detail::widthOf(layout.runs.back()));
    }
    layout.metrics = render_detail::metricsOf(faces, usesText, usesLatin);
    const int lines = static_cast<int>(layout.lines.size());
    // The last line counts with its height, not its skip: 3 lines with skip 30, height 28 and
    // outline 2 are 2 * 30 + 28 + 4 = 92 high.
    layout.textSize = {
        float(int(widest) + 2 * outline),
        float((lines - 1) * layout.metrics.lineSkip + layout.metrics.height + 2 * outline)};
    return true;
}

void Label::relayout() {
    rasterDirty_ = true;
    markContentStale();
}

void Label::refreshContent() {
    Layout layout;
    const int wanted = std::max(1, int(std::lround(config_.fontSize)));
    hasFont_ = !config_.fontFilePath.empty() && layoutAt(wanted, layout);
    const auto fits = [this](const Layout& l) {
        return !l.splitWord && (box_.width <= 0.f || l.textSize.width <= box_.width) &&
               (box_.height <= 0.f || l.textSize.height <= box_.height);
    };
    if (hasFont_ && overflow_ == Overflow::Shrink && !fits(layout)) {
        // The largest size that fits, found by halving; the smallest one when none does.
        int low = 1, high = wanted - 1;
        Layout best;
        layoutAt(1, best);
        while (low <= high) {
            const int middle = (low + high) / 2;
            Layout trial;
            if (layoutAt(middle, trial) && fits(trial)) {
                best = std::move(trial);
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        layout = std::move(best);
    }
    renderedSize_ = layout.fontSize;
    lines_ = std::move(layout.lines);
    lineRuns_ = std::move(layout.runs);
    ascent_ = layout.metrics.ascent;
    lineSkip_ = layout.metrics.lineSkip;
    textSize_ = hasFont_ ? layout.textSize : Size{};
    const bool fixedHeight = box_.height > 0.f && overflow_ != Overflow::ResizeHeight;
    const Size size{box_.width > 0.f ? box_.width : textSize_.width,
                    fixedHeight ? box_.height : textSize_.height};
    const float x = hAlignment_ == TextHAlignment::Left     ? 0.f
                    : hAlignment_ == TextHAlignment::Center ? (size.width - textSize_.width) * 0.5f
                                                            : size.width - textSize_.width;
    const float y = vAlignment_ == TextVAlignment::Bottom ? 0.f
                    : vAlignment_ == TextVAlignment::Center
                        ? (size.height - textSize_.height) * 0.5f
                        : size.height - textSize_.height;
    textOrigin_ = {std::round(x), std::round(y)};
    setContentSize(size);
}

// ---- pixels ----

namespace {

// Renders with full alpha, because stamp applies the colour's alpha while compositing; using it
// here as well would count it twice. The caller owns the surface, which may be null.
SDL_Surface* renderLine(TTF_Font* font, const std::string& text, const Color4B& color) {
    SDL_Surface* line =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (line == nullptr || line->format->format == SDL_PIXELFORMAT_ARGB8888) return line;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(line);
    return converted;
}

// Takes over `piece` and frees it. A null one, from a failed render, is skipped, so the other runs
// still appear.
void stamp(SDL_Surface* target, SDL_Surface* piece, int x, int y, int alpha) {
    if (piece == nullptr) return;
    render_detail::compositeOver(target, piece, x, y, alpha);
    SDL_FreeSurface(piece);
}

// The lines of a label as one pass draws them into its picture: every outline, or every letter.
struct LinesPass {
    // The references are not owned; rasterize builds each pass as a temporary that lasts for one
    // stampLines call.
    const std::vector<std::vector<Label::Run>>& lines;
    TextHAlignment alignment;
    render_detail::LineMetrics metrics;
    const render_detail::Faces& measured; // the plain faces, whose ascents place the runs
    const render_detail::Faces& faces;    // the faces this pass draws with
    Color4B color;
    int shift; // from a run's outlined box to its letters
};

void stampLines(SDL_Surface* block, int inner, const LinesPass& pass) {
    for (std::size_t i = 0; i < pass.lines.size(); ++i) {
        // `inner` is the picture's width without the outline margins, so this is the space the
        // line leaves unused.
        const int free = inner - int(render_detail::widthOf(pass.lines[i]));
        const int left = pass.alignment == TextHAlignment::Left     ? 0
                         : pass.alignment == TextHAlignment::Center ? free / 2
                                                                    : free;
        for (const Label::Run& run : pass.lines[i]) {
            const int x = left + int(run.x) + pass.shift;
            // The baseline offset comes from the plain faces in both passes, so an outline and its
            // letters are placed by the same ascent and differ by `shift` alone.
            const int y = int(i) * pass.metrics.lineSkip + pass.shift +
                          render_detail::baselineOffset(pass.metrics, pass.measured.fontOf(run));
            stamp(block, renderLine(pass.faces.fontOf(run), run.text, pass.color), x, y,
                  pass.color.a);
        }
    }
}

} // namespace

void Label::rasterize() {
    ++rasterizations;
    // Dropped first, so that an early return leaves no picture and draw adds nothing, instead of
    // showing the old text.
    raster_.reset();
    if (!hasFont_ || textSize_.empty()) return;
    const int outline = outlinePixels();
    const int width = int(std::ceil(textSize_.width)), height = int(std::ceil(textSize_.height));
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block == nullptr) return;
    const render_detail::Faces plain = render_detail::facesFor(config_, renderedSize_);
    // The height can stay 0, as stampLines reads only the ascent and the line skip.
    const render_detail::LineMetrics metrics{ascent_, 0, lineSkip_};
    const int inner = width - 2 * outline;
    // Every outline first: a run's outline reaches into its neighbours and must stay under them.
    if (outline > 0) {
        const render_detail::Faces outlined =
            render_detail::facesFor(config_, renderedSize_, outline);
        // An outline that comes from the config alone is black.
        const Color4B color = outline_ ? outlineColor_ : Color4B{0, 0, 0, 255};
        stampLines(block, inner, {lineRuns_, hAlignment_, metrics, plain, outlined, color, 0});
    }
    // Letters move in by the outline's width, since an outlined run's box begins that much further
    // up and left.
    stampLines(block, inner, {lineRuns_, hAlignment_, metrics, plain, plain, textColor_, outline});
    int minX = 0, minY = 0, maxX = width, maxY = height;
    SDL_Surface* picture = block;
    if (shadow_) {
        const int blur = shadowBlur_;
        const int dx = int(std::lround(shadowOffset_.width)) - blur;
        const int dy = -int(std::lround(shadowOffset_.height)) - blur; // image rows grow down
        SDL_Surface* shade =
            render_detail::shadowOf(block, blur, shadowColor_.r, shadowColor_.g, shadowColor_.b);
        // The picture grows to hold both text and shadow. With width 100, blur 2 and offset -3, dx
        // is -5 and the shadow spans -5..99, so the picture covers -5..100 and the text starts at
        // column 5.
        minX = std::min(0, dx);
        minY = std::min(0, dy);
        maxX = std::max(width, dx + width + 2 * blur);
        maxY = std::max(height, dy + height + 2 * blur);
        picture = SDL_CreateRGBSurfaceWithFormat(0, maxX - minX, maxY - minY, 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        // The shadow goes in first, under the text. If it could not be made, the text is still
        // drawn without it.
        if (picture && shade)
            render_detail::compositeOver(picture, shade, dx - minX, dy - minY, shadowColor_.a);
        if (picture) render_detail::compositeOver(picture, block, -minX, -minY);
        if (shade) SDL_FreeSurface(shade);
        // `picture` is a surface of its own by now, so the block is no longer needed.
        SDL_FreeSurface(block);
    }
    // Node space grows upwards, so rows added below the text lower the origin. For offset height
    // -4 and blur 2, dy is 2 and maxY is height + 6, which puts the origin 6 lower; otherwise the
    // text would shift when a shadow is switched on.
    rasterOrigin_ = {textOrigin_.x + float(minX), textOrigin_.y - float(maxY - height)};
    raster_ = ImageTexture::createFromSurface(picture, "label");
}

const std::vector<Label::Run>& Label::getRuns(int line) const {
    laidOut();
    static const std::vector<Run> none;
    return line >= 0 && line < int(lineRuns_.size()) ? lineRuns_[std::size_t(line)] : none;
}

void Label::draw(DrawList& list, const AffineTransform& toWorld, const Color4B& color) {
    laidOut();
    if (!hasFont_ || text_.empty() || color.a == 0) return;
    if (rasterDirty_) {
        rasterize();
        rasterDirty_ = false;
    }
    if (!raster_) return;
    const float w = float(raster_->getPixelsWide()), h = float(raster_->getPixelsHigh());
    float x0 = rasterOrigin_.x, y0 = rasterOrigin_.y, x1 = x0 + w, y1 = y0 + h;
    Rect source{0.f, 0.f, w, h};
    if (overflow_ == Overflow::Clamp) {
        const Size& box = getContentSize();
        const float cx0 = std::max(x0, 0.f), cy0 = std::max(y0, 0.f);
        const float cx1 = std::min(x1, box.width), cy1 = std::min(y1, box.height);
        if (cx1 <= cx0 || cy1 <= cy0) return;
        source = {cx0 - x0, y1 - cy1, cx1 - cx0, cy1 - cy0};
        x0 = cx0, y0 = cy0, x1 = cx1, y1 = cy1;
    }
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.texture = raster_.get();
    command.corners[0] = toWorld.apply({x0, y0});
    command.corners[1] = toWorld.apply({x1, y0});
    command.corners[2] = toWorld.apply({x0, y1});
    command.corners[3] = toWorld.apply({x1, y1});
    command.source = source;
    command.color = color;
    command.axisAligned = toWorld.isAxisAligned();
    list.add(command);
}

} // namespace pond
