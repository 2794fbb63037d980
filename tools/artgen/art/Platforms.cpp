/*
 * Draws each world's platform as a start, a middle and an end piece that join without a visible
 * seam, however many middles stand between the ends. Every piece knows where it lies in a pattern
 * that repeats every 128 px, and the grain, joints and hanging bits are worked out from that
 * position instead of the piece's own x. At an open side the shapes run past the frame, so no
 * outline shows at the join. A piece is painted from back to front: underside, beam, surface cap,
 * then details on the end pieces.
 */
#include "WorldArt.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

enum class Piece { Start, Middle, End };

constexpr double kBeamTop = 56, kBeamBottom = 84;
constexpr double kGrainPeriod = 128;   // the middle piece's width: grain repeats with it

struct PieceSpec {
    Piece piece;
    int w;
    double globalX;   // where the piece's x = 0 lies in the grain pattern
};

// An open side lies 8 px outside the frame, so the beam's outline there is cut away. Only the
// closed ends, at 2 on the start piece and 60 on the end piece, show a finished edge.
double beamLeft(const PieceSpec& p) { return p.piece == Piece::Start ? 2 : -8; }
double beamRight(const PieceSpec& p) { return p.piece == Piece::End ? 60 : p.w + 8; }

void beamPath(cairo_t* cr, const PieceSpec& p) {
    const double l = beamLeft(p), r = beamRight(p), rad = 12;
    cairo_new_path(cr);
    // The path runs clockwise from the top left. A rounded start skips its corner here, because
    // the last arc below comes back to this very point.
    cairo_move_to(cr, l + (p.piece == Piece::Start ? rad : 0), kBeamTop);
    if (p.piece == Piece::End) cairo_arc(cr, r - rad, kBeamTop + rad, rad, -kPi / 2, 0);
    else cairo_line_to(cr, r, kBeamTop);
    if (p.piece == Piece::End) cairo_arc(cr, r - rad, kBeamBottom - rad, rad, 0, kPi / 2);
    else cairo_line_to(cr, r, kBeamBottom);
    if (p.piece == Piece::Start) {
        cairo_arc(cr, l + rad, kBeamBottom - rad, rad, kPi / 2, kPi);
        cairo_arc(cr, l + rad, kBeamTop + rad, rad, kPi, 1.5 * kPi);
    } else {
        cairo_line_to(cr, l, kBeamBottom);
    }
    cairo_close_path(cr);
}

void grain(cairo_t* cr, const WorldPalette& pal, int world, const PieceSpec& p) {
    for (int line = 0; line < 3; ++line) {
        const double y = kBeamTop + 8 + line * 7;
        cairo_new_path(cr);
        for (double x = -8; x <= p.w + 8; x += 4) {
            // Line n makes n + 1 whole waves per 128 px, so its height at one piece's right edge
            // equals that at the next piece's left edge. A fractional factor would break the lines
            // at the joins.
            const double g = (x + p.globalX) * 2 * kPi / kGrainPeriod;
            const double yy = y + 1.6 * std::sin(g * (line + 1) + line);
            x < -7 ? cairo_move_to(cr, x, yy) : cairo_line_to(cr, x, yy);
        }
        stroke(cr, (world == 4 ? pal.plankLight : pal.plankShade).withAlpha(0.6), 1.6);
    }
    for (double seam = 32; seam < kGrainPeriod * 2; seam += 64) {   // plank joints and nails
        // Adding four periods keeps fmod's argument positive for the start piece: -80 becomes 432,
        // remainder 48, so its joint falls at x = 48. The middle gets 32 and 96, the end 32, which
        // keeps 64 px between joints across the joins.
        const double x = seam - std::fmod(p.globalX + kGrainPeriod * 4, kGrainPeriod);
        if (x < 14 || x > beamRight(p) - 14) continue;
        lineTo2(cr, {x, kBeamTop + 2}, {x, kBeamBottom - 2});
        stroke(cr, pal.plankShade, 2.5);
        for (const double ny : {kBeamTop + 8, kBeamBottom - 8}) {
            pathCircle(cr, x + 6, ny, 2.2);
            fill(cr, darken(pal.plankShade, 0.3));
        }
    }
}

// A rope lashed around the beam (the canyon's planks are tied together).
void ropeWrap(cairo_t* cr, double x, Rgb outline) {
    pathRoundRect(cr, x - 6, kBeamTop - 3, 12, kBeamBottom - kBeamTop + 6, 3);
    fillOutlined(cr, hex(0xe8c27a), outline, 2.5);
    for (double y = kBeamTop + 2; y < kBeamBottom; y += 6) {
        lineTo2(cr, {x - 5, y + 3}, {x + 5, y - 1});
        stroke(cr, hex(0xa87a3a), 1.8);
    }
}

