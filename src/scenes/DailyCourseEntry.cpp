/*
 * Joins the day's course to the main menu: attach looks up the button and its two labels and wires
 * the click, and refresh fills the labels from the stored record. attach has to come first,
 * because refresh works on the pointers it sets, and button_ doubles as the mark that attaching
 * succeeded.
 */
#include "scenes/DailyCourseEntry.h"

#include "game/DailyRecords.h"
#include "game/RunKind.h"
#include "l10n/LocalizationManager.h"
#include "l10n/NamedFormat.h"
#include "ui/Button.h"
#include "base/TreeUtils.h"

#include <pond/base/Log.h>
#include <pond/render/Label.h>

namespace scenes {

bool DailyCourseEntry::attach(pond::Node* root, std::function<void()> play) {
    button_ = treeutils::Node::Find<ui::Button>(root, kButton);
    title_ = treeutils::Node::Find<pond::Label>(root, "lbl_daily");
    record_ = treeutils::Node::Find<pond::Label>(root, "lbl_daily_record");
    if (button_ == nullptr || title_ == nullptr || record_ == nullptr) {
        pond::logWarning("the main menu lacks the day's course button \"daily\" with its labels "
                         "\"lbl_daily\" and \"lbl_daily_record\"; no day's course");
        for (pond::Node* part : {static_cast<pond::Node*>(button_), static_cast<pond::Node*>(title_),
                                 static_cast<pond::Node*>(record_)})
            if (part != nullptr) part->setVisible(false);
        // Clearing the button is enough: refresh tests it alone, so after a failed attach it
        // returns before it can touch a label that may be null.
        button_ = nullptr;
        return false;
    }
    button_->touchEnded += [play = std::move(play)](ui::Button*) { play(); };
    refresh();
    return true;
}

void DailyCourseEntry::refresh() const {
    if (button_ == nullptr) return;
    // Read again on each call, so a refresh after a change of day, assist mode or record shows the
    // matching numbers.
    const game::DailyRecord record = game::ReadDailyRecord(
        pond::SettingsStore::getInstance(), game::Today(), game::IsAssistModeOn());
    const std::string font = l10n::res("fonts.default");
    const std::string text = l10n::FormatNamed(l10n::tr("daily_record"), "score", record.best,
                                               "tries", record.tries);
    treeutils::Label::ReloadTTF(title_, l10n::tr("daily_course"), font);
    treeutils::Label::ReloadTTF(record_, text, font);
}

} // namespace scenes
