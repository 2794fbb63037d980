// The results' tally: every phase is scheduled when the dialog enters the scene, each at its own
// time from that moment, so that the phases overlap as they are meant to.
#include "ui/ResultsDialog.h"

#include "flurry/FlurryAgent.h"
#include "game/ExperienceHelper.h"
#include "game/GameplayConfig.h"
#include "game/ParticleSystemPool.h"
#include "l10n/TextFormat.h"
#include "platform/iCloudManager.h"
#include "sound/SoundPlayer.h"
#include "ui/Button.h"
#include "ui/Lerp.h"
#include "ui/NewRankDialog.h"

#include <pond/actions/Actions.h>
#include <pond/base/Log.h>
#include <pond/particles/ParticleSystem.h>
#include <pond/render/Label.h>
#include <pond/render/Sprite.h>
#include <pond/scene/Scene.h>
#include <pond/ui/LoadingBar.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ui {

namespace {

constexpr float kFrame = 1.f / 30.f;        // the tally is timed in frames of 1/30 s
constexpr float kBannerFrames = 60.f;       // the time-up banner, before anything else
// 25 frames. Together with the shrink before it, a counter's whole run takes 1/6 + 5/6 = 1 second,
// which countDistanceAndFrogs() relies on.
constexpr float kCountSeconds = 0.8333333f; // each counter's run
constexpr float kShrinkSeconds = 1.f / 6.f; // a counter shrinks as it starts
constexpr float kCountedScale = 0.8f;
constexpr float kBarStretchSeconds = 0.5f;
constexpr float kAfterRankUpSeconds = 0.5f;
// Equals the length of pulseScore()'s sequence after its wait, 1 + 2/3 + 0.4 seconds, so the
// celebration begins as the score is back at its normal size. Change the two together.
constexpr float kNewBestAfterBar = 2.0666666f; // from the bar's start to the best-score moment
constexpr int kFlyingCoins = 5;
// The fifth coin leaves 4 x 0.15 = 0.6 seconds after the first and lands 0.55 seconds later.
constexpr float kCoinInterval = 0.15f;
constexpr float kCoinFlight = 0.55f;
constexpr float kDimSeconds = 0.2f;
constexpr std::uint8_t kDimOpacity = 96;
constexpr const char* kTextEffect = "particles/text.plist";
constexpr const char* kHighscoreEffect = "particles/highscore.plist";
const pond::BlendFunc kAdditive{1, 1}; // source one, destination one

using pond::CallFunc;
using pond::DelayTime;
using pond::FiniteTimeAction;
using pond::ScaleTo;
using pond::Sequence;

pond::Vec2 centreOf(const pond::Node* node) {
    const pond::Size size = node->getContentSize();
    return {size.width * 0.5f, size.height * 0.5f};
}

float config(const char* key) {
    return game::GameplayConfig::Get<float>(key);
}

// A counter's run: wait, light its effect, shrink, loop its sound while `count` runs, then stop
// both.
FiniteTimeAction* CounterRun(float wait, pond::ParticleSystem* effect, const char* sound,
                             FiniteTimeAction* count) {
    // The steps run one after another, so `count` starts kShrinkSeconds after `wait` is over. The
    // effect is held as a plain pointer; the dialog's textEffects_ keeps the reference that it
    // depends on.
    return Sequence::create(DelayTime::create(wait), CallFunc::create([effect] {
                                if (effect) effect->resetSystem();
                            }),
                            ScaleTo::create(kShrinkSeconds, kCountedScale),
                            CallFunc::create([sound] { SoundPlayer::play(sound, true); }), count,
                            CallFunc::create([effect, sound] {
                                if (effect) effect->stopSystem();
                                SoundPlayer::stop(sound);
                            }));
}

} // namespace

// The two fields differ in unit: c is in frames and has to be multiplied by kFrame before it is
// mixed with h, which is in seconds.
struct ResultsDialog::Tally {
    float c = 0.f; // the banner's frames, 0 when it is skipped
    float h = 0.f; // when the counting starts; moves on past the coins
};

void ResultsDialog::onEnter() {
    Dialog::onEnter();
    // Entering the scene again must not replay the count or schedule a second set of actions on
    // top of the first.
    if (tallied_) return;
    tallied_ = true;
    playTally();
}

