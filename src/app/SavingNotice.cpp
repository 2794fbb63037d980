#include "app/SavingNotice.h"

#include "l10n/Fonts.h"
#include "l10n/LocalizationManager.h"

#include <pond/actions/ActionGroups.h>
#include <pond/actions/InstantActions.h>
#include <pond/actions/IntervalActions.h>
#include <pond/platform/SettingsStore.h>
#include <pond/render/Label.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>

#include <cstdint>

namespace app {

namespace {

constexpr float kShownSeconds = 4.f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kFontSize = 20.f;
constexpr float kWidth = 560.f;       // design units: clear of the menu's corner pieces
constexpr float kPadding = 10.f;
constexpr float kTopMargin = 175.f; // below the menu's best-score board and the run's counters
constexpr std::uint8_t kBandOpacity = 170;
constexpr int kAboveEverything = 10000;
constexpr char kRetryKey[] = "settings_store_retry";
constexpr char kNoticeName[] = "saving_notice";

enum class Notice { None, Due, Shown };
Notice gNotice = Notice::None;
double gShownAt = 0.0; // game time

// Keeps the band where the screen shows it, whatever the scene's camera looks at (the run's
// follows the frog, at the world's scale).
void placeNotice(const pond::Scene& scene, pond::Node& band) {
    const pond::Camera& camera = scene.getDefaultCamera();
    const pond::Size window = pond::Director::getInstance().getWinSize();
    const float zoom = camera.getZoom();
    const float left = (window.width - kWidth) * 0.5f;
    const float bottom = window.height - kTopMargin - band.getContentSize().height;
    band.setScale(1.f / zoom);
    band.setPosition({camera.getPosition().x + (left - window.width * 0.5f) / zoom,
                      camera.getPosition().y + (bottom - window.height * 0.5f) / zoom});
}

// The notice for `seconds` more on `scene`: a line on a dark band across the sky, below the
// boards and counters along the top.
void showNotice(pond::Scene& scene, float seconds) {
    pond::Label* line = pond::Label::createWithTTF(
        l10n::WithLatinFace({l10n::res("fonts.default"), kFontSize}),
        l10n::tr("progress_not_saved"), pond::TextHAlignment::Center);
    line->setDimensions(kWidth - 2.f * kPadding, 0.f);
    line->setTextColor({255, 255, 255, 255});
    const pond::Size text = line->getContentSize();
    pond::LayerColor* band = pond::LayerColor::create(
        {0, 0, 0, kBandOpacity}, kWidth, text.height + 2.f * kPadding);
    line->setPosition({kWidth * 0.5f, band->getContentSize().height * 0.5f});
    band->addChild(line);
    band->setName(kNoticeName);
    placeNotice(scene, *band);
    scene.addChild(band, kAboveEverything);
    line->runAction(pond::Sequence::create(
        {pond::DelayTime::create(seconds), pond::FadeOut::create(kFadeSeconds)}));
    band->runAction(pond::Sequence::create({pond::DelayTime::create(seconds),
                                            pond::FadeOut::create(kFadeSeconds),
                                            pond::RemoveSelf::create()}));
}

// Between frames: one more try at saving, and the notice once a screen is there to carry it. A
// screen that replaces the one showing it (the splash's, say) shows it for the rest of its time.
void everyFrame(float) {
    pond::SettingsStore::getInstance().retryPending();
    pond::Director& director = pond::Director::getInstance();
    pond::Scene* scene = director.getRunningScene();
    if (gNotice == Notice::None || scene == nullptr) return;
    if (gNotice == Notice::Due) {
        showNotice(*scene, kShownSeconds);
        gNotice = Notice::Shown;
        gShownAt = director.getTotalTime();
        return;
    }
    const double left = kShownSeconds - (director.getTotalTime() - gShownAt);
    if (pond::Node* band = scene->getChildByName(kNoticeName))
        placeNotice(*scene, *band);
    else if (left > kFadeSeconds)
        showNotice(*scene, static_cast<float>(left));
}

} // namespace

void WatchSaving() {
    gNotice = Notice::None;
    pond::SettingsStore::getInstance().setSavingListener([](bool failing) {
        if (failing && gNotice == Notice::None) gNotice = Notice::Due;
    });
    static const int kOwner = 0; // the schedule's key holder, for the life of the process
    pond::Director::getInstance().getScheduler().schedule(
        everyFrame, &kOwner, 0.f, pond::Scheduler::kRepeatForever, 0.f, kRetryKey);
}

} // namespace app
