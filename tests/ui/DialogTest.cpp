#include "ui/Dialog.h"
#include "documents/SceneDocument.h"
#include "ui/DocumentClasses.h"
#include "testing/SceneFixture.h"
#include "ui/Button.h"

#include <pond/base/Create.h>

#include <string>

namespace {

// The smallest dialog: takes every key press, and closes itself when Back is released.
class ProbeDialog : public ui::Dialog {
    friend pond::Creator;

public:
    static ProbeDialog* create(std::string* log, std::string name) {
        return pond::create<ProbeDialog>(log, std::move(name));
    }

    void onKeyPressed(pond::KeyCode, pond::Event* event) override { event->stopPropagation(); }
    void onKeyReleased(pond::KeyCode key, pond::Event* event) override {
        if (key != pond::KeyCode::Back) return;
        event->stopPropagation();
        *log_ += name_ + " ";
        dismiss();
    }

protected:
    ProbeDialog() = default;
    bool init(std::string* log, std::string name) {
        log_ = log;
        name_ = std::move(name);
        return pond::Node::create()->addComponent(this);
    }

private:
    std::string* log_ = nullptr;
    std::string name_;
};

// A screen that leaves on Back, as the main menu does, below the dialogs it opens.
class DialogTest : public testing::SceneFixture {
protected:
    DialogTest() {
        ui::RegisterDocumentClasses();
        screen = addNode();
        auto* keys = pond::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](pond::KeyCode, pond::Event*) { log += "screen-pressed "; };
        keys->onKeyReleased = [this](pond::KeyCode, pond::Event*) { log += "screen "; };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, screen);
    }

    pond::Node* screen = nullptr;
    std::string log;
};

TEST_F(DialogTest, BackClosesOnlyTheTopDialogAndNeverReachesTheScreen) {
    ProbeDialog* lower = ProbeDialog::create(&log, "lower");
    ProbeDialog* upper = ProbeDialog::create(&log, "upper");
    lower->show(screen, 10);
    upper->show(screen, 10); // same depth, shown later: drawn on top

    key(pond::KeyCode::Back);
    EXPECT_EQ(log, "upper ");
    EXPECT_EQ(lower->getOwner()->getParent(), screen);

    key(pond::KeyCode::Back);
    key(pond::KeyCode::Back); // no dialog left: now the screen hears it
    EXPECT_EQ(log, "upper lower screen-pressed screen ");
}

TEST_F(DialogTest, DismissWithoutAShownNodeDoesNothing) {
    ProbeDialog* unattached = ProbeDialog::create(&log, "unattached");
    unattached->getOwner()->removeComponent(unattached); // a dialog without a node
    unattached->dismiss();

    ProbeDialog* neverShown = ProbeDialog::create(&log, "neverShown");
    neverShown->dismiss();
    EXPECT_EQ(neverShown->getOwner()->getParent(), nullptr);
    neverShown->show(screen, 1); // still usable
    key(pond::KeyCode::Back);
    EXPECT_EQ(log, "neverShown ");
}

TEST_F(DialogTest, ABlockingBackgroundStopsTouchesBelowEachTimeItIsShown) {
    auto* below = ui::Button::create();
    below->setContentSize({1136.f, 640.f});
    below->setPosition({568.f, 320.f});
    screen->addChild(below);
    below->clicked += [this](ui::Button*) { log += "below "; };
    const pond::RefPtr<pond::Node> background(serialization::deserializeDocument<pond::Node>(R"({
        "__class": "pond::Node", "blockTouches": true,
        "children": [{"__class": "ui::Button", "name": "own", "position": {"x": 100, "y": 100},
                      "contentSize": {"width": 50, "height": 50}}]})"));
    ASSERT_NE(background, nullptr);
    static_cast<ui::Button*>(background->getChildByName("own"))->clicked +=
        [this](ui::Button*) { log += "own "; };

    for (int shown = 0; shown < 2; ++shown) { // taken away in between, as a dialog root is
        screen->addChild(background.get(), 10);
        tap({600.f, 400.f}); // an empty part of the background
        tap({100.f, 100.f}); // the background's own button
        background->removeFromParent();
    }
    tap({600.f, 400.f});
    EXPECT_EQ(log, "own own below ");
}

} // namespace
