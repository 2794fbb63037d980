#include "ui/ButtonTouchEffect.h"

#include "sound/SoundPlayer.h"
#include "ui/Button.h"

#include <pond/base/Create.h>

namespace ui {

ButtonTouchEffect* ButtonTouchEffect::create() {
    return pond::create<ButtonTouchEffect>();
}

void ButtonTouchEffect::onAdd() {
    // The listener needs nothing of this component, so it may outlive it with the button.
    if (auto* button = dynamic_cast<Button*>(getOwner()))
        button->touchEnded += [](Button*) { SoundPlayer::play(kSound); };
}

} // namespace ui
