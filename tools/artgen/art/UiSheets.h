#pragma once

#include "UiKit.h"

#include <string>

namespace artgen::uisheets {

// A bar track `w` x `h` named `bg` and its fill named `fillName`, which is the track's inside
// (6 px smaller on every side) so it can be laid over the track.
std::vector<Frame> bar(const std::string& bg, const std::string& fillName, int w, int h, Rgb c);

SheetArt mainMenu();
SheetArt resultsDialog();
SheetArt popupPause();
SheetArt timerBar();

} // namespace artgen::uisheets
