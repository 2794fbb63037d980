#pragma once

#include "ui/Dialog.h"

#include <functional>
#include <string>

namespace pond {
class Label;
namespace ui {
class ScrollView;
}
} // namespace pond

namespace ui {

class Button;

// The credits: the localised credits text with the game's version and build, in a scroll view
// that starts scrolling down by itself after a moment. Closed by its close button or Back.
class CreditsDialog : public Dialog {
    friend pond::Creator;

public:
    using CloseCallback = std::function<void(CreditsDialog* dialog)>;

    static constexpr const char* kDocument = "credits_dialog.json";
    static constexpr float kScrollDelaySeconds = 2.f;
    static constexpr float kScrollSeconds = 20.f;

    // Null when the document cannot be built. Show it with Dialog::show.
    static CreditsDialog* create();

    // The version a player reads in the credits: the version name ("1.4").
    static std::string VersionText(const std::string& versionName);

    void setCloseCallback(CloseCallback callback) { closeCallback_ = std::move(callback); }
    // Tells the opener and takes the dialog away; later calls do nothing.
    void close();
    void onCloseButtonClicked(Button* button);

    void onEnter() override;
    void onKeyPressed(pond::KeyCode key, pond::Event* event) override;
    void onKeyReleased(pond::KeyCode key, pond::Event* event) override;

protected:
    CreditsDialog() = default;
    bool init() override;

private:
    void fillText(pond::Label* text);
    void startScrolling();

    CloseCallback closeCallback_;
    pond::Node* window_ = nullptr;
    pond::ui::ScrollView* scroll_ = nullptr;
};

} // namespace ui
