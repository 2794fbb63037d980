/*
 * Makes the loose interface pictures: perks, message frogs, the shop chest, focus glows and record
 * buttons. Each helper hands makeFrame a file name, a pixel size and a callback that paints from
 * back to front, so the order of calls inside a callback decides what covers what. Perk painters
 * work on a fixed 110-unit square and are scaled by perkPicture, while the others draw directly in
 * the picture's pixels. drawUiPictures runs them all and returns the frames in a fixed order.
 */
#include "UiKit.h"

#include "Emblems.h"
#include "Frog.h"

#include <cmath>

namespace artgen {

namespace {

using namespace ui;

// One value c serves as both x and y, so the badge sits on the picture's diagonal. With c = 55 and
// r = 50 the outline reaches from 3 to 107 and the shadow down to 108, which just fits the 110
// units.
void badge(cairo_t* cr, double c, double r, Rgb color) {
    pathCircle(cr, c, c + 3, r);
    fill(cr, kOutline.withAlpha(0.35));
    pathCircle(cr, c, c, r);
    fillRadial(cr, c - r * 0.3, c - r * 0.4, r * 1.5, lighten(color, 0.45), darken(color, 0.1), true);
    stroke(cr, kOutline, uikit::kLine);
    pathCircle(cr, c, c, r - 7);
    stroke(cr, Rgb{1, 1, 1, 0.45}, 3);
}

void drawPerkMagnet(cairo_t* cr) {
    badge(cr, 55, 50, kPurple);
    {   // the U magnet, turned
        // Limits the shift and the turn of 1 radian to the magnet; the coins after the block are
        // placed in badge coordinates again.
        Saved s(cr);
        cairo_translate(cr, 50, 56);
        cairo_rotate(cr, 1.0);
        cairo_new_path(cr);
        // With y pointing down, going from pi to 0 in the negative direction passes through the
        // bottom, so this is the outer bend of the U. The second arc returns along the inner bend
        // from right to left, which leaves legs 14 wide, from 10 to 24.
        cairo_arc_negative(cr, 0, 0, 24, kPi, 0);
        cairo_line_to(cr, 24, -22);
        cairo_line_to(cr, 10, -22);
        cairo_line_to(cr, 10, 0);
        cairo_arc(cr, 0, 0, 10, 0, kPi);
        cairo_line_to(cr, -10, -22);
        cairo_line_to(cr, -24, -22);
        cairo_close_path(cr);
        fillOutlinedV(cr, hex(0xff6b5e), hex(0xc8201a), -22, 24, kOutline, 3.5);
        for (const double x : {-17.0, 17.0}) {
            // The tips are centred on 17, the middle of a leg, and are as wide as the leg.
            cairo_rectangle(cr, x - 7, -30, 14, 10);
            fillOutlined(cr, hex(0xe8eef4), kOutline, 3);
        }
    }
    drawCoin(cr, 82, 30, 11);
    drawCoin(cr, 90, 56, 8);
    setColor(cr, Rgb{1, 1, 1, 0.8});
    cairo_set_line_width(cr, 3);
    lineTo2(cr, {64, 26}, {72, 28});
    lineTo2(cr, {74, 50}, {81, 53});
    cairo_stroke(cr);
}

void chevron(cairo_t* cr, double cx, double cy, double w) {
    strokeOutlined(cr, {{cx - w, cy + w * 0.6}, {cx, cy - w * 0.2}, {cx + w, cy + w * 0.6}}, 7, kWhite, kOutline, 3);
}

void drawPerkTripleJump(cairo_t* cr) {
    badge(cr, 55, 50, kGreen);
    // The legs come before the pad so that it covers their upper ends.
    strokeOutlined(cr, {{34, 80}, {28, 92}}, 5, hex(0x5a6270), kOutline, 2);
    strokeOutlined(cr, {{76, 80}, {82, 92}}, 5, hex(0x5a6270), kOutline, 2);
    pathEllipse(cr, 55, 78, 30, 8);
    fillOutlined(cr, kBlue, kOutline, 3.5);
    pathEllipse(cr, 55, 76, 20, 3.5);
    fill(cr, Rgb{1, 1, 1, 0.4});
    // Going up, the chevrons shrink: centres at y 58, 42 and 26, half widths 14, 12.5 and 11.
    for (int i = 0; i < 3; ++i) chevron(cr, 55, 58 - i * 16, 14 - i * 1.5);
}

void drawPerkClocks(cairo_t* cr) {
    badge(cr, 55, 50, kBlue);
    drawAlarmClock(cr, 50, 58, 32);
    pathCircle(cr, 82, 30, 13);
    fillOutlined(cr, kGreen, kOutline, 3);
    // The plus is two crossing strokes with no rim, because a rim on the second would cut across
    // the first.
    strokeOutlined(cr, {{76, 30}, {88, 30}}, 4, kWhite, kWhite, 0);
    strokeOutlined(cr, {{82, 24}, {82, 36}}, 4, kWhite, kWhite, 0);
}

// A perk's picture, drawn on 110 x 110 units at `scale` pixels a unit: the perk buttons show
// it at its own size, the dialogs at 1.3 times, from pictures drawn that large ("_big").
Frame perkPicture(const std::string& name, double scale, void (*draw)(cairo_t*)) {
    // Rounds to the nearest pixel, since a product such as 110 * 1.3 may land just under 143 and a
    // plain cast would then drop a pixel.
    const int size = static_cast<int>(std::lround(110 * scale));
    return makeFrame(name, size, size, [scale, draw](cairo_t* cr) {
        cairo_scale(cr, scale, scale);
        draw(cr);
    });
}

constexpr double kDialogPictureScale = 1.3;

void heart(cairo_t* cr, double x, double y, double r) {
    // Two mirrored curves run from the lower tip at y + r to the notch at y - r / 2 and back.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + r);
    cairo_curve_to(cr, x - r * 1.6, y - r * 0.2, x - r * 0.7, y - r * 1.4, x, y - r * 0.5);
    cairo_curve_to(cr, x + r * 0.7, y - r * 1.4, x + r * 1.6, y - r * 0.2, x, y + r);
    fillOutlined(cr, hex(0xff5c7a), kOutline, 2.5);
}

Frame messageFrog(bool happy) {
    // The callback refers to the parameter `happy` itself, so it has to run before this function
    // returns.
    return makeFrame(happy ? "frog_happy.png" : "frog_sad.png", 200, 200, [&](cairo_t* cr) {
        pathEllipse(cr, 100, 186, 70, 10);
        fill(cr, kOutline.withAlpha(0.2));
        {
            Saved s(cr);
            cairo_translate(cr, 96, 186);
            cairo_scale(cr, 1.5, 1.5);
            // Each branch changes just what its mood needs; fields it does not set keep the
            // defaults of FrogPose.
            FrogPose p;
            if (happy) {
                p.eyes = Eyes::Happy;
                p.mouth = Mouth::Grin;
                p.handsFixed = false;
                p.nearHand = {40, -58};
                p.farHand = {30, -64};
                p.sy = 1.03;
            } else {
                p.mouth = Mouth::Frown;
                p.blink = 0.4;
                p.look = {0.5, 3};
                p.rot = 0.08;
                p.sy = 0.94;
            }
            // The last argument is in units before scaling, as in the splash, which passes 4.0 /
            // scale: here 2.6 * 1.5 gives 3.9 pixels.
            drawFrog(cr, frogSkins()[0], p, 2.6);
            if (!happy) {
                // The tear is placed in the frog's own scaled units, so it lands at pixel (96 +
                // 39, 186 - 90) = (135, 96). Moving it out of this block would misplace it.
                pathEllipse(cr, 26, -60, 4, 6);
                fillOutlined(cr, hex(0x8fd8ff), hex(0x1f4a8a), 1.5);
            }
        }
        if (happy) {
            heart(cr, 40, 50, 12);
            heart(cr, 170, 40, 9);
            drawStarBadge(cr, 160, 88, 10, kYellow, kOutline);
        } else {
            cairo_new_path(cr);   // a little rain cloud of gloom
            pathCircle(cr, 150, 34, 16);
            pathCircle(cr, 170, 38, 13);
            pathCircle(cr, 132, 40, 12);
            fillOutlined(cr, hex(0xb8c4d6), kOutline, 3);
            for (const double x : {136.0, 152.0, 168.0}) strokeOutlined(cr, {{x, 58}, {x - 3, 66}}, 3, kBlue, kBlue, 0);
        }
    });
}

Frame shopChest() {
    return makeFrame("shop_picture.png", 260, 210, [](cairo_t* cr) {
        const Rgb wood = hex(0xb8692e), band = hex(0xffc62a);
        pathPolygon(cr, {{50, 96}, {60, 40}, {200, 40}, {210, 96}});   // open lid behind
        // Joins matter when the outline is stroked, so setting this after the path still rounds
        // the lid's corners. It also holds for later strokes in this picture unless they set their
        // own.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillOutlinedV(cr, darken(wood, 0.2), darken(wood, 0.45), 40, 96, kOutline, 4);
        // This back row follows an arch with centres between about y 86 and 99.5. With a radius of
        // 14 the coins reach y 100 or lower, so the chest's front, painted later from y 100, hides
        // their lower edges and they seem to lie inside.
        for (int i = 0; i < 9; ++i) drawCoin(cr, 70 + i * 15, 96 - 10 * std::sin(i * 0.4 + 0.3), 14, (i % 3) * 0.3);
        for (int i = 0; i < 6; ++i) drawCoin(cr, 86 + i * 18, 84 - 8 * std::sin(i * 0.6), 14, ((i + 1) % 3) * 0.3);
        pathRoundRect(cr, 40, 100, 180, 90, 12);
        fillOutlinedV(cr, lighten(wood, 0.15), darken(wood, 0.2), 100, 190, kOutline, 4);
        for (const double x : {62.0, 184.0}) {
            cairo_rectangle(cr, x, 100, 14, 90);
            fillOutlined(cr, band, kGoldOutline, 3);
        }
        pathRoundRect(cr, 114, 120, 32, 36, 6);
        fillOutlined(cr, band, kGoldOutline, 3);
        pathCircle(cr, 130, 134, 5);
        fill(cr, kGoldOutline);
        drawCoin(cr, 30, 180, 16, 0.2);
        drawCoin(cr, 230, 176, 15, 0.5);
        drawStarBadge(cr, 210, 40, 9, kWhite, kOutline);
        drawStarBadge(cr, 44, 52, 7, kWhite, kOutline);
    });
}

Frame glowRing() {
    return makeFrame("tv_button_glow.png", 160, 160, [](cairo_t* cr) {
        for (int i = 0; i < 14; ++i) {   // soft rounded frame, brightest on the edge line
            // Layer i covers d = 1.5 i pixels on both sides of the edge line, and its opacity
            // falls with i: layer 4 reaches 6 pixels at about 0.114. Points near the line lie in
            // more layers, so the light adds up there and fades outwards.
            const double d = i * 1.5;
            const double a = 0.16 * (1 - i / 14.0);
            pathRoundRect(cr, 12 - d, 12 - d, 136 + 2 * d, 136 + 2 * d, 30 + d);
            pathRoundRect(cr, 12 + d, 12 + d, 136 - 2 * d, 136 - 2 * d, std::max(4.0, 30 - d));
            // Even-odd filling leaves the inside of the smaller shape empty, so only the frame
            // between the two outlines is painted. At i = 0 they coincide and nothing is added.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fill(cr, hex(0xfff2a8, a));
        }
        pathRoundRect(cr, 12, 12, 136, 136, 30);
        stroke(cr, hex(0xffffff, 0.85), 3);
    });
}

// The focus glow of round buttons: the same soft light along a circle.
Frame glowCircle() {
    return makeFrame("tv_button_glow_round.png", 160, 160, [](cairo_t* cr) {
        for (int i = 0; i < 14; ++i) {
            const double d = i * 1.5;
            const double a = 0.16 * (1 - i / 14.0);
            cairo_new_path(cr);
            cairo_arc(cr, 80, 80, 68 + d, 0, 2 * kPi);
            // Starts a separate circle; without it cairo_arc would join the two circles with a
            // line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 80, 80, std::max(1.0, 68 - d), 0, 2 * kPi);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fill(cr, hex(0xfff2a8, a));
        }
        pathCircle(cr, 80, 80, 68);
        stroke(cr, hex(0xffffff, 0.85), 3);
    });
}

Frame recordButton(const char* name, bool on, ButtonState state) {
    return makeFrame(name, 90, 90, [&](cairo_t* cr) {
        uikit::roundButton(cr, 45, 42, 37, on ? kRed : kWhite, state);
        // The symbol has to follow the face, which roundButton lowers from y 39 to 43 when
        // pressed. The symbol's centre goes from 40 to 43.
        const double dy = state == ButtonState::Pressed ? 3 : 0;
        if (on) {
            pathRoundRect(cr, 33, 28 + dy, 24, 24, 5);
            fillOutlined(cr, kWhite, kOutline, 3);
        } else {
            pathCircle(cr, 45, 40 + dy, 14);
            fillOutlined(cr, kRed, kOutline, 3);
        }
    });
}

} // namespace

std::vector<Frame> drawUiPictures() {
    std::vector<Frame> f;
    const std::pair<const char*, void (*)(cairo_t*)> perks[] = {
        {"perk_magnet", drawPerkMagnet}, {"perk_triplejump", drawPerkTripleJump},
        {"perk_clocks", drawPerkClocks}};
    // Each painter is used twice, giving for example "perk_magnet.png" at 110 pixels and
    // "perk_magnet_big.png" at 143. The large one is drawn afresh at its scale, not enlarged from
    // the small one.
    for (const auto& [name, draw] : perks) {
        f.push_back(perkPicture(std::string(name) + ".png", 1.0, draw));
        f.push_back(perkPicture(std::string(name) + "_big.png", kDialogPictureScale, draw));
    }
    f.push_back(messageFrog(true));
    f.push_back(messageFrog(false));
    f.push_back(shopChest());
    f.push_back(glowRing());
    f.push_back(glowCircle());
    f.push_back(recordButton("button_record_normal.png", false, ButtonState::Normal));
    f.push_back(recordButton("button_record_press.png", false, ButtonState::Pressed));
    f.push_back(recordButton("button_recordOn_normal.png", true, ButtonState::Normal));
    f.push_back(recordButton("button_recordOn_press.png", true, ButtonState::Pressed));
    return f;
}

} // namespace artgen