void beam(cairo_t* cr, int world, const PieceSpec& p) {
    const WorldPalette& pal = worldPalette(world);
    beamPath(cr, p);
    fillV(cr, pal.plankLight, pal.plankShade, kBeamTop, kBeamBottom, true);
    {
        // The fill above keeps its path for this clip, and the clip then uses it up, so the beam
        // is traced again for the outline. That stroke belongs after this block, since the clip
        // would cut off its outer half.
        Saved s(cr);
        cairo_clip(cr);
        if (world == 4) {   // wafer grid
            for (double x = 8 - std::fmod(p.globalX + 1024, 16); x < p.w + 8; x += 16) {
                lineTo2(cr, {x, kBeamTop}, {x, kBeamBottom});
                stroke(cr, pal.plankShade.withAlpha(0.5), 2);
            }
        } else {
            grain(cr, pal, world, p);
        }
    }
    beamPath(cr, p);
    stroke(cr, pal.outline, 3.5);
    if (world == 2 || world == 6) ropeWrap(cr, p.piece == Piece::Start ? 44 : (p.piece == Piece::End ? 28 : 64), pal.outline);
}

void underside(cairo_t* cr, int world, const PieceSpec& p) {
    const WorldPalette& pal = worldPalette(world);
    const double lo = p.piece == Piece::Start ? 16 : 12, hi = beamRight(p) - (p.piece == Piece::End ? 14 : 20);
    for (double x = lo; x < hi; x += 22) {
        // The pattern position picks the length and presence of each hanging bit, so the end piece
        // repeats the first two of the middle, at 12 and 34. Worlds 2 and 4 get none.
        const int k = int(std::fmod(x + p.globalX + 1024, kGrainPeriod));
        const double len = 6 + 12 * hash01(world, k, 41);
        if (world == 3) {
            pathPolygon(cr, {{x - 4, kBeamBottom - 1}, {x + 4, kBeamBottom - 1}, {x, kBeamBottom + len}});
            fillOutlined(cr, lighten(pal.accent, 0.55), pal.outline, 2);
        } else if (world == 5 && hash01(world, k, 42) < 0.5) {   // glowing drips
            pathEllipse(cr, x, kBeamBottom + len * 0.4, 3.5, len * 0.4);
            fillOutlined(cr, pal.accent, pal.outline, 1.5);
        } else if ((world == 1 || world == 6) && hash01(world, k, 42) < 0.6) {
            strokeOutlined(cr, {{x, kBeamBottom - 2}, {x + 2, kBeamBottom + len * 0.6}, {x - 1, kBeamBottom + len}},
                           3, pal.capShade, pal.outline, 1.5);
            pathEllipse(cr, x + 3, kBeamBottom + len * 0.7, 4, 2.5);
            fillOutlined(cr, pal.cap, pal.outline, 1.5);
        }
    }
}

Frame piece(int world, const PieceSpec& p) {
    const std::string prefix = world == 1 ? "platform_" : "platform_" + std::to_string(world) + "_";
    const char* kind = p.piece == Piece::Start ? "start" : (p.piece == Piece::Middle ? "middle" : "end");
    return makeFrame(prefix + kind + ".png", p.w, 100, [&](cairo_t* cr) {
        underside(cr, world, p);
        beam(cr, world, p);
        const bool roundLeft = p.piece == Piece::Start, roundRight = p.piece == Piece::End;
        // The cap overhangs the beam at closed ends, by 2 px on the left and 6 on the right, and
        // runs 8 px out of the frame at open ones.
        drawSurfaceCap(cr, world, roundLeft ? 0 : -8, roundRight ? 66 : p.w + 8, kPlatformTop, 20,
                       world * 17, roundLeft, roundRight);
        if (p.piece != Piece::Middle) drawSurfaceDetails(cr, world, 8, roundRight ? 60 : p.w - 8, kPlatformTop, world * 5 + p.w);
    });
}

} // namespace

std::vector<Frame> drawPlatforms() {
    std::vector<Frame> frames;
    for (int world = 1; world <= kWorldCount; ++world) {
        // The start's right edge, 80 - 80, is pattern position 0, where the middle begins. The
        // middle ends at 128, which equals 0 again, so the end piece also starts from 0.
        frames.push_back(piece(world, {Piece::Start, 80, -80}));
        frames.push_back(piece(world, {Piece::Middle, 128, 0}));
        frames.push_back(piece(world, {Piece::End, 80, 0}));
    }
    return frames;
}

} // namespace artgen
