/*
 * Draws the four particle pictures with cairo, each on its own 64 by 64 image. drawParticleTexture
 * creates the image, passes a context to the matching draw helper and returns the flushed surface.
 * The helpers use fixed coordinates around the centre at 32, 32 and build on softCircle, so
 * changing the image size means changing them too.
 */
#include "ParticleTextures.h"

#include "Output.h"

#include <cmath>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A radial falloff from `alpha` at the centre to clear at radius r.
void softCircle(cairo_t* cr, double cx, double cy, double r, double alpha, double grey = 1.0) {
    cairo_pattern_t* const gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, grey, grey, grey, alpha);
    // The middle stop holds 75% of the alpha at 45% of the radius, which gives a fuller core than
    // a straight fade.
    cairo_pattern_add_color_stop_rgba(gradient, 0.45, grey, grey, grey, alpha * 0.75);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, grey, grey, grey, 0.0);
    cairo_set_source(cr, gradient);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so only ours is released here.
    cairo_pattern_destroy(gradient);
}

void drawDot(cairo_t* cr) {
    softCircle(cr, 32, 32, 31, 1.0);
}

void drawStar(cairo_t* cr) {
    softCircle(cr, 32, 32, 31, 0.35);   // halo
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Starts at the top, since y grows downwards in cairo, and goes round in steps of 36
        // degrees, alternating tips at 26 with notches at 11.5.
        const double angle = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 == 0 ? 26.0 : 11.5;
        cairo_line_to(cr, 32 + r * std::cos(angle), 33 + r * std::sin(angle));
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);   // rounds the tips
}

void drawGlint(cairo_t* cr) {
    softCircle(cr, 32, 32, 18, 0.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // Arm 0 runs through (32, 36), (63, 32), (32, 28) and (28, 32); the others are its quarter
    // turns.
    for (int arm = 0; arm < 4; ++arm) {
        const double angle = arm * kPi / 2;
        const double c = std::cos(angle), s = std::sin(angle);
        // A thin diamond from the centre out to the tip.
        cairo_move_to(cr, 32 - 4 * s, 32 + 4 * c);
        cairo_line_to(cr, 32 + 31 * c, 32 + 31 * s);
        cairo_line_to(cr, 32 + 4 * s, 32 - 4 * c);
        cairo_line_to(cr, 32 - 4 * c, 32 - 4 * s);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    softCircle(cr, 32, 32, 8, 1.0);
}

void drawPuff(cairo_t* cr) {
    struct Blob { double x, y, r, grey; };
    // Overlapping soft lobes, a little darker underneath, read as a cartoon cloud of dust.
    constexpr Blob kBlobs[] = {{32, 36, 20, 0.86}, {21, 34, 12, 0.93}, {43, 34, 12, 0.93},
                               {27, 25, 13, 1.0},  {39, 26, 12, 1.0},  {32, 31, 16, 1.0}};
    // Order matters: the darker lobes come first and the white ones cover them.
    for (const Blob& blob : kBlobs) softCircle(cr, blob.x, blob.y, blob.r + 8, 0.85, blob.grey);
}

} // namespace

const char* particleTextureFile(ParticleTexture texture) {
    switch (texture) {
    case ParticleTexture::Dot: return "dot.png";
    case ParticleTexture::Star: return "star.png";
    case ParticleTexture::Glint: return "glint.png";
    case ParticleTexture::Puff: return "puff.png";
    }
    // Reached only by a value outside the enumeration.
    return "dot.png";
}

Surface drawParticleTexture(ParticleTexture texture) {
    Surface image = makeImage(64, 64);
    cairo_t* const cr = cairo_create(image.get());
    switch (texture) {
    case ParticleTexture::Dot: drawDot(cr); break;
    case ParticleTexture::Star: drawStar(cr); break;
    case ParticleTexture::Glint: drawGlint(cr); break;
    case ParticleTexture::Puff: drawPuff(cr); break;
    }
    cairo_destroy(cr);
    // Pending drawing must reach the pixels before anyone reads them directly.
    cairo_surface_flush(image.get());
    return image;
}

} // namespace artgen
