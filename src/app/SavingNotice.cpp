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

namespace app {

namespace {

constexpr float kShownSeconds = 4.f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kFontSize = 22.f;
constexpr float kTopMargin = 60.f; // below the counters along the top
constexpr int kAboveEverything = 10000;
constexpr char kRetryKey[] = "settings_store_retry";
constexpr char kNoticeName[] = "saving_notice";

enum class Notice { None, Due, Shown };
Notice gNotice = Notice::None;
double gShownAt = 0.0; // game time

// The notice for `seconds` more on `scene`.
void showNotice(pond::Scene& scene, float seconds) {
    const pond::Size window = pond::Director::getInstance().getWinSize();
    pond::Label* line = pond::Label::createWithTTF(
        l10n::WithLatinFace({l10n::res("fonts.default"), kFontSize}),
        l10n::tr("progress_not_saved"), pond::TextHAlignment::Center);
    line->setDimensions(window.width * 0.8f, 0.f);
    line->setTextColor({255, 255, 255, 255});
    line->enableOutline({0, 0, 0, 255}, 2);
    line->setAnchorPoint({0.5f, 1.f});
    line->setPosition({window.width * 0.5f, window.height - kTopMargin});
    line->setName(kNoticeName);
    scene.addChild(line, kAboveEverything);
    line->runAction(pond::Sequence::create({pond::DelayTime::create(seconds),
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
    if (left > kFadeSeconds && scene->getChildByName(kNoticeName) == nullptr)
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
