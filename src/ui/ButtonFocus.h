#pragma once

#include <pond/scene/Touch.h>

#include <vector>

namespace ui {

class Button;

// Key focus over an ordered list of buttons, as the dialogs use it: the arrows move the selected
// state with wrap-around (the first move either way lands on the first button) with the
// "ui/tap2" sound, and Enter presses the selected button as a touch would (its release, then its
// click).
class ButtonFocus {
public:
    void add(Button* button) { buttons_.push_back(button); }
    const std::vector<Button*>& getButtons() const { return buttons_; }

    void selectNext() { move(1); }
    void selectPrev() { move(-1); }
    void pressSelected() const;
    int selectedIndex() const; // -1 when nothing is selected
    void clear() { buttons_.clear(); }
    // Up or Left, Down or Right, and Enter move or press the focus; true when the key was one
    // of them.
    bool handleKey(pond::KeyCode key);

private:
    void move(int step);

    std::vector<Button*> buttons_; // not owned: children of the dialog's tree
};

} // namespace ui
