#pragma once

#include "../Art.h"
#include "Palette.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Pt {
    double x = 0, y = 0;
};

inline constexpr double kPi = 3.14159265358979323846;

// Owns a cairo context on a surface for the length of one drawing.
class Ctx {
public:
    explicit Ctx(cairo_surface_t* s) : cr_(cairo_create(s)) {}
    ~Ctx() { cairo_destroy(cr_); }
    Ctx(const Ctx&) = delete;
    Ctx& operator=(const Ctx&) = delete;
    operator cairo_t*() const { return cr_; }

private:
    cairo_t* cr_;
};

// Saves the cairo state and restores it at the end of the scope.
class Saved {
public:
    explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~Saved() { cairo_restore(cr_); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

private:
    cairo_t* cr_;
};

Surface makeSurface(int w, int h);
// A transparent w x h picture drawn by `draw`.
Frame makeFrame(std::string name, int w, int h, const std::function<void(cairo_t*)>& draw);

// Deterministic pseudo-random value in [0, 1) from integer coordinates.
double hash01(int a, int b, int c = 0);

void setColor(cairo_t* cr, Rgb c);

// Paths (they start a new sub-path and leave it for the caller to fill or stroke).
void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void pathCircle(cairo_t* cr, double cx, double cy, double r);
void pathStar(cairo_t* cr, double cx, double cy, int points, double rOut, double rIn,
              double rotation = -kPi / 2);
void pathPolygon(cairo_t* cr, const std::vector<Pt>& pts);
// A closed smooth curve through the points (Catmull-Rom turned into Bezier pieces).
void pathSmooth(cairo_t* cr, const std::vector<Pt>& pts, bool closed = true);

// Fill the current path, then outline it with `lw` centred on the edge. Clears the path.
void fillOutlined(cairo_t* cr, Rgb fill, Rgb outline, double lw);
// The same with a vertical gradient fill from `top` (at y0) to `bottom` (at y1).
void fillOutlinedV(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, Rgb outline,
                   double lw);
void fillV(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, bool preserve = false);
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer,
                bool preserve = false);
void fill(cairo_t* cr, Rgb c, bool preserve = false);
void stroke(cairo_t* cr, Rgb c, double lw, bool preserve = false);

// A thick round-capped polyline with an outline (limbs, poles, letters).
void strokeOutlined(cairo_t* cr, const std::vector<Pt>& pts, double width, Rgb fill,
                    Rgb outline, double lw);
void lineTo2(cairo_t* cr, Pt a, Pt b);

// A soft round glow: a radial gradient from `c` to transparent.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c);
// A white shine ellipse used on round glossy things.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha,
           double angle = 0);

} // namespace artgen