void ResultsDialog::playTally() {
    const int balance = balanceAfterCoins_;
    // The balance already includes the run's coins, so the count starts below it: 120 with 30
    // earned starts at 90. Earnings above the balance start at 0, not below.
    const int oldBalance = std::max(0, balance - coins_);
    Tally tally;
    tally.c = skipBanner_ ? 0.f : kBannerFrames;
    if (!skipBanner_) playBanner();
    showInitialTexts(oldBalance);
    // After the texts are set, because each effect is centred by its label's size, and that
    // depends on the text.
    addTextEffects();
    dodge_->setBlendFunc(kAdditive);
    // Has to precede countCoins(), which measures the coins' path from a label inside the window.
    window_->setPosition(centreOf(getOwner()));
    // With the banner this is (60 + 27) / 30 = 2.9 seconds, without it 0.9.
    tally.h = (tally.c + 27.f) * kFrame;
    // Must run before the other phases: it moves tally.h on when there are coins to count, and
    // they all take their start from it. With the banner, 2.9 becomes about 3.73.
    countCoins(tally, oldBalance, balance);
    countDistanceAndFrogs(tally);
    const bool rankedUp = fillExperienceBar(tally);
    pulseScore(tally, rankedUp);
    if (newBest_) celebrateNewBest(tally);
    playAppearance(tally.c);
    platform::iCloudManager::shared().synchronize();
}

// The banner doubles and comes back; its picture is drawn for the peak and stands at the
// document's scale.
void ResultsDialog::playBanner() const {
    const float resting = outOfTime_->getScale();
    // Show and Hide take no time, so the steps add up to 0.5 + 0.5 + 1 = 2 seconds, the same as
    // kBannerFrames at 30 frames a second. A change here needs the same change there, or the
    // window appears over the banner or late.
    outOfTime_->runAction(Sequence::create(
        pond::Show::create(), ScaleTo::create(0.5f, 2.f * resting),
        ScaleTo::create(0.5f, resting), DelayTime::create(1.f), pond::Hide::create()));
}

void ResultsDialog::showInitialTexts(int oldBalance) {
    distanceLabel_->setString(
        l10n::trFormat("result_screen_distance", fmt::arg("distance", distance_)));
    frogsLabel_->setString(l10n::trFormat("result_screen_frogs", fmt::arg("frogs", frogs_)));
    // The score begins at zero and is raised by the distance and frogs counters as they run down.
    setScore(0);
    coinsLabel_->setString(l10n::trFormat("result_screen_coins", fmt::arg("coins", coins_)));
    balanceLabel_->setString(fmt::format("{0}", oldBalance));
    // Where the bar stood before the run's gain.
    const game::ExperienceHelper& helper = game::ExperienceHelper::instance();
    // With no stretches to play, the bar shows the helper's present state and stays there, since
    // fillExperienceBar() schedules nothing.
    if (experience_.empty()) {
        updateExperienceBar(static_cast<float>(helper.getExperience()),
                            helper.getExperienceToNextRank());
        rankLabel_->setString(helper.getCurrentRankString());
        return;
    }
    // The first stretch carries its own start, threshold and rank, so the bar opens exactly where
    // fillExperienceBar() will begin to move it.
    updateExperienceBar(static_cast<float>(experience_.front().from),
                        experience_.front().threshold);
    rankLabel_->setString(game::ExperienceHelper::GetRankString(experience_.front().rank));
}

void ResultsDialog::setScore(int score) {
    scoreLabel_->setString(l10n::trFormat("score", fmt::arg("score", score)));
}

void ResultsDialog::addTextEffects() {
    // This order fixes the indices used by the counters: 0 for distance, 1 for coins, 2 for frogs.
    for (pond::Label* label : {distanceLabel_, coinsLabel_, frogsLabel_}) {
        pond::ParticleSystem* effect = game::ParticleSystemPool::getInstance().get(kTextEffect);
        // Stored even when null, so that the effects after it keep their index; CounterRun()
        // checks for null.
        textEffects_.emplace_back(effect);
        if (effect == nullptr) continue;
        effect->stopSystem();
        effect->setPosition(centreOf(label));
        label->addChild(effect);
    }
}

