#pragma once

#include <pond/scene/Component.h>

namespace ui {

// Makes the button it is attached to play the tap sound on every release inside it.
// On any other node it does nothing.
class ButtonTouchEffect : public pond::Component {
    friend pond::Creator;

public:
    static constexpr const char* kSound = "ui/tap";

    static ButtonTouchEffect* create();

    void onAdd() override;

protected:
    ButtonTouchEffect() = default;
};

} // namespace ui
