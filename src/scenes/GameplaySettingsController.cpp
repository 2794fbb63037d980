/*
 * Builds the tuning screen from its document and ties each slider to a float in GameplayConfig.
 * init wires the sliders and the "ok" button and fails when the document or one of them is
 * missing; from then on a moved slider writes its value directly. onEnter installs a key listener
 * and onExit takes it down again. The button and the keys both end in finish, which calls the
 * opener's callback.
 */
#include "scenes/GameplaySettingsController.h"

#include "base/TreeUtils.h"
#include "game/GameplayConfig.h"
#include "ui/Button.h"
#include "ui/DocumentClasses.h"
#include "ui/ScreenFit.h"

#include <pond/base/Create.h>
#include <pond/base/Log.h>
#include <pond/render/Label.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>
#include <pond/ui/Slider.h>

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {

using game::GameplayConfig;

constexpr const char* kSheets[] = {"popup_pause.plist", "timer_bar.plist", "ui0.plist"};

pond::EventDispatcher& dispatcher() {
    return pond::Director::getInstance().getEventDispatcher();
}

// One slider: its node, its label, its range and the static it writes. Gravity is shown and
// edited as a positive magnitude, so its slider stands for minus the static.
struct Tuning {
    const char* node;
    const char* label;
    float minimum;
    float maximum;
    float* value;
    float sign;
};

// Ranges are in the units shown, before the sign is applied: gravity's 0 to 10 on the slider is 0
// to -10 in the static.
const Tuning kTunings[] = {
    {"gravity", "Gravity", 0.f, 10.f, &GameplayConfig::Gravity, -1.f},
    {"baseSpeed", "Base Speed", 0.01f, 2.f, &GameplayConfig::BaseSpeed, 1.f},
    {"acceleration", "Acceleration", 0.1f, 10.f, &GameplayConfig::Acceleration, 1.f},
    {"difficultyAcceleration", "Difficulty Acceleration", 0.0001f, 0.01f,
     &GameplayConfig::DifficultyAcceleration, 1.f},
    {"firstJumpSpeed", "First Jump Speed", 0.2f, 2.5f, &GameplayConfig::FirstJumpSpeed, 1.f},
    {"secondJumpSpeed", "Second Jump Speed", 0.2f, 2.5f, &GameplayConfig::SecondJumpSpeed, 1.f},
    {"thirdJumpSpeed", "Third Jump Speed", 0.2f, 2.5f, &GameplayConfig::ThirdJumpSpeed, 1.f},
};

// Shows the static on its slider and lets the slider write it.
bool ConnectSlider(pond::Node* root, const Tuning& tuning) {
    using Screen = GameplaySettingsController;
    auto* slider = treeutils::Node::Find<pond::ui::Slider>(root, tuning.node);
    if (slider == nullptr) {
        pond::logWarning(std::string(Screen::kDocument) + " lacks the slider \"" + tuning.node +
                         "\"");
        return false;
    }
    // The sign is 1 or -1, so the same factor converts both ways: a static gravity of -2.5 is
    // shown as 2.5, sits at 25 percent of 0..10, and 25 percent read back writes -2.5 again.
    const float shown = tuning.sign * *tuning.value;
    slider->setPercent(
        static_cast<float>(Screen::getPercentValue(shown, tuning.minimum, tuning.maximum)));
    Screen::setBarDisplayValue(slider, tuning.label, shown);
    // Added after the opening setPercent, so that call cannot write its truncated percentage back.
    // A base speed of 1.0 opens at 49 percent, which would read back as about 0.985; the static
    // keeps 1.0 until the slider is moved.
    slider->addEventListener([slider, tuning](pond::Ref*, pond::ui::Slider::EventType type) {
        if (type != pond::ui::Slider::EventType::OnPercentageChanged) return;
        const float value =
            Screen::getValueFromPercent(slider->getPercent(), tuning.minimum, tuning.maximum);
        Screen::setBarDisplayValue(slider, tuning.label, value);
        *tuning.value = tuning.sign * value;
    });
    return true;
}

} // namespace

GameplaySettingsController* GameplaySettingsController::create() {
    return pond::create<GameplaySettingsController>();
}

int GameplaySettingsController::getPercentValue(float value, float minimum, float maximum) {
    const float percent = (value - minimum) / (maximum - minimum) * 100.f;
    // Written as a negation to catch NaN as well: the value 2 in a range 2..2 gives 0/0, for which
    // "percent > 0" is false. Converting NaN to int would be undefined.
    if (!(percent > 0.f)) return 0; // also a range of no width
    return static_cast<int>(std::min(percent, 100.f));
}

float GameplaySettingsController::getValueFromPercent(float percent, float minimum, float maximum) {
    return minimum + (maximum - minimum) * (percent / 100.f);
}

void GameplaySettingsController::setBarDisplayValue(pond::ui::Slider* slider,
                                                    const std::string& name, float value) {
    if (auto* label = treeutils::Node::Find<pond::Label>(slider))
        label->setString(fmt::sprintf("%s: %f", name, value));
}

bool GameplaySettingsController::init() {
    if (!Component::init()) return false;
    for (const char* sheet : kSheets)
        pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    pond::Node* root = ui::LoadDocument(kDocument);
    if (root == nullptr) return false;
    root->setContentSize(ui::FittedWindowSize()); // it is shown on the run's fitted interface
    for (const Tuning& tuning : kTunings)
        if (!ConnectSlider(root, tuning)) return false;
    auto* ok = treeutils::Node::Find<ui::Button>(root, "ok");
    if (ok == nullptr) {
        pond::logWarning(std::string(kDocument) + " lacks its \"ok\" button");
        return false;
    }
    ok->touchEnded += [this](ui::Button*) { finish(); };
    // Attached last, when every slider and the button are wired, so an incomplete screen never
    // becomes a component of its root.
    return root->addComponent(this);
}

void GameplaySettingsController::onEnter() {
    Component::onEnter();
    // A listener already held is still registered; a second one would answer the same keys again.
    if (keyListener_) return;
    // The run behind hears no keys while the screen is up; Enter and Back are "ok".
    keyListener_ = pond::EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](pond::KeyCode key, pond::Event* event) {
        event->stopPropagation();
        if (key == pond::KeyCode::Enter) finish();
    };
    keyListener_->onKeyReleased = [this](pond::KeyCode key, pond::Event* event) {
        event->stopPropagation();
        // Back answers on release because the run pauses on its release too. If the press closed
        // this screen, the listener would be gone by the release, and the run would take that as a
        // request to pause.
        if (key == pond::KeyCode::Back) finish();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(keyListener_.get(), getOwner());
}

void GameplaySettingsController::onExit() {
    if (keyListener_) dispatcher().removeEventListener(keyListener_.get());
    // Dropping the reference lets a later onEnter build and register a new listener.
    keyListener_.reset();
    Component::onExit();
}

void GameplaySettingsController::finish() {
    const pond::RefPtr<GameplaySettingsController> keep(this); // the opener takes the screen away
    if (finished_) finished_(this);
}

} // namespace scenes
