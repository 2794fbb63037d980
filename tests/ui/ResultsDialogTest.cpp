/*
 * Plays the results screen of a finished run against a hand-driven clock and checks when each part
 * of its tally moves, what figures it ends on, and what follows: rank celebrations, keys, and an
 * interstitial. open() writes the player's earlier progress to the profile, settles the run
 * through the economy code, and only then builds the dialog from the figures, so the profile
 * already holds the outcome while the screen still counts towards it. playUntil() then steps the
 * time, and the tests read nodes by name under root. Results and analytics events gather in lists,
 * sounds in the recording backend.
 */
#include "ui/ResultsDialog.h"
#include "base/TreeUtils.h"
#include "game/AchievementsManager.h"
#include "game/Economy.h"
#include "game/ExperienceHelper.h"
#include "game/GameplayConfig.h"
#include "game/ParticleSystemPool.h"
#include "game/Profile.h"
#include "l10n/LocalizationManager.h"
#include "platform/Analytics.h"
#include "sound/SoundPlayer.h"
#include "supersonic/FakeMediationAgent.h"
#include "ui/Button.h"
#include "testing/CaseNames.h"
#include "testing/GameAssets.h"
#include "testing/SceneFixture.h"
#include "ui/NewRankDialog.h"

#include <pond/audio/AudioEngine.h>
#include <pond/audio/RecordingAudioBackend.h>
#include <pond/platform/FileUtils.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Label.h>
#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Scene.h>
#include <pond/ui/LoadingBar.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using game::Profile;
using Result = ui::ResultsDialog::Result;
using Key = pond::KeyCode;

// One frame. The moments below are checked to within one or two of these, about 8.3 ms each.
constexpr float kStep = 1.f / 120.f;

// The results dialog from the game's own document and tuning (ranks of 1500 and 1800
// experience paying 25 and 30), over a scene like the run's, in English, with sounds on a
// recording device and analytics events kept.
class ResultsDialogTest : public testing::SceneFixture {
protected:
    ResultsDialogTest() {
        testing::UseGameAssets();
        game::GameplayConfig::getInstance().load();
        l10n::LocalizationManager::instance().load(l10n::Language::English, true);
        pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile("world.plist");
        auto backend = std::make_unique<pond::RecordingAudioBackend>();
        device = backend.get();
        pond::AudioEngine::getInstance().setBackend(std::move(backend));
        for (const char* key : {"SoundOn", "MusicOn"})
            pond::SettingsStore::getInstance().deleteValueForKey(key);
        SoundPlayer::currentSounds.clear();
        SoundPlayer::init();
        profile().replaceValues({});
        game::AchievementsManager::instance().setUnlockedAchievements({});
        // Only the event names are kept. The lambda writes to this fixture, so the destructor has
        // to take the sink out again before events is destroyed.
        platform::Analytics::shared().setSink(
            [this](const std::string& name, const platform::Analytics::Params&) {
                events.push_back(name);
            });
    }
    ~ResultsDialogTest() override {
        platform::Analytics::shared().setSink(nullptr);
        supersonic::MediationAgent::install(nullptr);
        pond::AudioEngine::getInstance().setBackend(nullptr);
        profile().replaceValues({});
    }
    void TearDown() override {
        SceneFixture::TearDown();
        game::ParticleSystemPool::getInstance().reset();
    }

    static Profile& profile() { return Profile::instance(); }

