/*
 * Keeps no index of the focus: the selected button is found afresh from the buttons' own state on
 * each move or press. Keys enter through handleKey, and a press goes straight to the button's
 * delegates.
 */
#include "ui/ButtonFocus.h"

#include "sound/SoundPlayer.h"
#include "ui/Button.h"

namespace ui {

int ButtonFocus::selectedIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isSelected()) return static_cast<int>(i);
    return -1;
}

void ButtonFocus::move(int step) {
    // Sounds even when the list is empty and nothing can move.
    SoundPlayer::play("ui/tap2");
    if (buttons_.empty()) return;
    const int count = static_cast<int>(buttons_.size());
    const int current = selectedIndex();
    if (current < 0) {
        buttons_.front()->setSelected(true);
        return;
    }
    buttons_[current]->setSelected(false);
    // Adding the count keeps the sum from going negative: with three buttons, stepping back from 0
    // gives (0 - 1 + 3) % 3 = 2.
    buttons_[(current + step + count) % count]->setSelected(true);
}

void ButtonFocus::pressSelected() const {
    const int current = selectedIndex();
    if (current < 0) return;
    Button* const button = buttons_[current];
    button->touchEnded(button); // a release inside the button, then its click
    button->clicked(button);
}

bool ButtonFocus::handleKey(pond::KeyCode key) {
    switch (key) {
    case pond::KeyCode::Up:
    case pond::KeyCode::Left:
        selectPrev();
        return true;
    case pond::KeyCode::Down:
    case pond::KeyCode::Right:
        selectNext();
        return true;
    case pond::KeyCode::Enter:
        pressSelected();
        return true;
    default:
        return false;
    }
}

} // namespace ui
