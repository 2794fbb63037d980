/*
 * Prints the stored frogbucks number into a label and, between start and stop, prints it again
 * after each profile notification.
 */
#include "ui/BalancePanel.h"

#include "game/Profile.h"

#include <pond/render/Label.h>

#include <fmt/format.h>

namespace ui {

void BalancePanel::start() {
    update();
    // Zero marks no subscription, so a second start refreshes the label without listening twice.
    if (subscription_ != 0) return;
    subscription_ = game::Profile::instance() += [this](const std::string&) {
        update();
        if (onChange_) onChange_();
    };
}

void BalancePanel::stop() {
    if (subscription_ == 0) return;
    game::Profile::instance() -= subscription_;
    subscription_ = 0;
}

void BalancePanel::update() const {
    if (label_ == nullptr) return;
    label_->setString(fmt::format(
        "{0}", game::Profile::instance().getValue<int>(game::Profile::FrogbucksKey, 0)));
}

} // namespace ui