    // A run's figures and the player's progress before it, settled as the run settles them
    // when its time is up (the balance after the run's credit is 1000 + coins), then shown.
    void open(int distance, int frogs, int coins, bool skipBanner, int experience = 0, int rank = 0,
              bool newBest = false) {
        // The earlier progress has to be in place before ExperienceHelper loads and the run is
        // settled, since the settlement adds to it.
        profile().setValue<int>(Profile::ExperienceKey, experience);
        profile().setValue<int>(Profile::RankKey, rank);
        profile().setValue<int>(Profile::FrogbucksKey, 1000 + coins);
        game::ExperienceHelper::instance().load();
        // With the game's coefficients, 10 a metre and 50 a frog, a distance of 10 and 2 frogs
        // give 10 x 10 + 2 x 50 = 200. The fraction, if any, is cut off.
        const int score = static_cast<int>(
            game::GameplayConfig::Get<float>("frogsToPointsCoeff") * static_cast<float>(frogs) +
            game::GameplayConfig::Get<float>("metersToPointsCoeff") * static_cast<float>(distance));
        const game::RunSettlement settled = game::Economy::SettleRun({}, nullptr, score, distance, 0, score);
        dialog = ui::ResultsDialog::create();
        ASSERT_NE(dialog, nullptr);
        root = dialog->getOwner();
        dialog->setDistance(distance);
        dialog->setFrogs(frogs);
        dialog->setCoins(coins);
        dialog->setSkipOutOfTimeBanner(skipBanner);
        dialog->setNewBestScore(newBest);
        // Gets the balance with the run's coins in it; the dialog starts its display below that,
        // at 1000, and counts up.
        dialog->setProgress(settled.experience, 1000 + coins);
        dialog->setResultCallback([this](ui::ResultsDialog*, Result r) { results.push_back(r); });
        dialog->show(scene(), 1000);
    }
    // Frames of 1/120 s until `seconds` after opening, calling `watch` after each.
    void playUntil(float seconds, const std::function<void(float)>& watch = {}) {
        // elapsed_ carries over between calls, so seconds is counted from opening and a time
        // already reached adds no frames. The slack of 1e-4 keeps rounding in the sum from adding
        // one frame too many. watch gets elapsed_ + kStep because the loop adds the step only
        // after the body. Time passed with advance() directly is not counted.
        for (; elapsed_ < seconds - 1e-4f; elapsed_ += kStep) {
            advance(kStep);
            if (watch) watch(elapsed_ + kStep);
        }
    }

    template <class T = pond::Node> T* node(const char* name) const {
        return treeutils::Node::Find<T>(root.get(), name);
    }
    std::string text(const char* name) const { return node<pond::Label>(name)->getString(); }
    // Celebrations are looked for under the results' own root, because that is where the dialog
    // opens them.
    int newRankDialogs() const {
        int count = 0;
        treeutils::Node::Traverse(root.get(), [&](pond::Node* n) {
            count += n->getComponent<ui::NewRankDialog>() != nullptr;
        });
        return count;
    }
    // Compares the whole file name without folder and extension, so "counter" does not count
    // "counter-last".
    long played(const std::string& id) const {
        long count = 0;
        for (const pond::AudioCall& call : device->calls())
            count += call.op == pond::AudioCall::Op::PlayEffect &&
                     std::filesystem::path(call.file).stem() == id;
        return count;
    }
    // One half of a key stroke each, so that a test can show which half the dialog answers to.
    void press(Key code) { director().getEventDispatcher().dispatchKey(code, true); }
    void release(Key code) { director().getEventDispatcher().dispatchKey(code, false); }

    pond::RecordingAudioBackend* device = nullptr;
    ui::ResultsDialog* dialog = nullptr;
    pond::RefPtr<pond::Node> root;
    std::vector<Result> results;
    std::vector<std::string> events;

private:
    float elapsed_ = 0.f;
};

// When each phase of the tally first shows, in seconds after opening.
struct Moments {
    // Empty until the phase has been seen, which keeps "never" apart from "at 0 s".
    std::optional<float> bannerShown, bannerHidden, window, coins, coinsSound, distance, frogs, bar,
        scorePulse;
};

// The moments of the coins sound and of the score's pulse are not listed: the test derives them
// from coins and bar.
struct TimingCase {
    const char* what;
    bool skipBanner;
    float bannerShown, bannerHidden, window, coins, distance, frogs, bar; // < 0: never
    friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.what; }
};

class ResultsTimingTest : public ResultsDialogTest,
                          public testing::WithParamInterface<TimingCase> {};

