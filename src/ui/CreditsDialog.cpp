#include "ui/CreditsDialog.h"

#include "base/TreeUtils.h"
#include "l10n/TextFormat.h"
#include "ui/Button.h"
#include "ui/DialogDocument.h"

#include <pond/actions/Actions.h>
#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/platform/Application.h>
#include <pond/render/Label.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>
#include <pond/ui/ScrollView.h>

#include <fmt/format.h>

namespace ui {

namespace {

constexpr const char* kSheets[] = {"ui0.plist"};
constexpr float kEdgeFade = 30.f; // the text fades out this deep at the scroll's top and bottom

std::string ApplicationVersion() {
    const pond::Application* application = pond::Application::getInstance();
    // Without an application object the version is empty, and the credits still show the build
    // line.
    return application ? application->getVersion() : std::string();
}

} // namespace

CreditsDialog* CreditsDialog::create() {
    return pond::create<CreditsDialog>();
}

std::string CreditsDialog::VersionText(const std::string& versionName) {
    return versionName;
}

bool CreditsDialog::init() {
    if (!Dialog::init()) return false;
    pond::Node* root = LoadDialogDocument(kDocument, kSheets);
    if (root == nullptr) return false;
    window_ = treeutils::Node::Find(root, "window");
    scroll_ = treeutils::Node::Find<pond::ui::ScrollView>(root, "scroll");
    auto* text = treeutils::Node::Find<pond::Label>(root, "text");
    // These three are required, because the code below uses them unchecked. The close button is
    // looked up separately and may be absent; Back still closes the dialog then.
    if (!window_ || !scroll_ || !text) {
        pond::logWarning(std::string(kDocument) + " lacks one of its nodes");
        return false;
    }
    if (auto* closeButton = treeutils::Node::Find<Button>(root, "close"))
        closeButton->clicked += [this](Button* button) { onCloseButtonClicked(button); };
    fillText(text);
    startScrolling();
    // Attaching comes last, so a failure above never leaves a half-built dialog on the root.
    return root->addComponent(this);
}

// The text goes into the scroll view's container, with room above and below it as deep as the
// fades at the view's edges, so that its first and last lines can be read clear of them.
void CreditsDialog::fillText(pond::Label* text) {
    const std::string version = VersionText(ApplicationVersion());
    text->setString(l10n::trFormat("credits_text", fmt::arg("version", version)));
    const pond::RefPtr<pond::Label> keep(text);
    text->removeFromParent();
    pond::Node* inner = scroll_->getInnerContainer();
    inner->addChild(text);
    const float width = scroll_->getContentSize().width;
    scroll_->setInnerContainerSize({width, text->getContentSize().height + 2.f * kEdgeFade});
    text->setAnchorPoint({0.5f, 1.f});
    text->setPosition({width * 0.5f, scroll_->getInnerContainerSize().height - kEdgeFade});
}

void CreditsDialog::startScrolling() {
    // The delay runs on the scroll view itself, which is why stopping that node's actions cancels
    // it.
    scroll_->runAction(pond::Sequence::create(
        pond::DelayTime::create(kScrollDelaySeconds),
        pond::CallFunc::create([this] { scroll_->scrollToBottom(kScrollSeconds, false); })));
    // A touch before the scrolling begins cancels it; once begun, the view handles touches.
    scroll_->addTouchEventListener(
        [this](pond::Ref*, pond::ui::Widget::TouchEventType) { scroll_->stopAllActions(); });
}

void CreditsDialog::close() {
    closeAtOnce([this] {
        if (closeCallback_) closeCallback_(this);
    });
}

void CreditsDialog::onCloseButtonClicked(Button*) {
    close();
}

void CreditsDialog::onEnter() {
    Dialog::onEnter();
    Appear(window_, kSlowStartEaseRate);
}

void CreditsDialog::onKeyPressed(pond::KeyCode, pond::Event* event) {
    // Every key press stops here, so nothing behind the dialog reacts to it. Releases are stopped
    // only for Back, the key that closes.
    event->stopPropagation();
}

void CreditsDialog::onKeyReleased(pond::KeyCode key, pond::Event* event) {
    if (key != pond::KeyCode::Back) return;
    event->stopPropagation();
    close();
}

} // namespace ui
