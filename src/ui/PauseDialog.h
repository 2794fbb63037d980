#pragma once

#include "ui/ButtonFocus.h"
#include "ui/Dialog.h"

#include <functional>
#include <vector>

namespace pond {
class Label;
}

namespace ui {

class Button;

// The window over a paused run: sound and music switches, the tutorial as help, restart, home
// and resume. It reports the player's choice and leaves acting on it to the run.
class PauseDialog : public Dialog {
    friend pond::Creator;

public:
    enum class Result { Exit = 0, Close = 1, Restart = 2 };
    using ResultCallback = std::function<void(PauseDialog* dialog, Result result)>;

    static constexpr const char* kDocument = "pause_dialog.json";
    static constexpr const char* kSheet = "popup_pause.plist";

    // Null when the document cannot be built. Show it with Dialog::show.
    static PauseDialog* create();

    void setResultCallback(ResultCallback callback) { resultCallback_ = std::move(callback); }
    // Reports `result` and takes the dialog away; later calls do nothing.
    void close(Result result);
    void updateSoundButtons();

    // Key focus over "music", "sound", "help", "restart" and "exit", wrapping at both ends.
    void selectNext() { focus_.selectNext(); }
    void selectPrev() { focus_.selectPrev(); }
    void pressSelected() { focus_.pressSelected(); }

    void onEnter() override;
    void onKeyPressed(pond::KeyCode key, pond::Event* event) override;
    void onKeyReleased(pond::KeyCode key, pond::Event* event) override;

protected:
    PauseDialog() = default;
    bool init() override;

private:
    bool connectButtons(pond::Node* root);
    void onMusicButtonClicked();
    void onSoundButtonClicked();
    // Shows the tutorial over the dialog with the window hidden; the window comes back after.
    void onHelpButtonClicked();

    ResultCallback resultCallback_;
    pond::Node* window_ = nullptr;
    pond::Label* soundLabel_ = nullptr;
    pond::Label* musicLabel_ = nullptr;
    ButtonFocus focus_;
};

} // namespace ui
