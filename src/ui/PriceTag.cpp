/*
 * Puts a price on a label and shows or hides its coin; only the free case centres the label in its
 * parent, and a later price leaves it there.
 */
#include "ui/PriceTag.h"

#include "l10n/LocalizationManager.h"

#include <pond/render/Label.h>

#include <fmt/format.h>

namespace ui {

void ShowPrice(pond::Label* text, pond::Node* coin, std::optional<int> price) {
    if (coin) coin->setVisible(price.has_value());
    if (text == nullptr) return;
    if (price) {
        text->setString(fmt::format("{0}", *price));
        return;
    }
    text->setString(l10n::tr("free"));
    text->setNormalizedPosition({0.5f, 0.5f});
    text->setAnchorPoint({0.5f, 0.5f});
    text->setHorizontalAlignment(pond::TextHAlignment::Center);
}

} // namespace ui
