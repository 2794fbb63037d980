/*
 * Shows two pages, each a picture and a bubble that pop in and out together. Taps, Enter and Back
 * all go through one page-turning method, which reads the current page from the pictures'
 * visibility and keeps no page number. It ignores requests while one of the four parts is still
 * moving or the overlay is closing. Turning the second page starts the closing, and the finished
 * callback is reached only after that page has popped out.
 */
#include "ui/Tutorial.h"

#include "sound/SoundPlayer.h"
#include "ui/DialogDocument.h"
#include "ui/Pop.h"
#include "ui/ScreenFit.h"

#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/render/Scale9Sprite.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>

#include <algorithm>
#include <string>

namespace ui {

namespace {

constexpr const char* kSheets[] = {"ui0.plist", "tutorial.plist"};

// A bubble fits its text and, under it at the right, the hint that turns the page with its
// arrow (inside the bubble, so it never stands on the course behind), with a margin of half the
// padding on every side.
void fitBubble(pond::ui::Scale9Sprite* bubble) {
    pond::Node* const text = bubble->getChildByName("text");
    // Without a text there is nothing to fit, and the bubble keeps its size.
    if (text == nullptr) return;
    const pond::Size textSize = text->getContentSize();
    pond::Node* const hint = bubble->getChildByName("hint");
    pond::Node* const arrow = hint ? hint->getChildByName("arrow") : nullptr;
    const float arrowWidth = arrow ? arrow->getContentSize().width * arrow->getScaleX() : 0.f;
    const pond::Size hintSize = hint ? hint->getContentSize() : pond::Size{};
    const float margin = Tutorial::kBubblePadding * 0.5f;
    // A text of 300 by 80, a hint of 120 by 20 and an arrow 30 wide give max(300, 150) + 40 = 340
    // by 80 + 20 + 40 = 140.
    const pond::Size size{std::max(textSize.width, hintSize.width + arrowWidth) + 2.f * margin,
                          textSize.height + hintSize.height + 2.f * margin};
    bubble->setPreferredSize(size);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition({size.width * 0.5f, size.height - margin - textSize.height * 0.5f});
    if (hint == nullptr) return;
    hint->setAnchorPoint({1.f, 0.f});
    // The anchor is the hint's lower right corner, so the arrow's width is left free to its right.
    // In the 340 wide bubble that corner is at 290, 12.
    hint->setPosition({size.width - margin - arrowWidth, margin * 0.6f});
}

} // namespace

Tutorial* Tutorial::create() {
    return pond::create<Tutorial>();
}

bool Tutorial::init() {
    if (!Dialog::init()) return false;
    pond::Node* root = LoadDialogDocument(kDocument, kSheets);
    if (root == nullptr) return false;
    const pond::Size window = FittedWindowSize(); // it is shown on a fitted screen
    root->setContentSize(window);
    // Must come before the loops below, which use all four pointers unchecked.
    if (!findParts(root)) {
        pond::logWarning(std::string(kDocument) + " lacks one of its pages or bubbles");
        return false;
    }
    for (pond::ui::Scale9Sprite* bubble : {bubble1_, bubble2_})
        fitBubble(bubble);
    // All four parts start popped out: onEnter brings in the first page, and nextPage the second.
    for (pond::Node* part :
         {page1_, page2_, static_cast<pond::Node*>(bubble1_), static_cast<pond::Node*>(bubble2_)})
        SetPoppedOut(part);

    // A widget as large as the window and centred on it, so a tap anywhere can turn the page.
    pond::ui::Widget* screen = pond::ui::Widget::create();
    screen->setContentSize(window);
    screen->setNormalizedPosition({0.5f, 0.5f});
    screen->setTouchEnabled(true);
    screen->addTouchEventListener([this](pond::Ref* sender, pond::ui::Widget::TouchEventType type) {
        onScreenTouch(sender, type);
    });
    root->addChild(screen);
    return root->addComponent(this);
}

bool Tutorial::findParts(pond::Node* root) {
    page1_ = root->getChildByName("tutor_1");
    page2_ = root->getChildByName("tutor_2");
    // The cast gives null both for a missing child and for one of another type, so either fails
    // the check below.
    bubble1_ = dynamic_cast<pond::ui::Scale9Sprite*>(root->getChildByName("container1"));
    bubble2_ = dynamic_cast<pond::ui::Scale9Sprite*>(root->getChildByName("container2"));
    return page1_ && page2_ && bubble1_ && bubble2_;
}

void Tutorial::onEnter() {
    Dialog::onEnter();
    PopIn(page1_);
    PopIn(bubble1_);
}

void Tutorial::onExit() {
    Dialog::onExit();
}

// A turn counts as running while any action runs on a page or bubble, so an action added to one of
// them for another purpose would hold up paging too.
bool Tutorial::isTurning() const {
    for (const pond::Node* part :
         {page1_, page2_, static_cast<pond::Node*>(bubble1_), static_cast<pond::Node*>(bubble2_)})
        if (part->getNumberOfRunningActions() > 0) return true;
    return false;
}

void Tutorial::nextPage() {
    // Checked before the sound, so an ignored tap stays silent.
    if (isClosing() || isTurning()) return;
    SoundPlayer::play("ui/tap");
    // Both checks see the pages as they were when the turn began.
    const bool onPage1 = page1_->isVisible();
    const bool onPage2 = page2_->isVisible();
    if (onPage1) {
        PopOut(page1_);
        PopOut(bubble1_);
        PopIn(page2_);
        PopIn(bubble2_);
    }
    if (onPage2) close();
}

void Tutorial::close() {
    // When beginClosing refuses, nothing is popped out or reported again.
    if (!beginClosing()) return;
    PopOut(bubble2_);
    // The report waits for the page's pop-out; the bubble's has no callback. `this` is captured,
    // so the tutorial has to live until then.
    PopOut(page2_, [this] {
        reportClosing([this] {
            if (finished_) finished_(this);
        });
    });
}

void Tutorial::onScreenTouch(pond::Ref*, pond::ui::Widget::TouchEventType type) {
    // Only the end of a touch counts, so one tap asks for one turn; its other phases are ignored.
    if (type == pond::ui::Widget::TouchEventType::Ended) nextPage();
}

void Tutorial::onKeyPressed(pond::KeyCode key, pond::Event* event) {
    // Stops every key press, including those that turn no page.
    event->stopPropagation();
    if (key == pond::KeyCode::Enter) nextPage();
}

void Tutorial::onKeyReleased(pond::KeyCode key, pond::Event* event) {
    // Back acts on release and, on the first page, turns to the second instead of closing the
    // tutorial.
    if (key != pond::KeyCode::Back) return;
    event->stopPropagation();
    nextPage();
}

} // namespace ui