TEST_P(ResultsTimingTest, EachPhaseStartsAtItsMoment) {
    const TimingCase& c = GetParam();
    open(10, 2, 4, c.skipBanner);
    Moments seen;
    // Keeps the first moment only; later frames in which the condition holds again change nothing.
    const auto mark = [](std::optional<float>& moment, bool now, float t) {
        if (now && !moment) moment = t;
    };
    long coinsPlayed = 0;
    playUntil(7.f, [&](float t) {
        mark(seen.bannerShown, node("out_of_time")->isVisible(), t);
        // The banner must have been seen first, or a skipped banner would count as hidden in the
        // first frame.
        mark(seen.bannerHidden, seen.bannerShown && !node("out_of_time")->isVisible(), t);
        mark(seen.window, node("window")->isVisible(), t);
        // A line shrinks below full size when its counting begins, which makes the scale the sign
        // of the start.
        mark(seen.coins, node("frogbucks")->getScale() < 1.f, t);
        mark(seen.coinsSound, played("coins") > coinsPlayed, t);
        mark(seen.distance, node("meters")->getScale() < 1.f, t);
        mark(seen.frogs, node("frogs")->getScale() < 1.f, t);
        // Works as a sign of movement because open() is given no earlier experience, so the bar
        // starts empty.
        mark(seen.bar, node<pond::ui::LoadingBar>("rank_bar")->getPercent() > 0.f, t);
        mark(seen.scorePulse, node("points")->getScale() > 1.f, t);
    });
    const auto expectAt = [](const std::optional<float>& moment, float expected, const char* what) {
        if (expected < 0.f) {
            // The message is evaluated only when the expectation fails, that is when moment holds
            // a value to read.
            EXPECT_FALSE(moment) << what << " at " << *moment;
            return;
        }
        // Leaves only this lambda, so the other phases are still checked, and stops an empty
        // moment from being read below.
        ASSERT_TRUE(moment) << what << " never";
        EXPECT_NEAR(*moment, expected, 1.5f * kStep) << what;
    };
    expectAt(seen.bannerShown, c.bannerShown, "banner shown");
    expectAt(seen.bannerHidden, c.bannerHidden, "banner hidden");
    expectAt(seen.window, c.window, "window shown");
    expectAt(seen.coins, c.coins, "coins counted");
    // The coins sound follows one sixth of a second after the line starts to shrink: 2.9 + 0.1667
    // = 3.0667 s with the banner.
    expectAt(seen.coinsSound, c.coins + 1.f / 6.f, "coins sound, once shrunk");
    expectAt(seen.distance, c.distance, "distance counted");
    expectAt(seen.frogs, c.frogs, "frogs counted");
    expectAt(seen.bar, c.bar, "experience bar moving");
    expectAt(seen.scorePulse, c.bar, "score pulsing");
    EXPECT_EQ(played("counter"), 2);
    EXPECT_EQ(played("counter-last"), 1);
}

INSTANTIATE_TEST_SUITE_P(Tallies, ResultsTimingTest,
                         testing::Values(TimingCase{"time ran out", false, 0.f, 2.f, 2.f, 2.9f,
                                                    2.9f + 0.8333333f, 3.9f + 0.8333333f, 3.9f},
                                         TimingCase{"after a declined revive", true, -1.f, -1.f,
                                                    0.f, 0.9f, 0.9f + 0.8333333f, 1.9f + 0.8333333f,
                                                    1.9f}),
                         casenames::ByMember(&TimingCase::what));

TEST_F(ResultsDialogTest, TheRunIsKeptBeforeAnythingMovesAndTheTallyEndsOnItsFigures) {
    open(10, 2, 4, true, 100);
    // Score 10 x 10 + 2 x 50 = 200, added at once.
    EXPECT_EQ(profile().getValue<int>(Profile::ExperienceKey, 0), 300);
    EXPECT_EQ(text("frogbucksBalance"), "1000"); // the balance before the run's credit
    // The labels start from the progress before the run although the profile already holds 300.
    EXPECT_EQ(text("experience"), "100 / 1500");
    EXPECT_EQ(text("rank"), l10n::tr("rank_1"));
    playUntil(7.f);
    EXPECT_EQ(text("meters"), "Distance: 0 m");
    EXPECT_EQ(text("frogs"), "Frogs saved: 0");
    EXPECT_EQ(text("frogbucks"), "Frogbucks: 0");
    EXPECT_EQ(text("points"), "Score: 200");
    EXPECT_EQ(text("frogbucksBalance"), "1004");
    EXPECT_EQ(text("experience"), "300 / 1500");
    EXPECT_NEAR(node<pond::ui::LoadingBar>("rank_bar")->getPercent(), 20.f, 0.01f);
    EXPECT_FALSE(node("bestScore")->isVisible()); // no new best this time
    EXPECT_TRUE(dialog->hasAppeared());
    EXPECT_TRUE(results.empty());
}

TEST_F(ResultsDialogTest, NothingEarnedLeavesTheProgressAndTheBarAlone) {
    open(0, 0, 0, true, 100);
    EXPECT_EQ(profile().getValue<int>(Profile::ExperienceKey, 0), 100);
    playUntil(5.f);
    EXPECT_EQ(text("points"), "Score: 0");
    EXPECT_EQ(text("experience"), "100 / 1500");
    // The distance line still shrinks to 0.8 at a distance of zero, but nothing is counted, so no
    // counter sounds.
    EXPECT_FLOAT_EQ(node("meters")->getScale(), 0.8f);
    EXPECT_EQ(played("counter"), 0);
    EXPECT_EQ(played("coins"), 0);
}

