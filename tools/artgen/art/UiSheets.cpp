/*
 * Collects the user interface's pictures into named sheets, each a name with a list of frames
 * painted through cairo callbacks. The first sheet is pieced together here: sliced windows and
 * buttons, icons and controls are drawn by local helpers and joined with frame lists from other
 * drawing functions. The remaining sheets come ready made, apart from the tutorial frames, which
 * only get their sheet name here. The bar helper is shared through the header, so a track and its
 * fill keep matching sizes.
 */
#include "UiKit.h"

#include "Emblems.h"
#include "UiSheets.h"

#include <string>

namespace artgen {

namespace {

using namespace ui;
using uikit::kLine;

// Takes the source by value: a temporary's frames are moved along without copying their pixels,
// while a named list passed in would be copied and stay intact.
void append(std::vector<Frame>& to, std::vector<Frame> from) {
    for (Frame& f : from) to.push_back(std::move(f));
}

const char* stateName(ButtonState s) {
    return s == ButtonState::Normal ? "normal" : (s == ButtonState::Pressed ? "press" : "disabled");
}

constexpr ButtonState kStates[] = {ButtonState::Normal, ButtonState::Pressed, ButtonState::Disabled};

// Nine-slice pieces: corners 40 (windows) or 30 (buttons), flat between them.
std::vector<Frame> slicedPieces() {
    std::vector<Frame> f;
    f.push_back(makeFrame("window_general.png", 120, 120, [](cairo_t* cr) {
        uikit::panel(cr, 3, 3, 114, 114, 30, kBlue);
    }));
    f.push_back(makeFrame("window_header.png", 240, 84, [](cairo_t* cr) {
        uikit::ribbon(cr, 4, 8, 232, 70, 56, kRed);
    }));
    const std::pair<const char*, Rgb> colours[] = {{"green", kGreen}, {"blue", kBlue}, {"red", kRed}};
    // Three colours by three states give nine frames, from button_green_normal.png to
    // button_red_disabled.png. The painter holds references to the loop variables, so it has to
    // run before makeFrame returns.
    for (const auto& [name, c] : colours)
        for (const ButtonState s : kStates)
            f.push_back(makeFrame(std::string("button_") + name + "_" + stateName(s) + ".png", 120, 80,
                                  [&](cairo_t* cr) { uikit::button(cr, 3, 3, 114, 74, 24, c, s); }));
    for (const ButtonState s : kStates)
        f.push_back(makeFrame(std::string("button_round_") + stateName(s) + ".png", 100, 100,
                              [&](cairo_t* cr) { uikit::roundButton(cr, 50, 48, 43, kOrange, s); }));
    return f;
}

std::vector<Frame> icons() {
    std::vector<Frame> f;
    // Each name serves twice, in the file name and as the key that tells uikit::icon what to draw.
    for (const char* name : {"coin", "frog", "clock", "sound_on", "sound_off", "music_on", "music_off",
                             "language", "home", "restart", "close", "pause", "help", "play", "video",
                             "settings", "credits", "shop", "calendar"})
        f.push_back(makeFrame(std::string("icon_") + name + ".png", 64, 64,
                              [&](cairo_t* cr) { uikit::icon(cr, name, 32, 31, 60); }));
    return f;
}

std::vector<Frame> controls() {
    std::vector<Frame> f = uisheets::bar("loadingbar_bg.png", "loadingbar_fill.png", 400, 40, kGreen);
    f.push_back(makeFrame("slider_track.png", 300, 24, [](cairo_t* cr) { uikit::barTrack(cr, 3, 3, 294, 18); }));
    // Unlike the loading bar's fill, this one has the track's full frame size and the same
    // rectangle, so the two line up at the same origin.
    f.push_back(makeFrame("slider_progress.png", 300, 24, [](cairo_t* cr) { uikit::barFill(cr, 3, 3, 294, 18, kYellow); }));
    f.push_back(makeFrame("slider_thumb.png", 48, 48, [](cairo_t* cr) { uikit::roundButton(cr, 24, 22, 18, kWhite, ButtonState::Normal); }));
    // The panel's cream, opaque at the top and gone at the bottom, as wide as a 700 wide window's
    // inside: the credits fade out under it.
    f.push_back(makeFrame("panel_fade.png", 666, 30, [](cairo_t* cr) {
        // Both stops carry the same colour and only alpha falls, so the fade does not darken on
        // its way out. The source holds its own reference to the pattern; ours is dropped after
        // painting.
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 30);
        cairo_pattern_add_color_stop_rgba(fade, 0, kPanel.r, kPanel.g, kPanel.b, 1);
        cairo_pattern_add_color_stop_rgba(fade, 1, kPanel.r, kPanel.g, kPanel.b, 0);
        cairo_set_source(cr, fade);
        cairo_paint(cr);
        cairo_pattern_destroy(fade);
    }));
    f.push_back(makeFrame("dim_pixel.png", 8, 8, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }));
    return f;
}

SheetArt ui0() {
    SheetArt s{"ui0", slicedPieces()};
    append(s.frames, icons());
    append(s.frames, drawUiPictures());
    append(s.frames, drawPerkPieces());
    append(s.frames, controls());
    append(s.frames, drawFlags());
    return s;
}

} // namespace

namespace uisheets {
// Bars: each fill is the track's inside (inset 6 px), so it can be laid over the track.
std::vector<Frame> bar(const std::string& bg, const std::string& fillName, int w, int h, Rgb c) {
    std::vector<Frame> f;
    // For 400 x 40 the track is 394 x 34 at 3, 3 and the fill's frame is 388 x 28, its shape 385 x
    // 25. Both sides must exceed 15 px to leave the fill a size.
    f.push_back(makeFrame(bg, w, h, [&](cairo_t* cr) { uikit::barTrack(cr, 3, 3, w - 6, h - 6); }));
    f.push_back(makeFrame(fillName, w - 12, h - 12, [&](cairo_t* cr) { uikit::barFill(cr, 1.5, 1.5, w - 15, h - 15, c); }));
    return f;
}

} // namespace uisheets

std::vector<SheetArt> drawUiSheets() {
    std::vector<SheetArt> sheets;
    sheets.push_back(ui0());
    sheets.push_back(uisheets::mainMenu());
    sheets.push_back(uisheets::resultsDialog());
    sheets.push_back(uisheets::popupPause());
    sheets.push_back(uisheets::timerBar());
    sheets.push_back(SheetArt{"tutorial", drawTutorial()});
    return sheets;
}

} // namespace artgen
