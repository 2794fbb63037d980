#pragma once

#include <pond/base/RefPtr.h>
#include <pond/scene/Component.h>
#include <pond/scene/EventDispatcher.h>

#include <functional>
#include <string>

namespace pond::ui {
class Slider;
}

namespace scenes {

// A development screen over a paused run: seven sliders that write the frog's physics values
// (gravity, speeds, accelerations, jump speeds) straight into game::GameplayConfig's statics, so
// the next frame already uses them. Nothing is saved. "ok" (or Enter, or Back) reports that the
// screen is done; the opener takes it away. It covers the run's fitted interface, its sliders
// and button on the panel in the middle.
class GameplaySettingsController : public pond::Component {
    friend pond::Creator;

public:
    using FinishedCallback = std::function<void(GameplaySettingsController* screen)>;

    static constexpr const char* kDocument = "gameplay_settings.json";

    // Null when the document cannot be built. Add getOwner() to the opener's scene.
    static GameplaySettingsController* create();

    // ((value - minimum) / (maximum - minimum)) x 100, within 0..100, truncated.
    static int getPercentValue(float value, float minimum, float maximum);
    // minimum + (maximum - minimum) x percent / 100.
    static float getValueFromPercent(float percent, float minimum, float maximum);
    // The slider's first label shows "name: value" with six decimals.
    static void setBarDisplayValue(pond::ui::Slider* slider, const std::string& name, float value);

    void setFinishedCallback(FinishedCallback callback) { finished_ = std::move(callback); }

    void onAdd() override {}
    void onEnter() override;
    void onExit() override;

protected:
    GameplaySettingsController() = default;
    bool init() override;

private:
    void finish();

    FinishedCallback finished_;
    pond::RefPtr<pond::EventListenerKeyboard> keyListener_;
};

} // namespace scenes
