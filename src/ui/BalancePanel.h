#pragma once

#include <functional>

namespace pond {
class Label;
}

namespace ui {

// A label that shows the player's frogbucks balance and follows every profile write while it
// watches: the dialogs that show a balance (revive, shop) start it when they enter the scene
// and stop it when they leave.
class BalancePanel {
public:
    BalancePanel() = default;
    BalancePanel(const BalancePanel&) = delete;
    BalancePanel& operator=(const BalancePanel&) = delete;
    ~BalancePanel() { stop(); }

    void setLabel(pond::Label* label) { label_ = label; }
    // Also called after every profile write while watching (what the new balance allows).
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
    void start(); // shows the balance now and after every profile write
    void stop();
    void update() const;

private:
    pond::Label* label_ = nullptr; // not owned: part of the dialog's tree
    std::function<void()> onChange_;
    int subscription_ = 0;
};

} // namespace ui
