/*
 * Shows one of up to three state images behind an optional title and keeps them centred in the
 * button. Changes to the image names or nine-slice mode rebuild all three renderers, then layout()
 * settles the size and showState() picks the visible image. Renderer pointers may be null, and
 * each step that uses them allows for it.
 */
#include "pond/ui/Button.h"

#include "pond/base/Create.h"
#include "pond/render/Label.h"
#include "ui/Renderers.h"

namespace pond::ui {

namespace {
constexpr int kImageZ = -1; // below the title
constexpr int kTitleZ = 1;
} // namespace

Button* Button::create() {
    return pond::create<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
    return pond::create<Button>(normal, pressed, disabled);
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled) {
    if (!init()) return false;
    loadTextures(normal, pressed, disabled);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    normalName_ = normal;
    pressedName_ = pressed;
    disabledName_ = disabled;
    rebuildRenderers();
}

void Button::loadTextureNormal(const std::string& frameName) {
    // The other two names are handed back unchanged, so all three renderers are rebuilt, not just
    // this one.
    loadTextures(frameName, pressedName_, disabledName_);
}

void Button::loadTexturePressed(const std::string& frameName) {
    loadTextures(normalName_, frameName, disabledName_);
}

void Button::loadTextureDisabled(const std::string& frameName) {
    loadTextures(normalName_, pressedName_, frameName);
}

void Button::setScale9Enabled(bool enabled) {
    if (enabled == scale9_) return;
    scale9_ = enabled;
    rebuildRenderers();
}

void Button::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    // Insets set in plain mode are only stored; they take effect once nine-slice mode is switched
    // on.
    if (scale9_) rebuildRenderers();
}

// Records a wish that layout() may not grant: with a plain 120x40 image, asking for 200x80 leaves
// the button at 120x40. The wish is kept, so enabling nine-slice mode later gives 200x80.
void Button::setContentSize(const Size& size) {
    customSize_ = size;
    hasCustomSize_ = true;
    layout();
}

void Button::rebuildRenderers() {
    using detail::makeFrameRenderer;
    detail::replaceChild(this, normalRenderer_, makeFrameRenderer(normalName_, scale9_, capInsets_),
                         kImageZ);
    detail::replaceChild(this, pressedRenderer_,
                         makeFrameRenderer(pressedName_, scale9_, capInsets_), kImageZ);
    detail::replaceChild(this, disabledRenderer_,
                         makeFrameRenderer(disabledName_, scale9_, capInsets_), kImageZ);
    // New renderers have neither the button's size and position nor its current state, so both
    // calls are needed after each rebuild.
    layout();
    showState();
}

void Button::layout() {
    // Without a normal image there is nothing to measure, so a size that was set holds.
    const bool stretch = hasCustomSize_ && (scale9_ || normalRenderer_ == nullptr);
    const Size size = stretch ? customSize_ : detail::naturalSize(normalRenderer_);
    // Calls the base version on purpose: the button's own setContentSize() would record this size
    // as a custom one and call layout() again without end.
    Node::setContentSize(size);
    const Vec2 centre{size.width * 0.5f, size.height * 0.5f};
    for (Node* renderer : {normalRenderer_, pressedRenderer_, disabledRenderer_}) {
        if (renderer == nullptr) continue;
        detail::stretchTo(renderer, size);
        renderer->setPosition(centre);
    }
    if (title_) title_->setPosition(centre);
}

void Button::showState() {
    // The normal image stands in when the state's own image is absent.
    Node* shown = normalRenderer_;
    if (!isEnabled() && disabledRenderer_)
        shown = disabledRenderer_;
    else if (isEnabled() && isHighlighted() && pressedRenderer_)
        shown = pressedRenderer_;
    for (Node* renderer : {normalRenderer_, pressedRenderer_, disabledRenderer_})
        if (renderer) renderer->setVisible(renderer == shown);
    // Without a disabled image the normal one is tinted instead. The colour is written each time,
    // so enabling the button restores white.
    if (normalRenderer_)
        normalRenderer_->setColor(isEnabled() || disabledRenderer_ ? Color3B::white() : kGreyedOut);
}

// Creates the label on first use, so buttons without a title carry no label node. The layout()
// call centres the new label.
Label* Button::title() {
    if (title_ == nullptr) {
        title_ = Label::create();
        title_->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
        addChild(title_, kTitleZ);
        layout();
    }
    return title_;
}

void Button::setTitleText(const std::string& text) {
    title()->setString(text);
}

std::string Button::getTitleText() const {
    // Reads the pointer rather than calling title(), so asking for the text does not create a
    // label.
    return title_ ? title_->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontFile) {
    // Starts from the current settings so that only the font file changes. The title() call also
    // guarantees that title_ is set below.
    TTFConfig config = title()->getTTFConfig();
    config.fontFilePath = fontFile;
    title_->setTTFConfig(config);
}

void Button::setTitleFontSize(float size) {
    TTFConfig config = title()->getTTFConfig();
    config.fontSize = size;
    title_->setTTFConfig(config);
}

void Button::setTitleColor(const Color3B& color) {
    title()->setTextColor(Color4B(color, 255));
}

} // namespace pond::ui