TEST_F(ResultsDialogTest, TwoRanksReachedOpenTwoNewRankDialogsInTurn) {
    // 1400 of 1500, then 200 units of distance: 2000 experience crosses 1500 and 1800.
    open(200, 0, 0, true, 1400);
    EXPECT_EQ(game::AchievementsManager::instance().getUnlockedAchievements(),
              (std::set<std::string>{"rank_1", "rank_2"}));
    EXPECT_EQ(events, (std::vector<std::string>{"new_rank_1", "new_rank_2"}));
    // 1400 + 2000 = 3400; taking off 1500 and 1800 leaves 100 in rank 2.
    EXPECT_EQ(profile().getValue<int>(Profile::RankKey, 0), 2);
    EXPECT_EQ(profile().getValue<int>(Profile::ExperienceKey, 0), 100);
    EXPECT_EQ(profile().getValue<int>(Profile::FrogbucksKey, 0), 1000 + 25 + 30);
    // 0.9 + 0.1667 = 1.0667 s, which is 0.8333 s before the 1.9 s of a run with coins.
    const float bar = 0.9f + 1.f / 6.f; // without coins and banner
    // The first rank fills half a second after the bar starts, at 1.5667 s; looking two frames
    // before and two after pins the moment down.
    playUntil(bar + 0.5f - 2 * kStep);
    EXPECT_EQ(newRankDialogs(), 0);
    playUntil(bar + 0.5f + 2 * kStep);
    EXPECT_EQ(newRankDialogs(), 1);
    EXPECT_EQ(text("rank"), l10n::tr("rank_2"));
    playUntil(bar + 1.5f + 2 * kStep); // half a second's pause, then 0 to 1800
    EXPECT_EQ(newRankDialogs(), 2);
    EXPECT_EQ(text("rank"), l10n::tr("rank_3"));
    // Each celebration shows the frog of the rank it names.
    std::multiset<std::string> frogs;
    // Both celebrations are still open, so both frogs are in the tree. A multiset keeps
    // duplicates, so an extra or repeated frog fails the comparison.
    treeutils::Node::Traverse(root.get(), [&](pond::Node* n) {
        auto* frog = dynamic_cast<pond::Sprite*>(n);
        if (frog && frog->getName() == "frog" && frog->getTexture())
            frogs.insert(std::filesystem::path(frog->getTexture()->getPath()).filename());
    });
    EXPECT_EQ(frogs, (std::multiset<std::string>{"mm_char_02.png", "mm_char_03.png"}));
    playUntil(6.f);
    EXPECT_EQ(text("experience"), "100 / 2150");
    EXPECT_EQ(played("new_rank"), 2);
    EXPECT_EQ(played("counter-last"), 0); // the rank-ups had their own sound

    // The results stay dimmed behind the celebrations until the last is closed; Enter closes
    // the upper one first and reaches the results only after both.
    const auto* dim = treeutils::Node::Find<pond::LayerColor>(root.get());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(int{dim->getOpacity()}, 96);
    for (const char* name : {"window", "home", "restart"})
        EXPECT_FALSE(node(name)->isVisible()) << name << " shows under the celebration";
    // Starts at 6 s; the rounds run to 6.3 and 6.6 s, which leaves each celebration time to shrink
    // away before the count is checked.
    for (int left = 1; left >= 0; --left) {
        press(Key::Enter);
        playUntil(6.3f + 0.3f * static_cast<float>(1 - left));
        EXPECT_EQ(newRankDialogs(), left);
    }
    playUntil(7.f);
    EXPECT_EQ(int{dim->getOpacity()}, 0);
    for (const char* name : {"window", "home", "restart"})
        EXPECT_TRUE(node(name)->isVisible()) << name << " is back after the celebrations";
    EXPECT_TRUE(results.empty());
}

TEST_F(ResultsDialogTest, TheChosenButtonGlowsOnceTheButtonsHaveGrownIn) {
    open(10, 2, 4, true);
    auto* home = node<ui::Button>("home");
    auto* restart = node<ui::Button>("restart");
    advance(kStep);
    EXPECT_FALSE(restart->isSelected()) << "no pulse while the buttons grow in";
    playUntil(1.f);
    EXPECT_TRUE(restart->isSelected()) << "Enter plays again: that button glows";
    EXPECT_FALSE(home->isSelected());
    press(Key::Left);
    EXPECT_TRUE(home->isSelected());
    EXPECT_FALSE(restart->isSelected());
    press(Key::Right);
    EXPECT_TRUE(restart->isSelected());
    EXPECT_FALSE(home->isSelected());
}