void ResultsDialog::countCoins(Tally& tally, int oldBalance, int newBalance) {
    // Without coins the label takes its counted size at once, nothing flies, and tally.h is left
    // alone, so the distance counter starts that much sooner.
    if (coins_ < 1) {
        coinsLabel_->setScale(kCountedScale);
        return;
    }
    pond::Label* label = coinsLabel_;
    coinsLabel_->runAction(
        CounterRun(tally.h, textEffects_[1].get(), "coins",
                   Lerp::create(
                       static_cast<float>(coins_), 0.f,
                       [label](float value) {
                           label->setString(l10n::trFormat(
                               "result_screen_coins", fmt::arg("coins", static_cast<int>(value))));
                       },
                       kCountSeconds)));
    // The first coin leaves as the counter begins to run down. For h = 2.9 the coins leave from
    // about 3.07 to 3.67 seconds, and the last lands at about 4.22.
    for (int k = 0; k < kFlyingCoins; ++k)
        flyCoin(tally.h + kShrinkSeconds + kCoinInterval * static_cast<float>(k));
    pond::Label* balance = balanceLabel_;
    // 0.17 is about kShrinkSeconds, so the balance climbs while the coins counter falls, over the
    // same length of time.
    balanceLabel_->runAction(
        Sequence::create(DelayTime::create(tally.h + 0.17f),
                         Lerp::create(
                             static_cast<float>(oldBalance), static_cast<float>(newBalance),
                             [balance](float value) {
                                 balance->setString(fmt::format("{0}", static_cast<int>(value)));
                             },
                             kCountSeconds)));
    // Moves on by the count alone, without the shrink: the next label shrinks during the last
    // sixth of a second of this count and starts its own just as this one ends.
    tally.h += kCountSeconds;
}

// One coin from the coins counter to the balance's icon, along y = y0 + a (x - x0)^2.
void ResultsDialog::flyCoin(float delay) const {
    pond::Sprite* coin = pond::Sprite::createWithSpriteFrameName("frogbucks.png");
    // A missing picture costs the flying coins only; the numbers are counted elsewhere.
    if (coin == nullptr) return;
    pond::Node* root = getOwner();
    // Both ends are converted to the root's space, where the coin is placed, because the label and
    // the icon have different parents. They are measured while scheduling, before playAppearance()
    // scales the window down; after that the start would be off.
    const pond::Vec2 from =
        root->convertToNodeSpace(coinsLabel_->convertToWorldSpace(centreOf(coinsLabel_)));
    const pond::Vec2 to =
        root->convertToNodeSpace(frogbucksIcon_->convertToWorldSpace(centreOf(frogbucksIcon_)));
    const float dx = to.x - from.x;
    // Chosen so that the curve passes through both ends. For dx = 200 and a rise of 300, a is
    // 0.0075: halfway across, the coin has climbed 0.0075 x 100 x 100 = 75, a quarter of the way,
    // and the rest comes in the second half. A dx near zero would blow up the division, so a is 0
    // there and the straight line is used.
    const float a = std::abs(dx) > 0.5f ? (to.y - from.y) / (dx * dx) : 0.f;
    // Added at once but hidden, so that it does not lie on the counter until its turn comes.
    coin->setVisible(false);
    coin->setPosition(from);
    root->addChild(coin, 100);
    coin->runAction(Sequence::create(DelayTime::create(delay), pond::Show::create(),
                                     Lerp::create(
                                         0.f, 1.f,
                                         [coin, from, to, dx, a](float t) {
                                             const float x = from.x + dx * t;
                                             // Straight up or down when the two are above each
                                             // other.
                                             const float y =
                                                 a != 0.f ? from.y + a * (x - from.x) * (x - from.x)
                                                          : from.y + (to.y - from.y) * t;
                                             coin->setPosition({x, y});
                                         },
                                         kCoinFlight),
                                     pond::Hide::create()));
}

void ResultsDialog::countDistanceAndFrogs(const Tally& tally) {
    const float perUnit = config("metersToPointsCoeff");
    const float perFrog = config("frogsToPointsCoeff");
    const int distance = distance_;
    float frogsStart = tally.h;
    // A run without distance leaves frogsStart at tally.h, so the frogs do not wait for a count
    // that never plays.
    if (distance_ < 1) {
        distanceLabel_->setScale(kCountedScale);
    } else {
        pond::Label* label = distanceLabel_;
        distanceLabel_->runAction(
            CounterRun(tally.h, textEffects_[0].get(), "counter",
                       Lerp::create(
                           0.f, static_cast<float>(distance),
                           [this, label, distance, perUnit](float x) {
                               label->setString(l10n::trFormat(
                                   "result_screen_distance",
                                   fmt::arg("distance", static_cast<int>(distance - x))));
                               // One value drives both texts: at x = 200 of 500, with 2 points a
                               // unit, the label shows 300 and the score 400.
                               setScore(static_cast<int>(x * perUnit));
                           },
                           kCountSeconds)));
        // One second is the whole CounterRun() of the distance. Both counters loop the same sound
        // and stop it by name, so an overlap would let the end of the first silence the second.
        frogsStart = tally.h + 1.f;
    }
    // Without frogs the score stays where the distance count left it.
    if (frogs_ < 1) {
        frogsLabel_->setScale(kCountedScale);
        return;
    }
    pond::Label* label = frogsLabel_;
    const int frogs = frogs_;
    frogsLabel_->runAction(CounterRun(
        frogsStart, textEffects_[2].get(), "counter",
        Lerp::create(
            0.f, static_cast<float>(frogs),
            [this, label, frogs, distance, perUnit, perFrog](float x) {
                label->setString(l10n::trFormat("result_screen_frogs",
                                                fmt::arg("frogs", static_cast<int>(frogs - x))));
                // The frogs' points are cut to a whole number before the distance's full points
                // are added, then the sum is cut again. With 10 a frog, x = 2.55, and 166.5 points
                // of distance, that is 25 + 166.5, shown as 191.
                setScore(static_cast<int>(static_cast<int>(x * perFrog) + distance * perUnit));
            },
            kCountSeconds)));
}

