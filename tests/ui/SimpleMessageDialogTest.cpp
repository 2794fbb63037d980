/*
 * Checks the message box in three ways: how its pieces are stacked, how a long text wraps, and
 * which result each input reports. The shared fixture opens boxes through open(), whose callback
 * adds to the results list, and reaches their pieces through part(). The layout tests measure a
 * box as soon as it is shown. The result tests need a fixed order: listeners go under the box
 * first, the box grows in, one input is given, and time is then stepped through the shrinking.
 */
#include "ui/SimpleMessageDialog.h"
#include "l10n/LocalizationManager.h"
#include "testing/CaseNames.h"
#include "testing/GameAssets.h"
#include "testing/SceneFixture.h"
#include "ui/Button.h"

#include <pond/platform/FileUtils.h>
#include <pond/render/Label.h>
#include <pond/render/Sprite.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Icon = ui::SimpleMessageDialog::Icon;
using Result = ui::SimpleMessageDialog::Result;

// Long enough to need at least three lines at the 500 limit, which the wrapping test relies on.
constexpr const char* kLongText =
    "Thank you for watching! Your frogbucks are on their way, and the frogs of the pond are "
    "grateful. Come back tomorrow for another reward and keep hopping across the islands.";

// The message box built from the game's own document, sheets and fonts, shown on the screen.
class MessageBoxTest : public testing::SceneFixture {
protected:
    MessageBoxTest() {
        testing::UseGameAssets();
        l10n::LocalizationManager::instance().load(l10n::Language::English, true);
    }

    // Returns null when the box cannot be created, so callers check it with ASSERT_NE. Boxes
    // opened in the same test share one results list, which does not tell which box answered.
    ui::SimpleMessageDialog* open(const std::string& header, const std::string& text,
                                  const std::string& caption, Icon icon, bool hideClose) {
        ui::SimpleMessageDialog* dialog =
            ui::SimpleMessageDialog::create(header, text, caption, icon, hideClose);
        if (dialog == nullptr) return nullptr;
        dialog->setResultCallback(
            [this](ui::SimpleMessageDialog*, Result result) { results.push_back(result); });
        dialog->show(scene(), 100);
        return dialog;
    }

    // Goes from the owner to "window" to the named piece without checking either step, so the name
    // must be that of a child of the window.
    static pond::Node* part(ui::SimpleMessageDialog* dialog, const char* name) {
        return dialog->getOwner()->getChildByName("window")->getChildByName(name);
    }

    // Taps the middle of a node, wherever its parents put it.
    void tapOn(const pond::Node* node) {
        const pond::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    }

    std::vector<Result> results;
};

// One box to build and what to expect of it. A pictureHeight of 0 also means that the picture must
// be hidden. PrintTo makes GoogleTest show the case's name in a failure.
struct LayoutCase {
    const char* what;
    const char* header;
    const char* text;
    const char* caption;
    Icon icon;
    float pictureHeight; // of the icon's picture; 0 for none
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }
};

class MessageBoxLayoutTest : public MessageBoxTest,
                             public testing::WithParamInterface<LayoutCase> {};

