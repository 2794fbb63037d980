/*
 * Draws small interface icons as vector glyphs on a 64-unit grid centred on the origin. icon()
 * moves and scales the context, hands the coin, clock and frog names to the shared emblem
 * drawings, and looks other names up in a table of glyph functions. A glyph only lists its parts
 * through a GlyphPen; icon() runs it once per pass, and the pen turns the same calls into
 * different ink. Finishing one pass over the whole glyph before the next lets touching parts merge
 * inside one common outline.
 */
#include "UiKit.h"

#include "Emblems.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace artgen::uikit {

namespace {

// The order in which icon() runs these matters, because each pass covers part of the one before
// it.
enum class Pass { Shadow, Outline, Fill };

// Draws glyph parts three times (shadow, outline, white fill) so every part gets the same look.
struct GlyphPen {
    cairo_t* cr;
    Pass pass;
    // Outline thickness in grid units, so it scales with the icon: 4 wide at size 64, 2 at size
    // 32.
    double o = 4;

    Rgb color() const {
        return pass == Pass::Shadow ? ui::kOutline.withAlpha(0.35) : (pass == Pass::Outline ? ui::kOutline : ui::kWhite);
    }
    void shape(const std::function<void()>& path, Rgb fillC = ui::kWhite) const {
        cairo_new_path(cr);
        path();
        if (pass == Pass::Fill) return fill(cr, fillC);
        fill(cr, color(), true);
        // The stroke straddles the edge, so a width of 2 * o reaches o units outside; its inner
        // half is painted over later by the Fill pass.
        stroke(cr, color(), 2 * o);
    }
    void line(const std::function<void()>& path, double w, Rgb fillC = ui::kWhite) const {
        cairo_new_path(cr);
        path();
        // An open line has no interior, so its outline is the same line widened by o on each side:
        // w = 5 is stroked 13 wide underneath and 5 wide on top.
        stroke(cr, pass == Pass::Fill ? fillC : color(), pass == Pass::Fill ? w : w + 2 * o);
    }
    // Inner detail in navy, drawn on top of the white only.
    void detail(const std::function<void()>& path, double w) const {
        if (pass != Pass::Fill) return;
        cairo_new_path(cr);
        path();
        // A width of 0 asks for a solid mark instead of a stroked one.
        w > 0 ? stroke(cr, ui::kOutline, w) : fill(cr, ui::kOutline);
    }
};

using Glyph = std::function<void(const GlyphPen&)>;

void speaker(const GlyphPen& p) {
    p.shape([&] { pathPolygon(p.cr, {{-24, -9}, {-12, -9}, {2, -22}, {2, 22}, {-12, 9}, {-24, 9}}); });
}

// Centred on (2, 0), the middle of the speaker's wide edge, so arcs of growing r look like waves
// leaving it.
void arcLine(const GlyphPen& p, double r, double from, double to, double w, Rgb c = ui::kWhite) {
    p.line([&] { cairo_arc(p.cr, 2, 0, r, from, to); }, w, c);
}

// Call it after the glyph it crosses out: within the Fill pass, later parts lie on top.
void slash(const GlyphPen& p) {
    p.line([&] { lineTo2(p.cr, {-24, -24}, {24, 24}); }, 7, ui::kRed);
}

void note(const GlyphPen& p) {
    p.line([&] { lineTo2(p.cr, {-6, 14}, {-6, -18}); lineTo2(p.cr, {20, 8}, {20, -24}); }, 6);
    p.shape([&] { pathPolygon(p.cr, {{-9, -20}, {23, -27}, {23, -15}, {-9, -8}}); });
    p.shape([&] { pathEllipse(p.cr, -13, 15, 9, 7); pathEllipse(p.cr, 13, 9, 9, 7); });
}

void gear(const GlyphPen& p) {
    p.shape([&] {
        std::vector<Pt> pts;
        for (int i = 0; i < 32; ++i) {
            // Corners come in pairs on one radius: i = 0, 1 lie at 26, i = 2, 3 at 18, and so on,
            // which gives eight flat teeth from 32 points.
            const double a = i * 2 * kPi / 32, r = (i / 2) % 2 ? 18 : 26;
            pts.push_back({r * std::cos(a + 0.1), r * std::sin(a + 0.1)});
        }
        pathPolygon(p.cr, pts);
    });
    p.detail([&] { pathCircle(p.cr, 0, 0, 8); }, 0);
}

// The table is built on the first call and kept. A key ending in _back is picked up by icon() as
// the rear layer of the name before the suffix.
const std::map<std::string, Glyph, std::less<>>& glyphs() {
    static const std::map<std::string, Glyph, std::less<>> g{
        {"sound_on", [](const GlyphPen& p) {
             speaker(p);
             arcLine(p, 12, -0.8, 0.8, 5);
             arcLine(p, 22, -0.8, 0.8, 5);
         }},
        {"sound_off", [](const GlyphPen& p) {
             speaker(p);
             p.line([&] { lineTo2(p.cr, {12, -10}, {28, 10}); lineTo2(p.cr, {12, 10}, {28, -10}); }, 6, ui::kRed);
         }},
        {"music_on", [](const GlyphPen& p) { note(p); }},
        {"music_off", [](const GlyphPen& p) { note(p); slash(p); }},
        {"language", [](const GlyphPen& p) {
             p.shape([&] { pathCircle(p.cr, 0, 0, 25); }, hex(0x8fd6ff));
             p.detail([&] {
                 pathEllipse(p.cr, 0, 0, 11, 25);
                 lineTo2(p.cr, {-25, 0}, {25, 0});
                 // At 12 units from the centre, a circle of radius 25 extends about 21.9 to each
                 // side, so 21 brings these lines almost to the rim.
                 lineTo2(p.cr, {-21, -12}, {21, -12});
                 lineTo2(p.cr, {-21, 12}, {21, 12});
             }, 2.5);
         }},
        {"home", [](const GlyphPen& p) {
             p.shape([&] { pathPolygon(p.cr, {{-27, 0}, {0, -25}, {27, 0}, {19, 0}, {19, 24}, {-19, 24}, {-19, 0}}); });
             p.detail([&] { pathRoundRect(p.cr, -6, 8, 12, 16, 3); }, 0);
         }},
        {"restart", [](const GlyphPen& p) {
             // The arc spans 4.7 radians, about 270 degrees, and starts near (15.7, -8.7), a point
             // inside the arrowhead triangle, so the head covers that end.
             p.line([&] { cairo_arc(p.cr, 0, 2, 19, -0.6, 4.1); }, 8);
             p.shape([&] { pathPolygon(p.cr, {{8, -24}, {24, -14}, {10, -4}}); });
         }},
        {"close", [](const GlyphPen& p) {
             p.line([&] { lineTo2(p.cr, {-17, -17}, {17, 17}); lineTo2(p.cr, {-17, 17}, {17, -17}); }, 11);
         }},
        {"pause", [](const GlyphPen& p) {
             p.shape([&] { pathRoundRect(p.cr, -18, -21, 12, 42, 4); pathRoundRect(p.cr, 6, -21, 12, 42, 4); });
         }},
        {"help", [](const GlyphPen& p) {
             p.line([&] {
                 cairo_arc(p.cr, 0, -9, 12, kPi * 1.05, kPi * 2.35);
                 // cairo_arc leaves the current point at its end, so this line carries the hook on
                 // into the stem without a gap.
                 cairo_line_to(p.cr, 0, 9);
             }, 9);
             p.shape([&] { pathCircle(p.cr, 0, 22, 5.5); });
         }},
        {"play", [](const GlyphPen& p) {
             // The corners average to x = -1, so the triangle's weight sits near the centre
             // although it reaches further right than left.
             p.shape([&] { pathPolygon(p.cr, {{-13, -22}, {23, 0}, {-13, 22}}); });
         }},
        {"video", [](const GlyphPen& p) {
             p.shape([&] { pathRoundRect(p.cr, -27, -15, 38, 30, 7); });
             p.shape([&] { pathPolygon(p.cr, {{9, -4}, {27, -15}, {27, 15}, {9, 4}}); });
             p.detail([&] { pathPolygon(p.cr, {{-14, -8}, {0, 0}, {-14, 8}}); }, 0);
         }},
        {"settings", [](const GlyphPen& p) { gear(p); }},
        {"credits_back", [](const GlyphPen& p) {
             // Kept as a layer of its own so that it is complete before the front figure starts;
             // as a part of "credits", this gold fill would be painted over the front figure's
             // outline.
             p.shape([&] { pathCircle(p.cr, 11, -15, 9); }, hex(0xffd86a));
             p.shape([&] { pathRoundRect(p.cr, -3, -2, 28, 22, 11); }, hex(0xffd86a));
         }},
        {"credits", [](const GlyphPen& p) {
             p.shape([&] { pathCircle(p.cr, -9, -7, 10); });
             p.shape([&] { pathRoundRect(p.cr, -27, 7, 36, 22, 11); });
         }},
        {"calendar", [](const GlyphPen& p) {
             p.shape([&] { pathRoundRect(p.cr, -25, -20, 50, 46, 8); }, hex(0xfff6dc));
             // Shares the page's top edge and must follow it, so that the red band covers the
             // cream in the Fill pass.
             p.shape([&] { pathRoundRect(p.cr, -25, -20, 50, 15, 7); }, hex(0xe8503a));
             p.line([&] { lineTo2(p.cr, {-12, -27}, {-12, -15}); lineTo2(p.cr, {12, -27}, {12, -15}); }, 7);
             p.detail([&] { pathPolygon(p.cr, {{-6, 2}, {6, 2}, {6, 6}, {0, 20}, {-5, 20}, {1, 7}, {-6, 7}}); }, 0);
         }},
        {"shop", [](const GlyphPen& p) {
             // The handle ends at y = -8, the bag's top edge; drawing the bag afterwards covers
             // whatever reaches below it.
             p.line([&] { cairo_arc(p.cr, 0, -8, 11, kPi, 2 * kPi); }, 5);
             p.shape([&] { pathPolygon(p.cr, {{-21, -8}, {21, -8}, {25, 24}, {-25, 24}}); }, hex(0xffd86a));
         }},
    };
    return g;
}

} // namespace

void icon(cairo_t* cr, std::string_view name, double cx, double cy, double size) {
    // Restores the caller's context on each way out, including the early returns for the emblems.
    Saved s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 64, size / 64);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (name == "coin") return drawCoin(cr, 0, 0, 27);
    if (name == "clock") return drawAlarmClock(cr, 0, 0, 29);
    if (name == "frog") return drawFrogFace(cr, 0, 4, 25, hex(0x6cc93c), hex(0x1f4a17));
    const auto& all = glyphs();
    // A glyph may have a "<name>_back" layer that is finished before the front one is drawn.
    for (const std::string& layer : {std::string(name) + "_back", std::string(name)}) {
        const auto it = all.find(layer);
        // Skipping is normal for a missing rear layer, but a name with no glyph at all also ends
        // here: it draws nothing and reports no error.
        if (it == all.end()) continue;
        {
            // The 3-unit drop is undone at the end of this block, so outline and fill stay at the
            // glyph's own position.
            Saved shadow(cr);
            cairo_translate(cr, 0, 3);
            it->second(GlyphPen{cr, Pass::Shadow});
        }
        it->second(GlyphPen{cr, Pass::Outline});
        it->second(GlyphPen{cr, Pass::Fill});
    }
}

} // namespace artgen::uikit
