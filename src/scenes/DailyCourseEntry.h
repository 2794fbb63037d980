#pragma once

#include <functional>

namespace pond {
class Label;
class Node;
} // namespace pond

namespace ui {
class Button;
}

namespace scenes {

// The menu's way onto the day's course: its button, with the day's best and the number of
// tries beside it, in the current language and for the assist mode the player chose.
class DailyCourseEntry {
public:
    static constexpr const char* kButton = "daily";

    // Finds the button and its two labels under `root` and calls `play` on a click; false, with
    // one line on stderr, when the document lacks them.
    bool attach(pond::Node* root, std::function<void()> play);
    void refresh() const;
    ui::Button* getButton() const { return button_; }

private:
    ui::Button* button_ = nullptr;
    pond::Label* title_ = nullptr;
    pond::Label* record_ = nullptr;
};

} // namespace scenes
