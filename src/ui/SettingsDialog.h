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

// The menu's settings window: sound and music switches and the language, applied at once. It
// reports only how it was left, closed or closed to show the credits.
class SettingsDialog : public Dialog {
    friend pond::Creator;

public:
    enum class Result { Close = 0, Credits = 1 };
    using ResultCallback = std::function<void(SettingsDialog* dialog, Result result)>;

    static constexpr const char* kDocument = "settings_dialog.json";
    static constexpr const char* kSheet = "popup_pause.plist";

    // Null when the document cannot be built. Show it with Dialog::show.
    static SettingsDialog* create();

    void setResultCallback(ResultCallback callback) { resultCallback_ = std::move(callback); }
    // Reports `result` and takes the dialog away; later calls do nothing.
    void close(Result result);
    // Re-applies every text and the current language's font.
    void updateUi();

    // Key focus over "language", "music", "sound" and "credits", wrapping at both ends.
    void selectNext() { focus_.selectNext(); }
    void selectPrev() { focus_.selectPrev(); }
    void pressSelected() { focus_.pressSelected(); }

    void onEnter() override;
    void onKeyPressed(pond::KeyCode key, pond::Event* event) override;
    void onKeyReleased(pond::KeyCode key, pond::Event* event) override;

protected:
    SettingsDialog() = default;
    bool init() override;

private:
    bool findLabels(pond::Node* root);
    bool connectButtons(pond::Node* root);
    void onLanguageButtonClicked();
    void onMusicButtonClicked();
    void onSoundButtonClicked();

    ResultCallback resultCallback_;
    pond::Node* window_ = nullptr;
    pond::Label* languageLabel_ = nullptr;
    pond::Label* soundLabel_ = nullptr;
    pond::Label* musicLabel_ = nullptr;
    pond::Label* creditsLabel_ = nullptr;
    pond::Label* headerLabel_ = nullptr;
    ButtonFocus focus_;
};

} // namespace ui