// Follows the stack from the bottom up, working out where each piece must start from the top of
// the one before. The pieces are children of the window, so their boxes can be compared directly
// with its width and height.
TEST_P(MessageBoxLayoutTest, StacksButtonPictureAndTextAndFitsThePanelAroundThem) {
    const LayoutCase& c = GetParam();
    ui::SimpleMessageDialog* dialog = open(c.header, c.text, c.caption, c.icon, false);
    ASSERT_NE(dialog, nullptr);
    const pond::Size window = dialog->getOwner()->getChildByName("window")->getContentSize();
    const pond::Rect ok = part(dialog, "ok")->getBoundingBox();
    const pond::Node* picture = part(dialog, "frogIcon");
    const auto* text = static_cast<pond::Label*>(part(dialog, "text"));
    const pond::Node* header = part(dialog, "header");

    EXPECT_FLOAT_EQ(ok.getMinY(), 40.f);
    EXPECT_FLOAT_EQ(ok.getMidX(), window.width * 0.5f);
    EXPECT_GE(ok.size.width, 140.f); // 100 at least for the caption, 20 on each side
    // A single letter is narrower than the 100 minimum, so the width is known exactly: 20 + 100 +
    // 20. A longer caption may need more, and gets just the lower bound above.
    if (std::string(c.caption).size() == 1) {
        EXPECT_FLOAT_EQ(ok.size.width, 140.f);
    }

    // With a button 60 high, its top is at 100 and the next piece starts at 110. A picture 200
    // high then ends at 310 and moves the text up to 320; without one the text itself starts at
    // 110.
    float below = ok.getMaxY() + 10.f; // where the next piece up starts
    EXPECT_EQ(picture->isVisible(), c.pictureHeight > 0.f);
    if (c.pictureHeight > 0.f) {
        EXPECT_FLOAT_EQ(picture->getBoundingBox().getMinY(), below);
        EXPECT_FLOAT_EQ(picture->getBoundingBox().getMidX(), window.width * 0.5f);
        EXPECT_FLOAT_EQ(picture->getContentSize().height, c.pictureHeight);
        below = picture->getBoundingBox().getMaxY() + 10.f;
    }
    const pond::Rect textBox = text->getBoundingBox();
    EXPECT_FLOAT_EQ(textBox.getMinY(), below);
    EXPECT_FLOAT_EQ(textBox.getMidX(), window.width * 0.5f);
    EXPECT_LE(textBox.size.width, 500.f);
    EXPECT_GE(textBox.getMinX(), 0.f) << "the text sticks out of the panel";
    EXPECT_LE(textBox.getMaxX(), window.width) << "the text sticks out of the panel";

    const bool hasHeader = *c.header != '\0';
    // A header needs more room above the text. With the text ending at 400, the window is 475 high
    // and the header sits at 441; without a header the height is 440.
    EXPECT_FLOAT_EQ(window.height, textBox.getMaxY() + (hasHeader ? 75.f : 40.f));
    EXPECT_EQ(header->isVisible(), hasHeader);
    if (hasHeader) {
        EXPECT_FLOAT_EQ(header->getPositionY(), window.height - 34.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, MessageBoxLayoutTest,
                         testing::Values(LayoutCase{"plain box without header or picture", "",
                                                    "Do you really want to quit?", "OK",
                                                    Icon::NoIcon, 0.f},
                                         LayoutCase{"header and a happy frog", "Leaving already?",
                                                    "See you soon!", "Yes", Icon::HappyFrog, 200.f},
                                         LayoutCase{"one-letter caption and a sad frog", "",
                                                    "Oh no.", "X", Icon::SadFrog, 200.f},
                                         LayoutCase{"shop picture and a long text", "Thank you!",
                                                    kLongText, "Great", Icon::ShopInfo, 210.f}),
    casenames::ByMember(&LayoutCase::what));

TEST_F(MessageBoxTest, ALongTextWrapsAtFiveHundredAndTheWindowGrowsToHoldIt) {
    ui::SimpleMessageDialog* shortBox = open("", "Short.", "OK", Icon::NoIcon, false);
    ui::SimpleMessageDialog* longBox = open("", kLongText, "OK", Icon::NoIcon, false);
    ASSERT_NE(shortBox, nullptr);
    ASSERT_NE(longBox, nullptr);
    const auto* text = static_cast<pond::Label*>(part(longBox, "text"));
    EXPECT_GE(text->getLineCount(), 3);
    EXPECT_LE(text->getContentSize().width, 500.f);
    EXPECT_GT(text->getContentSize().width, 400.f); // the lines are filled up to the limit
    // The boxes differ in their text alone, so margins, gap and button cancel out: a text 60
    // higher must make the window exactly 60 higher.
    const float grown =
        text->getContentSize().height - part(shortBox, "text")->getContentSize().height;
    EXPECT_FLOAT_EQ(longBox->getOwner()->getChildByName("window")->getContentSize().height -
                        shortBox->getOwner()->getChildByName("window")->getContentSize().height,
                    grown);
}

enum class Input { TapOk, TapClose, Back, Enter, TapOkThenBack, TapEmptyPart };

// One input and the single result it must lead to. hideClose is passed on to the box when it is
// created.
struct ResultCase {
    const char* what;
    bool hideClose;
    Input input;
    std::optional<Result> expected; // none: the box stays open
    friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.what; }
};

class MessageBoxResultTest : public MessageBoxTest, public testing::WithParamInterface<ResultCase> {
protected:
    void give(ui::SimpleMessageDialog* dialog, Input input) {
        switch (input) {
        case Input::TapOk:
            tapOn(part(dialog, "ok"));
            break;
        case Input::TapClose:
            // Also used with the close button hidden: the node must still be there to give the
            // place to tap, but the tap must do nothing.
            tapOn(part(dialog, "close"));
            break;
        case Input::Back:
            key(pond::KeyCode::Back);
            break;
        case Input::Enter:
            key(pond::KeyCode::Enter);
            break;
        case Input::TapOkThenBack:
            // Back arrives while the box is already closing, so it must neither add a second
            // result nor reach the screen below.
            tapOn(part(dialog, "ok"));
            key(pond::KeyCode::Back);
            break;
        case Input::TapEmptyPart:
            // This point is off the box but inside the wide button underneath, which would count a
            // click if the tap got through.
            tap({20.f, 20.f});
            break;
        }
    }
};

TEST_P(MessageBoxResultTest, ReportsOnceWhenTheBoxHasShrunkAwayThenIsGone) {
    const ResultCase& c = GetParam();
    // A screen-wide button that hears keys, under the box: nothing may reach it while the box is
    // up.
    auto* below = ui::Button::create();
    // Centred on (568, 320), this covers x from 0 to 1136 and y from 0 to 640, so a tap let
    // through anywhere on the screen is counted.
    below->setContentSize({1136.f, 640.f});
    below->setPosition({568.f, 320.f});
    scene()->addChild(below);
    int reachedBelow = 0;
    below->clicked += [&reachedBelow](ui::Button*) { ++reachedBelow; };
    auto* keys = pond::EventListenerKeyboard::create();
    // Screens act on presses, and on Back when it is released.
    keys->onKeyPressed = [&reachedBelow](pond::KeyCode, pond::Event*) { ++reachedBelow; };
    keys->onKeyReleased = [&reachedBelow](pond::KeyCode key, pond::Event*) {
        // The comparison adds 1 for Back and 0 for other keys.
        reachedBelow += key == pond::KeyCode::Back;
    };
    // Tying the listener to the button gives it the button's place in the scene, so the box above
    // is asked first and can keep the key to itself.
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, below);

    ui::SimpleMessageDialog* dialog = open("Header", "Text", "OK", Icon::HappyFrog, c.hideClose);
    ASSERT_NE(dialog, nullptr);
    // Keeps the node alive after the box is removed, so that its parent can still be checked at
    // the end.
    const pond::RefPtr<pond::Node> root(dialog->getOwner());
    advance(0.25f); // the box has grown in
    give(dialog, c.input);

    // The result must not be there after this 0.15 seconds, but must have come after four more
    // frames of 0.05, 0.35 in all.
    advance(0.15f);
    EXPECT_TRUE(results.empty()) << "reported while the box was still shrinking";
    advanceFrames(4, 0.05f);
    // Checked after the closing as well, so that keys sent while the box shrinks are covered too.
    EXPECT_EQ(reachedBelow, 0);
    if (!c.expected) {
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(root->getParent(), scene());
        return;
    }
    // Comparing the whole list also catches a second report: back after ok must give Ok alone, not
    // Ok and Close.
    EXPECT_EQ(results, std::vector<Result>{*c.expected});
    EXPECT_EQ(root->getParent(), nullptr);
}

// Hiding the close button takes away the tap but not the answer: Back still reports Close, while a
// tap where the button would be leaves the box open.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MessageBoxResultTest,
    testing::Values(
        ResultCase{"ok button", false, Input::TapOk, Result::Ok},
        ResultCase{"close button", false, Input::TapClose, Result::Close},
        ResultCase{"back key", false, Input::Back, Result::Close},
        ResultCase{"back key without a close button", true, Input::Back, Result::Close},
        ResultCase{"hidden close button", true, Input::TapClose, std::nullopt},
        ResultCase{"enter key", false, Input::Enter, Result::Ok},
        ResultCase{"back while closing after ok", false, Input::TapOkThenBack, Result::Ok},
        ResultCase{"empty part of the screen", false, Input::TapEmptyPart, std::nullopt}),
    casenames::ByMember(&ResultCase::what));

} // namespace
