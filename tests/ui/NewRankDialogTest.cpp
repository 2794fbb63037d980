/*
 * Checks the dialog that celebrates a completed rank: its texts, the timed entry of its trumpets,
 * and how it closes. A common fixture loads assets, tuning, texts and a profile, then creates the
 * dialog for rank 0 and shows it on the test scene. The tests move time on by hand in small frames
 * and read the node tree under root, which the fixture holds so that it can still be looked at
 * after the dialog has left the scene. Shared singletons are filled before the dialog exists, and
 * the profile and effect pool are reset afterwards.
 */
#include "ui/NewRankDialog.h"
#include "base/TreeUtils.h"
#include "game/ExperienceHelper.h"
#include "game/GameplayConfig.h"
#include "game/ParticleSystemPool.h"
#include "game/Profile.h"
#include "l10n/LocalizationManager.h"
#include "testing/CaseNames.h"
#include "testing/GameAssets.h"
#include "testing/SceneFixture.h"
#include "ui/Button.h"

#include <pond/particles/ParticleSystem.h>
#include <pond/platform/FileUtils.h>
#include <pond/render/Label.h>

#include <fmt/format.h>

#include <cstdlib>
#include <string>

namespace {

using Key = pond::KeyCode;

constexpr float kStep = 1.f / 120.f;
constexpr const char* kSides[] = {"left", "right"};

// The dialog for completing the first rank (the game's tuning pays 25 for it), with the
// trumpets' six effects reserved as a run reserves them.
class NewRankDialogTest : public testing::SceneFixture {
protected:
    NewRankDialogTest() {
        testing::UseGameAssets();
        game::GameplayConfig::getInstance().load();
        l10n::LocalizationManager::instance().load(l10n::Language::English, true);
        game::Profile::instance().replaceValues({{game::Profile::RankKey, pond::Value(1)}});
        game::ExperienceHelper::instance().load();
        game::ParticleSystemPool::getInstance().reserve(ui::NewRankDialog::kTrumpetEffect, 6);
    }
    ~NewRankDialogTest() override { game::Profile::instance().replaceValues({}); }

    // The dialog is made here and not in the constructor because ASSERT_NE returns from the
    // function it stands in, which a constructor does not allow; a fatal failure here also makes
    // the test framework skip the test body.
    void SetUp() override {
        dialog = ui::NewRankDialog::create(0);
        ASSERT_NE(dialog, nullptr);
        root = dialog->getOwner();
        dialog->setCloseCallback([this](ui::NewRankDialog*) { ++closes; });
        dialog->show(scene(), 10000);
    }
    // The base fixture goes first, and only then is the pool reset that holds the six effects
    // reserved in the constructor.
    void TearDown() override {
        SceneFixture::TearDown();
        game::ParticleSystemPool::getInstance().reset();
    }

    pond::Node* node(const std::string& name) const {
        return treeutils::Node::Find(root.get(), name);
    }
    std::string text(const char* name) const {
        return static_cast<pond::Label*>(node(name))->getString();
    }
    // Looks at direct children only; each comparison adds 0 or 1 to the count.
    static int effectsOn(pond::Node* trumpet) {
        int count = 0;
        for (pond::Node* child : trumpet->getChildren())
            count += dynamic_cast<pond::ParticleSystem*>(child) != nullptr;
        return count;
    }

    ui::NewRankDialog* dialog = nullptr;
    pond::RefPtr<pond::Node> root;
    int closes = 0;
};

TEST_F(NewRankDialogTest, NamesTheRankReachedAndItsReward) {
    EXPECT_EQ(text("rank"), l10n::tr("rank_2"));
    EXPECT_EQ(text("reward"), "Reward: 25 frogbucks");
}

TEST_F(NewRankDialogTest, TrumpetsSlideInInTurnAndPuffPooledEffects) {
    advanceFrames(36, kStep); // 0.3 s: the first pair starts sliding
    for (const char* side : kSides)
        EXPECT_EQ(effectsOn(node(std::string("trumpet_") + side + "_1")), 0);
    advanceFrames(48, kStep); // 0.7 s: every trumpet is in
    for (const char* side : kSides) {
        for (int number = 1; number <= 3; ++number) {
            pond::Node* trumpet = node(fmt::format("trumpet_{}_{}", side, number));
            EXPECT_FLOAT_EQ(trumpet->getPositionX(), std::string(side) == "left" ? 0.f : 500.f)
                << side << number;
            EXPECT_EQ(effectsOn(trumpet), 1) << side << number;
        }
    }
    // Two sides of three trumpets make six effects, the number reserved.
    EXPECT_EQ(game::ParticleSystemPool::getInstance().size(ui::NewRankDialog::kTrumpetEffect), 6u)
        << "the trumpets took the reserved effects";
    const float turned = node("glow")->getRotation();
    advance(0.5f);
    EXPECT_NEAR(node("glow")->getRotation() - turned, 10.f, 0.01f); // 20 degrees a second
}

enum class Closing { Enter, Back, Button };

struct ClosingCase {
    const char* what;
    Closing how;
    friend void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.what; }
};

class NewRankClosingTest : public NewRankDialogTest,
                           public testing::WithParamInterface<ClosingCase> {};

TEST_P(NewRankClosingTest, ClosesAfterShrinkingAndTellsOnce) {
    advance(0.3f);
    switch (GetParam().how) {
    case Closing::Enter:
        director().getEventDispatcher().dispatchKey(Key::Enter, true);
        break;
    case Closing::Back:
        key(Key::Back);
        break;
    case Closing::Button: {
        auto* button = treeutils::Node::Find<ui::Button>(root.get(), "close");
        // Raises the click signal directly, so this case does not depend on where the button lies
        // or on touch handling.
        button->clicked(button);
        break;
    }
    }
    key(Key::Enter); // a second request while it shrinks changes nothing
    // The two waits bracket the shrinking: 0.1 s after the request the dialog is still on the
    // scene and silent, and by 0.1 + 0.15 = 0.25 s it has gone and called back once.
    advance(0.1f);
    EXPECT_EQ(closes, 0);
    EXPECT_NE(root->getParent(), nullptr);
    advance(0.15f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(root->getParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, NewRankClosingTest,
                         testing::Values(ClosingCase{"Enter", Closing::Enter},
                                         ClosingCase{"Back", Closing::Back},
                                         ClosingCase{"the close button", Closing::Button}),
                         casenames::ByMember(&ClosingCase::what));

} // namespace