TEST_F(ResultsDialogTest, ANewBestScoreIsCelebratedAfterTheBar) {
    open(10, 0, 0, true, 0, 0, true);
    const float celebration = 0.9f + 1.f / 6.f + 2.0666666f; // without coins and banner
    playUntil(celebration - 2 * kStep);
    EXPECT_FALSE(node("bestScore")->isVisible());
    playUntil(celebration + 2 * kStep);
    EXPECT_TRUE(node("bestScore")->isVisible());
    EXPECT_TRUE(node("bestScoreGlow")->isVisible());
    playUntil(5.f);
    EXPECT_EQ(node("bestScore")->getOpacity(), 255);
}

struct KeysCase {
    const char* what;
    std::vector<Key> presses;
    bool back;
    std::vector<Result> expected;
    long taps;
    friend void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.what; }
};

class ResultsKeysTest : public ResultsDialogTest, public testing::WithParamInterface<KeysCase> {};

TEST_P(ResultsKeysTest, KeysChooseAndCloseOnce) {
    open(10, 2, 4, false);
    // One frame in, the out-of-time banner is still up: the keys answer even before the tally
    // begins.
    advance(kStep);
    for (Key code : GetParam().presses)
        press(code);
    if (GetParam().back) release(Key::Back);
    EXPECT_EQ(results, GetParam().expected);
    EXPECT_EQ(played("tap2"), GetParam().taps);
    advanceFrames(30, kStep);
    EXPECT_EQ(results, GetParam().expected) << "one result only";
    // 30 frames are 0.25 s. An unanswered dialog has to be on the scene still, so the comparison
    // works in both directions.
    EXPECT_EQ(root->getParent() == nullptr, !results.empty()) << "gone once it has shrunk";
}

// The last number counts changes of choice. Restart is chosen at first, so Left, Left, Right gives
// 2, as the second Left moves nothing, and a first Right gives 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, ResultsKeysTest,
    testing::Values(
        KeysCase{"Enter at once plays again", {Key::Enter}, false, {Result::Restart}, 0},
        KeysCase{"Left then Enter goes home", {Key::Left, Key::Enter}, false, {Result::Home}, 1},
        KeysCase{"Left twice then Right then Enter plays again",
                 {Key::Left, Key::Left, Key::Right, Key::Enter},
                 false,
                 {Result::Restart},
                 2},
        KeysCase{"Back goes home", {}, true, {Result::Home}, 0},
        KeysCase{"Enter twice answers once", {Key::Enter, Key::Enter}, false, {Result::Restart}, 0},
        KeysCase{"arrows alone choose nothing", {Key::Right, Key::Up, Key::Down}, false, {}, 0}),
    casenames::ByMember(&KeysCase::what));

struct AdsCase {
    const char* what;
    bool ready, capped, shown;
    friend void PrintTo(const AdsCase& c, std::ostream* os) { *os << c.what; }
};

class ResultsAdsTest : public ResultsDialogTest, public testing::WithParamInterface<AdsCase> {};

TEST_P(ResultsAdsTest, AnInterstitialOnlyWhenReadyAndNotCappedAndOnlyOnce) {
    supersonic::FakeMediationAgent ads; // answers as told and keeps what it shows
    ads.interstitialReady = GetParam().ready;
    if (GetParam().capped) ads.cappedPlacements = {"DefaultInterstitial"};
    supersonic::MediationAgent::install(&ads);
    open(10, 2, 4, true);
    // The bar starts at 1.9 s with coins, and 1 + 2/3 s later is 3.5667 s; two frames earlier, at
    // 3.55 s, nothing may have been shown.
    playUntil(1.9f + 1.f + 2.f / 3.f - 2 * kStep);
    EXPECT_TRUE(ads.interstitialsShown.empty()) << "before the score's pulse turns";
    playUntil(6.f);
    // An extra request by hand after the tally must not show a second one, nor show one that is
    // capped or not ready.
    dialog->showAdsIfNeeded();
    const auto expected = GetParam().shown ? std::vector<std::string>{"DefaultInterstitial"}
                                           : std::vector<std::string>{};
    EXPECT_EQ(ads.interstitialsShown, expected);
    EXPECT_EQ(std::count(events.begin(), events.end(), "ad_interstitial_show"),
              GetParam().shown ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Interstitials, ResultsAdsTest,
                         testing::Values(AdsCase{"ready and free", true, false, true},
                                         AdsCase{"not ready", false, false, false},
                                         AdsCase{"capped", true, true, false}),
                         casenames::ByMember(&AdsCase::what));

} // namespace
