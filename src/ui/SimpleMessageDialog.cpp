/*
 * Builds a message box from a document and sizes its panel from the bottom up: button, picture,
 * text, then a top margin. Each layout step returns a height that the next one builds on, so their
 * order matters. The buttons and keys end in one closing path, which animates the window and then
 * hands the result to the callback. The window found while building is kept, since the second
 * answer, the opening and the closing all work on it.
 */
#include "ui/SimpleMessageDialog.h"

#include "base/TreeUtils.h"
#include "ui/Button.h"
#include "ui/DialogDocument.h"

#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/render/Label.h>
#include <pond/render/Scale9Sprite.h>
#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>

#include <algorithm>

namespace ui {

namespace {

constexpr const char* kSheets[] = {"ui0.plist", "results_dialog.plist"};
constexpr const char* kPlainFrame = "window_general.png";
// The stretched middle of the window art: its rounded border stays whole at every size.
constexpr pond::Rect kWindowCapInsets{40.f, 40.f, 40.f, 40.f};

constexpr float kButtonY = 40.f;
constexpr float kCaptionMaxWidth = 300.f;
// Applies before the padding is added, so even a very short caption gives a button 140 wide.
constexpr float kCaptionMinWidth = 100.f;
constexpr pond::Size kCaptionPadding{40.f, 30.f};
constexpr float kButtonMargin = 10.f; // between the button, the picture and the text
constexpr float kAnswersGap = 30.f;   // between OK and cancel
constexpr float kTextMaxWidth = 500.f;
// The space kept above the text. It is larger with a header, which sits 34 below the panel's top
// edge and needs room there.
constexpr float kHeaderTopMargin = 75.f;
constexpr float kPlainTopMargin = 40.f;
constexpr float kHeaderFromTop = 34.f;

// Null means no picture. NoIcon leads there, and so does a value outside the enum, because the
// switch has no default.
const char* pictureFrame(SimpleMessageDialog::Icon icon) {
    switch (icon) {
    case SimpleMessageDialog::Icon::HappyFrog:
        return "frog_happy.png";
    case SimpleMessageDialog::Icon::SadFrog:
        return "frog_sad.png";
    case SimpleMessageDialog::Icon::ShopInfo:
        return "shop_picture.png";
    case SimpleMessageDialog::Icon::NoIcon:
        break;
    }
    return nullptr;
}

template <class T> T* part(pond::Node* parent, const char* name) {
    return treeutils::Node::Require<T>(parent, name, SimpleMessageDialog::kDocument);
}

} // namespace

// These pointers are needed only while the box is laid out; window_ alone is kept as a member.
struct SimpleMessageDialog::Parts {
    pond::Sprite* picture = nullptr;
    pond::Label* text = nullptr;
    pond::Label* header = nullptr;
    Button* ok = nullptr;
    pond::Label* caption = nullptr;
    Button* close = nullptr;
};

SimpleMessageDialog* SimpleMessageDialog::create(const std::string& header, const std::string& text,
                                                 const std::string& caption, Icon icon,
                                                 bool hideClose) {
    return pond::create<SimpleMessageDialog>(header, text, caption, icon, hideClose);
}

// Sets window_ as well as filling `parts`. The other parts are looked up under the window, and the
// caption under the OK button. One missing part refuses the whole box.
bool SimpleMessageDialog::findParts(pond::Node* root, Parts& parts) {
    window_ = part<pond::ui::Scale9Sprite>(root, "window");
    parts.picture = part<pond::Sprite>(window_, "frogIcon");
    parts.text = part<pond::Label>(window_, "text");
    parts.header = part<pond::Label>(window_, "header");
    parts.ok = part<Button>(window_, "ok");
    parts.caption = part<pond::Label>(parts.ok, "text");
    parts.close = part<Button>(window_, "close");
    return window_ && parts.picture && parts.text && parts.header && parts.ok && parts.caption &&
           parts.close;
}

// With a 54 high button and no picture, the text stands at 54 + 40 + 10 = 104. A text 90 high then
// gives a panel of 104 + 90 + 75 = 269 with a header, or 234 without.
bool SimpleMessageDialog::initMessageBox(const std::string& header, const std::string& text,
                                         const std::string& caption, Icon icon, bool hideClose) {
    if (!Dialog::init()) return false;
    pond::Node* root = LoadDialogDocument(kDocument, kSheets);
    if (root == nullptr) return false;
    Parts parts;
    if (!findParts(root, parts)) return false;

    const bool hasHeader = !header.empty();
    // Read first: a new frame resets the panel to the picture's size.
    const pond::Size preferred = window_->getPreferredSize();
    // With a header the document's own frame stays and only its cap insets are set; without one
    // the plain frame replaces it.
    if (hasHeader)
        window_->setCapInsets(kWindowCapInsets);
    else
        window_->setSpriteFrame(
            pond::SpriteFrameCache::getInstance().getSpriteFrameByName(kPlainFrame),
            kWindowCapInsets);

    parts.ok->setPosition({preferred.width * 0.5f, kButtonY});
    parts.ok->clicked += [this](Button*) { close(Result::Ok); };
    // Hiding the button does not take the Close answer away: Back still gives it.
    if (hideClose)
        parts.close->setVisible(false);
    else
        parts.close->clicked += [this](Button*) { close(Result::Close); };

    // From here `y` is the lowest free height above what has been placed so far.
    float y = layOutButton(parts.ok, parts.caption, caption) + kButtonY + kButtonMargin;
    y = layOutIcon(parts.picture, icon, {preferred.width * 0.5f, y});
    parts.text->setMaxLineWidth(kTextMaxWidth);
    parts.text->setOverflow(pond::Label::Overflow::ResizeHeight);
    parts.text->setPosition({preferred.width * 0.5f, y});
    // The text's height is read only after the line width and the string are set, because wrapping
    // decides how tall it gets.
    parts.text->setString(text);
    const float height =
        y + parts.text->getContentSize().height + (hasHeader ? kHeaderTopMargin : kPlainTopMargin);
    // Puts back the width read before the frame was changed; only the height follows the content.
    window_->setPreferredSize({preferred.width, height});

    parts.header->setVisible(hasHeader);
    // The header is placed last because it hangs from the top edge, known only once the height is.
    // In a panel 269 high it stands at 235.
    if (hasHeader) {
        parts.header->setPosition({preferred.width * 0.5f, height - kHeaderFromTop});
        parts.header->setString(header);
    }
    return root->addComponent(this);
}

// Call it after the box has been built, since it needs window_ and the OK button already sized by
// its caption.
void SimpleMessageDialog::addCancelButton(const std::string& caption) {
    Button* const ok = treeutils::Node::Find<Button>(window_, "ok");
    Button* const cancel = treeutils::Node::Find<Button>(window_, "cancel");
    auto* const label = cancel ? treeutils::Node::Find<pond::Label>(cancel, "text") : nullptr;
    // `label` is also null when the cancel button itself is missing. Nothing has been moved yet,
    // so OK keeps its place in the middle.
    if (ok == nullptr || label == nullptr) {
        pond::logWarning(std::string(kDocument) + " lacks its cancel button; only OK is offered");
        return;
    }
    layOutButton(cancel, label, caption);
    // Both answers as wide as the wider one, side by side about the middle.
    const float width = std::max(ok->getContentSize().width, cancel->getContentSize().width);
    for (Button* button : {ok, cancel})
        button->setContentSize({width, button->getContentSize().height});
    const float middle = window_->getPreferredSize().width * 0.5f;
    // Half the distance between the two button positions. Widths of 140 and 200 both become 200,
    // so half is (200 + 30) / 2 = 115; on a panel 600 wide OK goes to 185 and cancel to 415.
    const float half = (width + kAnswersGap) * 0.5f;
    ok->setPosition({middle - half, kButtonY});
    cancel->setPosition({middle + half, kButtonY});
    cancel->setVisible(true);
    cancel->clicked += [this](Button*) { close(Result::Close); };
}

// Serves the cancel button too, despite the parameter's name. The caption is set before it is
// measured: a label of 60 by 24 gives a button of 140 by 54. The returned height tells the caller
// where the content above may begin.
float SimpleMessageDialog::layOutButton(Button* ok, pond::Label* caption,
                                        const std::string& text) const {
    caption->setMaxLineWidth(kCaptionMaxWidth);
    caption->setString(text);
    const pond::Size label = caption->getContentSize();
    ok->setContentSize({std::max(label.width, kCaptionMinWidth) + kCaptionPadding.width,
                        label.height + kCaptionPadding.height});
    return ok->getContentSize().height;
}

// Returns the height at which the text starts. At 104 a picture 120 high gives 104 + 120 + 10 =
// 234; without a picture the height comes back unchanged, so no gap is left.
float SimpleMessageDialog::layOutIcon(pond::Sprite* picture, Icon icon,
                                      const pond::Vec2& at) const {
    const char* frame = pictureFrame(icon);
    picture->setVisible(frame != nullptr);
    if (frame == nullptr) return at.y;
    picture->setPosition(at);
    // Set before the size is read below, so that the text clears this picture and not the one from
    // the document.
    picture->setSpriteFrame(frame);
    return at.y + picture->getContentSize().height + kButtonMargin;
}

void SimpleMessageDialog::onEnter() {
    Dialog::onEnter();
    Appear(window_);
}

// The result is captured by value because finalize runs later, from the animation's callback.
void SimpleMessageDialog::close(Result result) {
    closeWithAnimation(window_, [this, result] { finalize(result); });
}

void SimpleMessageDialog::finalize(Result result) {
    // The callback is optional; without one the answer goes unreported.
    if (resultCallback_) resultCallback_(this, result);
}

void SimpleMessageDialog::onKeyPressed(pond::KeyCode key, pond::Event* event) {
    // Every key press stops here, not just Enter, so it is not passed on past the box.
    event->stopPropagation();
    if (key == pond::KeyCode::Enter) close(Result::Ok);
}

// Back answers on release, while Enter answers on press. Releases of other keys are passed on.
void SimpleMessageDialog::onKeyReleased(pond::KeyCode key, pond::Event* event) {
    if (key != pond::KeyCode::Back) return;
    event->stopPropagation();
    close(Result::Close);
}

} // namespace ui
