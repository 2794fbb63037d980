#pragma once

#include <pond/scene/Component.h>
#include <pond/ui/Widget.h>

namespace pond {
class Node;
}

namespace ui {

class Button;

// Sits on a perk button of the run's panel and plays its looks: the picture shrinks when the
// player lets go of it, settles back when the perk is declined, and bounces with sparkles and a
// highlight when the perk is taken, after which the button's clicks open nothing any more.
class PerkButtonController : public pond::Component {
    friend pond::Creator;

public:
    static constexpr const char* kName = "PerkButtonController";

    static PerkButtonController* create();

    void onEnter() override;
    void onClicked(pond::Ref* sender, pond::ui::Widget::TouchEventType event);

    void cancel();
    void bought();
    void animatePerkSelected();
    void animatePerkBuyCancel();
    void animatePerkBought();

    bool isBought() const { return bought_; }

protected:
    PerkButtonController() = default;
    bool init() override;

private:
    Button* button_ = nullptr;
    pond::Node* image_ = nullptr;
    pond::Node* highlight_ = nullptr;
    bool bought_ = false;
};

} // namespace ui
