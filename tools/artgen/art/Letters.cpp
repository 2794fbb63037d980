/*
 * Draws words as thick rounded strokes along simple letter skeletons. glyph() gives a letter's
 * skeleton in units where the baseline is y 0 and the cap height is -100; drawWord places, tilts
 * and scales each letter, and drawGlyph paints it in layers. wordWidth adds up the same advances
 * that drawWord steps by, so the two must change together or centring will drift.
 */
#include "Letters.h"

#include <cmath>
#include <vector>

namespace artgen {

namespace {

using Stroke = std::vector<Pt>;

// An advance covers the bare skeleton; stroke thickness and letter gap are added by wordWidth and
// drawWord. Each stroke needs at least one point.
struct Glyph {
    double advance;
    std::vector<Stroke> strokes;
};

// Points along an elliptical arc, angles in degrees (y grows downward).
Stroke arc(double cx, double cy, double rx, double ry, double from, double to, Stroke head = {},
           Stroke tail = {}) {
    // Head and tail points join the arc into one unbroken stroke, as in D, where the stem leads
    // into the bowl and the tail returns to the foot.
    Stroke s = std::move(head);
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const double a = (from + (to - from) * i / n) * kPi / 180;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    s.insert(s.end(), tail.begin(), tail.end());
    return s;
}

Glyph glyph(char c) {
    switch (c) {
    case 'A': return {62, {{{0, 0}, {31, -100}, {62, 0}}, {{14, -34}, {48, -34}}}};
    // With y downward, 42 to 318 degrees runs from lower right through the bottom, left and top,
    // leaving the opening on the right.
    case 'C': return {78, {arc(46, -50, 44, 50, 42, 318)}};
    case 'D': return {74, {arc(24, -50, 48, 50, -90, 90, {{0, 0}, {0, -100}}, {{0, 0}})}};
    case 'E': return {56, {{{56, -100}, {0, -100}, {0, 0}, {56, 0}}, {{0, -50}, {44, -50}}}};
    case 'L': return {52, {{{0, -100}, {0, 0}, {52, 0}}}};
    case 'N': return {64, {{{0, 0}, {0, -100}, {64, 0}, {64, -100}}}};
    case 'O': return {84, {arc(42, -50, 42, 50, 0, 360)}};
    case 'R': return {64, {arc(24, -75, 30, 25, -90, 90, {{0, 0}, {0, -100}}, {{0, -50}}), {{22, -50}, {60, 0}}}};
    case 'V': return {64, {{{0, -100}, {32, 0}, {64, -100}}}};
    case 'W': return {90, {{{0, -100}, {20, 0}, {45, -72}, {70, 0}, {90, -100}}}};
    case '!': return {14, {{{7, -100}, {7, -38}}, {{7, 0}}}};
    // Space and any character without a skeleton become a blank 40 units wide.
    default: return {40, {}};
    }
}

void traceStrokes(cairo_t* cr, const Glyph& g) {
    cairo_new_path(cr);
    for (const Stroke& s : g.strokes) {
        cairo_move_to(cr, s[0].x, s[0].y);
        // A one-point stroke, the dot of '!', gets a tiny segment so that the round caps have a
        // line to sit on and form a disc.
        if (s.size() == 1) cairo_line_to(cr, s[0].x + 0.01, s[0].y);
        for (size_t i = 1; i < s.size(); ++i) cairo_line_to(cr, s[i].x, s[i].y);
    }
}

// One letter at its own origin; `scale` maps the 100-unit skeleton to pixels.
void drawGlyph(cairo_t* cr, const Glyph& g, const LetterStyle& st, double scale) {
    const double w = st.weight * 100;
    // The context is already scaled, so dividing by scale keeps the outline and depth at their
    // pixel sizes whatever the letter height.
    const double o = st.outline / scale;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (st.depth > 0) {
        Saved s(cr);
        cairo_translate(cr, 0, st.depth / scale);
        traceStrokes(cr, g);
        stroke(cr, darken(st.line, 0.2), w + 2 * o);
    }
    // Stroking uses up the path, so it is traced again for every layer.
    traceStrokes(cr, g);
    stroke(cr, st.line, w + 2 * o);
    traceStrokes(cr, g);
    cairo_set_line_width(cr, w);
    // The gradient reaches half a stroke past the skeleton at both ends, for a weight of 0.28 from
    // -114 to 14.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -100 - w / 2, 0, w / 2);
    cairo_pattern_add_color_stop_rgb(p, 0, st.top.r, st.top.g, st.top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, st.bottom.r, st.bottom.g, st.bottom.b);
    cairo_set_source(cr, p);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    Saved s(cr);
    // A thin, half-clear white line shifted up and to the left gives the letters their shine.
    cairo_translate(cr, -w * 0.12, -w * 0.16);
    traceStrokes(cr, g);
    stroke(cr, Rgb{1, 1, 1, 0.45}, w * 0.22);
}

} // namespace

double wordWidth(std::string_view text, const LetterStyle& style) {
    const double scale = style.height / 100;
    double w = 0;
    for (const char c : text) w += (glyph(c).advance + (style.spacing + style.weight) * 100) * scale;
    // The last letter has no gap after it. At the default style "LO" is (52 + 40) + (84 + 40) - 12
    // = 204.
    return w - style.spacing * 100 * scale;
}

void drawWord(cairo_t* cr, std::string_view text, double x, double y, const LetterStyle& style) {
    const double scale = style.height / 100;
    // Starting half a stroke in puts the outer edge of the first stroke, not its middle, at x.
    double pen = x + style.weight * 50 * scale;
    int i = 0;
    for (const char c : text) {
        const Glyph g = glyph(c);
        Saved s(cr);
        const double lift = style.bounce * std::sin(i * 1.3);
        // The origin goes to the middle of the letter, so it tilts about its centre, and then back
        // to the left end of its baseline.
        cairo_translate(cr, pen + g.advance * scale / 2, y - lift - style.height / 2);
        cairo_rotate(cr, (i % 2 ? 1 : -1) * style.tilt);
        cairo_translate(cr, -g.advance * scale / 2, style.height / 2);
        cairo_scale(cr, scale, scale);
        drawGlyph(cr, g, style, scale);
        pen += (g.advance + (style.spacing + style.weight) * 100) * scale;
        ++i;
    }
}

void drawWordCentred(cairo_t* cr, std::string_view text, double cx, double y, const LetterStyle& style) {
    drawWord(cr, text, cx - wordWidth(text, style) / 2, y, style);
}

} // namespace artgen
