/*
 * Helpers over cairo in three layers: path functions that only add outlines, fill and stroke
 * functions that paint the current path, and finished effects such as glow that do both. makeFrame
 * supplies the surface and context that a drawing runs on. Cairo's current path is the shared
 * state between the calls: painting consumes it unless preserve is set, so a shape that is both
 * filled and outlined must preserve it on the first step.
 */
#include "Draw.h"

#include <cmath>
#include <cstdint>

namespace artgen {

Surface makeSurface(int w, int h) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
}

Frame makeFrame(std::string name, int w, int h, const std::function<void(cairo_t*)>& draw) {
    Frame f{std::move(name), makeSurface(w, h)};
    {
        // The inner scope destroys the context before the surface is flushed and handed over.
        // Round joins and caps are the defaults for each drawing.
        Ctx cr(f.image.get());
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        draw(cr);
    }
    cairo_surface_flush(f.image.get());
    return f;
}

// The inputs are mixed in one after another, so (1, 2) and (2, 1) give different values. Unsigned
// arithmetic makes the overflow well defined, and 24 bits divided by 2^24 stay below 1.
double hash01(int a, int b, int c) {
    std::uint32_t h = 2166136261u;
    for (const int v : {a, b, c}) {
        h ^= static_cast<std::uint32_t>(v) + 0x9e3779b9u + (h << 6) + (h >> 2);
        h *= 16777619u;
    }
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return (h & 0xffffff) / double(0x1000000);
}

void setColor(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius so that opposite corners cannot overlap: a 100 x 20 box with r = 30 gets
    // 10, which gives round ends.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

// A unit circle is stretched into the ellipse, and the scale is undone before the caller strokes,
// so the line keeps an even width. The path itself survives the restore. A radius of zero or less
// adds nothing, since a zero scale would put the context into an error state.
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void pathCircle(cairo_t* cr, double cx, double cy, double r) { pathEllipse(cr, cx, cy, r, r); }

void pathStar(cairo_t* cr, double cx, double cy, int points, double rOut, double rIn,
              double rotation) {
    std::vector<Pt> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at steps of pi / points, 36 degrees for five points. Since y
        // grows downwards, a rotation of -pi / 2 points the first tip up.
        const double a = rotation + i * kPi / points;
        const double r = (i % 2 == 0) ? rOut : rIn;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    pathPolygon(cr, pts);
}

void pathPolygon(cairo_t* cr, const std::vector<Pt>& pts) {
    if (pts.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void pathSmooth(cairo_t* cr, const std::vector<Pt>& pts, bool closed) {
    const size_t n = pts.size();
    if (n < 3) return pathPolygon(cr, pts);
    // Neighbours past the ends wrap round on a closed curve (with 5 points, -1 is point 4) and
    // repeat the end point on an open one.
    auto at = [&](long i) {
        if (closed) return pts[static_cast<size_t>((i % long(n) + long(n)) % long(n))];
        return pts[static_cast<size_t>(std::clamp(i, 0L, long(n) - 1))];
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    const long segments = closed ? long(n) : long(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // The tangent at a point is parallel to the line between its neighbours, and a sixth of
        // that line places the control point. With x values 0, 6 and 18, the handle after 6 lies
        // at 6 + 18 / 6 = 9. Adjacent pieces share the tangent, so there is no corner.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                       p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

void fill(cairo_t* cr, Rgb c, bool preserve) {
    setColor(cr, c);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
}

void stroke(cairo_t* cr, Rgb c, double lw, bool preserve) {
    setColor(cr, c);
    cairo_set_line_width(cr, lw);
    preserve ? cairo_stroke_preserve(cr) : cairo_stroke(cr);
}

// The outline goes on last, so its inner half covers the edge of the fill.
void fillOutlined(cairo_t* cr, Rgb fillC, Rgb outline, double lw) {
    fill(cr, fillC, true);
    stroke(cr, outline, lw);
}

void fillV(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can be released at once.
    cairo_pattern_destroy(p);
}

void fillOutlinedV(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, Rgb outline,
                   double lw) {
    fillV(cr, top, bottom, y0, y1, true);
    stroke(cr, outline, lw);
}

// The gradient's centre and radius are independent of the path, which lets callers set the
// highlight off centre. Beyond r the outer colour continues.
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer,
                bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Only adds to the path, so several segments can share one stroke.
void lineTo2(cairo_t* cr, Pt a, Pt b) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
}

void strokeOutlined(cairo_t* cr, const std::vector<Pt>& pts, double width, Rgb fillC,
                    Rgb outline, double lw) {
    if (pts.empty()) return;
    auto trace = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].x, pts[0].y);
        // A lone move_to strokes nothing; a tiny segment with round caps makes a dot.
        if (pts.size() == 1) cairo_line_to(cr, pts[0].x + 0.01, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    };
    Saved s(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    trace();
    // The wide stroke goes underneath and shows lw on each side: width 10 with lw 2 is stroked at
    // 14, then covered at 10. Stroking clears the path, so it is traced again.
    stroke(cr, outline, width + 2 * lw);
    trace();
    stroke(cr, fillC, width);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.55);
    // The alpha reaches 0 exactly at the edge of the circle, so no rim shows.
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    pathCircle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha,
           double angle) {
    Saved s(cr);
    // Moving the origin to the centre first makes the ellipse turn about itself.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    pathEllipse(cr, 0, 0, rx, ry);
    setColor(cr, Rgb{1, 1, 1, alpha});
    cairo_fill(cr);
}

} // namespace artgen
