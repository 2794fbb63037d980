#pragma once

#include "ui/Dialog.h"

#include <pond/base/Geometry.h>

#include <functional>
#include <string>

namespace pond {
class Label;
class Sprite;
namespace ui {
class Scale9Sprite;
}
} // namespace pond

namespace ui {

class Button;

// The game's general message box: an optional header, a text, an optional frog picture, an OK
// button with a caption and an optional close button, on a panel that grows to fit the text.
class SimpleMessageDialog : public Dialog {
    friend pond::Creator;

public:
    enum class Icon { NoIcon = 0, HappyFrog = 1, SadFrog = 2, ShopInfo = 3 };
    enum class Result { Close = 0, Ok = 1 };
    using ResultCallback = std::function<void(SimpleMessageDialog* dialog, Result result)>;

    static constexpr const char* kDocument = "simple_messagebox.json";

    // Null when the document cannot be built. Show it with Dialog::show.
    static SimpleMessageDialog* create(const std::string& header, const std::string& text,
                                       const std::string& caption, Icon icon, bool hideClose);

    // Lays the box out: an empty header gives the plain panel without a header label.
    bool initMessageBox(const std::string& header, const std::string& text,
                        const std::string& caption, Icon icon, bool hideClose);

    // A second answer beside the OK button, on its right: it closes with Close, as Back does.
    void addCancelButton(const std::string& caption);

    void setResultCallback(ResultCallback callback) { resultCallback_ = std::move(callback); }
    // The box shrinks away; the result is reported when it is gone, 0.2 s later.
    void close(Result result);
    void finalize(Result result);

    void onEnter() override;
    void onKeyPressed(pond::KeyCode key, pond::Event* event) override;
    void onKeyReleased(pond::KeyCode key, pond::Event* event) override;

protected:
    SimpleMessageDialog() = default;
    bool init(const std::string& header, const std::string& text, const std::string& caption,
              Icon icon, bool hideClose) {
        return initMessageBox(header, text, caption, icon, hideClose);
    }

private:
    struct Parts;
    bool findParts(pond::Node* root, Parts& parts);
    float layOutButton(Button* ok, pond::Label* caption, const std::string& text) const;
    float layOutIcon(pond::Sprite* picture, Icon icon, const pond::Vec2& at) const;

    ResultCallback resultCallback_;
    pond::ui::Scale9Sprite* window_ = nullptr; // the root's child "window"
};

} // namespace ui
