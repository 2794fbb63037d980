#pragma once

#include "base/Delegate.h"

#include <pond/ui/Button.h>

#include <functional>
#include <string>
#include <vector>

namespace ui {

// The game's button: images from sprite frames, one notification per touch phase and for the
// click, a forced click on a hard press (pressure screens), and a pulsing glow while it has the
// key focus.
class Button : public pond::ui::Button {
    friend pond::Creator;

public:
    using TouchEventListener = std::function<void(pond::Ref* sender, TouchEventType type)>;

    static constexpr int kSelectionActionTag = 100; // the pulse and the settle after it
    static constexpr const char* kGlowFrame = "tv_button_glow.png";
    static constexpr const char* kRoundGlowFrame = "tv_button_glow_round.png"; // square buttons
    static constexpr const char* kGlowName = "glow";

    static Button* create();

    // Frame names from the sprite-frame cache: the document properties "normalImage",
    // "pressedImage" and "disabledImage".
    void setNormalImage(const std::string& frameName) { loadTextureNormal(frameName); }
    void setPressedImage(const std::string& frameName) { loadTexturePressed(frameName); }
    void setDisabledImage(const std::string& frameName) { loadTextureDisabled(frameName); }

    // Focus for remote controls and keys: pulses between scale 1.0 and 1.06 under a glow.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    // Installed as the widget's callbacks; they fan each event out to the delegates below.
    void notifyTouchEvent(pond::Ref* sender, TouchEventType type);
    void notifyClickedEvent(pond::Ref* sender);

    Delegate<Button*> touchBegan; // a touch started on the button
    Delegate<Button*> touchEnded; // released inside the button
    Delegate<Button*> touchMoved;
    Delegate<Button*> touchCancelled; // released outside, or interrupted
    Delegate<Button*> clicked;        // released inside while highlighted
    Delegate<Button*> forcedClicked;  // a hard press, at most once per touch
    // Called after the delegates, in list order; an empty one throws std::bad_function_call.
    std::vector<TouchEventListener> touchEventListeners;

protected:
    Button() = default;
    bool init() override;
    bool onTouchBegan(pond::Touch* touch) override;
    void onTouchMoved(pond::Touch* touch) override;
    void onTouchEnded(pond::Touch* touch) override;

private:
    void select();
    void deselect();

    bool selected_ = false;
    bool forcedClick_ = false; // forcedClicked fired during the current touch
};

} // namespace ui