// Schedules the bar's stretches. True when the gain completed a rank.
bool ResultsDialog::fillExperienceBar(const Tally& tally) {
    // The bar starts to fill as the first counter after the coins begins to count; pulseScore()
    // uses the same moment.
    const float w = tally.h + kShrinkSeconds;
    if (experience_.empty()) return false;
    std::vector<FiniteTimeAction*> steps{DelayTime::create(w)};
    bool rankedUp = false;
    for (const game::ExperienceProgress& segment : experience_) {
        steps.push_back(barStretch(segment));
        // A stretch that completes no rank is followed directly by the next step. One that does
        // opens the dialog and waits half a second, but not for the dialog to close, so the bar
        // goes on filling behind it. A completed stretch and one more end 0.5 + 0.5 + 0.5 = 1.5
        // seconds after w.
        if (!segment.rankReached) continue;
        rankedUp = true;
        const int completed = segment.rank;
        steps.push_back(CallFunc::create([this, completed] { openNewRankDialog(completed); }));
        steps.push_back(DelayTime::create(kAfterRankUpSeconds));
        // Logged while scheduling, so leaving before the bar gets there does not lose the event.
        // The number is the rank reached: completing 3 logs new_rank_4.
        flurry::FlurryAgent::logEvent(fmt::format("new_rank_{0}", completed + 1));
    }
    rankBar_->runAction(Sequence::create(steps));
    return rankedUp;
}

FiniteTimeAction* ResultsDialog::barStretch(const game::ExperienceProgress& segment) {
    pond::ParticleSystem* effect = barEffect_.get();
    const int threshold = segment.threshold;
    // The effect is lit only while the bar moves, so it goes out during the pause after a rank-up
    // and is restarted by the next stretch. The threshold is constant within a stretch, which is
    // why a gain across ranks comes in several.
    return Sequence::create(
        CallFunc::create([effect] {
            if (effect) effect->resetSystem();
        }),
        Lerp::create(
            static_cast<float>(segment.from), static_cast<float>(segment.to),
            [this, threshold](float value) { updateExperienceBar(value, threshold); },
            kBarStretchSeconds),
        CallFunc::create([effect] {
            if (effect) effect->stopSystem();
        }));
}

void ResultsDialog::openNewRankDialog(int completedRank) {
    // Done before the dialog is built, so the new rank is shown even when that fails.
    rankLabel_->setString(game::ExperienceHelper::GetRankString(completedRank + 1));
    SoundPlayer::play("new_rank");
    NewRankDialog* dialog = NewRankDialog::create(completedRank);
    if (dialog == nullptr) {
        pond::logWarning("the new rank dialog could not be built; the tally goes on");
        return;
    }
    // The results dim behind the celebration, as a screen dims behind its dialogs, until the
    // last of its dialogs is closed.
    if (openRankDialogs_++ == 0) dimFor(true);
    // Balances the increment above. If a second rank is reached before the first dialog is closed,
    // the count is 2; the first close leaves 1 and the dim stays, the second reaches 0 and lifts
    // it.
    dialog->setCloseCallback([this](NewRankDialog*) {
        if (--openRankDialogs_ == 0) dimFor(false);
    });
    dialog->show(getOwner(), kNewRankDepth);
}

void ResultsDialog::dimFor(bool rankDialogs) {
    // Made on first use and kept for later rank-ups. It starts fully transparent so that it can
    // fade in, and sits one level below the rank dialogs, covering the results but not them.
    if (dim_ == nullptr) {
        dim_ = pond::LayerColor::create({0, 0, 0, 0});
        dim_->setContentSize(getOwner()->getContentSize());
        getOwner()->addChild(dim_, kNewRankDepth - 1);
    }
    // A fade still running in the other direction is dropped, and the new one goes on from the
    // opacity reached so far.
    dim_->stopAllActions();
    dim_->runAction(pond::FadeTo::create(kDimSeconds, rankDialogs ? kDimOpacity : 0));
    // The celebration stands alone: the results' panel and buttons step aside under it.
    for (pond::Node* node :
         {window_, static_cast<pond::Node*>(home_), static_cast<pond::Node*>(restart_)})
        node->setVisible(!rankDialogs);
}

void ResultsDialog::pulseScore(const Tally& tally, bool rankedUp) {
    const float w = tally.h + kShrinkSeconds;
    scoreLabel_->runAction(Sequence::create(DelayTime::create(w), ScaleTo::create(1.f, 1.35f),
                                            DelayTime::create(2.f / 3.f),
                                            CallFunc::create([this, rankedUp] {
                                                // A rank-up has its own sound, played by
                                                // openNewRankDialog(), so the closing note of the
                                                // count is left out.
                                                if (!rankedUp) SoundPlayer::play("counter-last");
                                                // The ad is asked for 1 + 2/3 seconds after w, at
                                                // the end of the score's hold.
                                                showAdsIfNeeded();
                                            }),
                                            ScaleTo::create(0.4f, 1.f)));
    dodge_->runAction(Sequence::create(DelayTime::create(w), pond::FadeTo::create(1.f / 3.f, 255),
                                       DelayTime::create(w + 2.f / 3.f),
                                       pond::FadeTo::create(0.5f, 0)));
}

void ResultsDialog::celebrateNewBest(const Tally& tally) {
    // With the banner and coins this is about 3.73 + 0.17 + 2.07 = 5.97 seconds after entering.
    const float at = tally.h + kShrinkSeconds + kNewBestAfterBar;
    pond::Label* score = scoreLabel_;
    // Runs beside pulseScore()'s sequence on the same label; it leaves the scale alone, so the two
    // do not clash. The effect is fetched only when the moment comes, so a dialog closed earlier
    // never takes one.
    scoreLabel_->runAction(Sequence::create(DelayTime::create(at), CallFunc::create([score] {
                                                pond::ParticleSystem* effect =
                                                    game::ParticleSystemPool::getInstance().get(
                                                        kHighscoreEffect);
                                                if (effect == nullptr) return;
                                                effect->setAutoRemoveOnFinish(true);
                                                effect->setPosition(centreOf(score));
                                                score->addChild(effect);
                                            })));
    bestScore_->runAction(
        Sequence::create(DelayTime::create(at), pond::Show::create(), pond::FadeIn::create(0.5f)));
    bestScoreGlow_->setBlendFunc(kAdditive);
    // With both blend factors at one, alpha does not weaken what is drawn; opacity has to be
    // multiplied into the colour to have an effect.
    bestScoreGlow_->setOpacityModifyRGB(true);
    bestScoreGlow_->runAction(Sequence::create(DelayTime::create(at), pond::Show::create()));
}

void ResultsDialog::playAppearance(float c) {
    const auto appear = [](pond::Node* node, float wait, bool elastic) {
        // Size and visibility are set right away rather than in the sequence, so nothing shows
        // during the wait, which covers the banner.
        node->setScale(0.75f);
        node->setVisible(false);
        FiniteTimeAction* grow = ScaleTo::create(1.f / 3.f, 1.f);
        node->runAction(Sequence::create(
            DelayTime::create(wait), pond::Show::create(),
            elastic ? static_cast<FiniteTimeAction*>(pond::EaseElasticOut::create(grow))
                    : pond::EaseBackOut::create(grow)));
    };
    // With the banner, the window and the coins panel appear at 2 seconds, home at about 2.17 and
    // restart at about 2.33. Without it, c is 0 and the first two appear at once.
    appear(window_, c * kFrame, true);
    appear(coinsPanel_, c * kFrame, true);
    appear(home_, (c + 5.f) * kFrame, false);
    appear(restart_, (c + 10.f) * kFrame, false);
    selection_ = 1;
    appeared_ = false;
    // 20 frames after c is when restart, started at 10 and growing for another 10, reaches full
    // size. Running this on the root keeps it apart from the buttons' and window's actions, which
    // close() stops; showSelection() checks for closing itself.
    getOwner()->runAction(
        Sequence::create(DelayTime::create((c + 20.f) * kFrame), CallFunc::create([this] {
                             appeared_ = true;
                             showSelection();
                         })));
}

} // namespace ui
