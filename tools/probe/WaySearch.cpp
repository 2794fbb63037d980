/*
 * Finds taps that carry the frog along a copied course, by playing hops out in a CourseCopy and
 * keeping those whose taps can shift by a number of frames and still come down on the same ground.
 * eachHop lists the usable hops from one place and hands them to a callback that returns true to
 * stop; the whole-path search and the limited lookaheads are both built on it. The landing state
 * of one hop is the start of the next. The furthest place and its most forgiving hop are kept for
 * whereItFailed.
 */
#include "WaySearch.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace probe {

namespace {

constexpr int kTapGrid = 4;       // first taps are tried every 1/30 s
constexpr int kCoyoteFrames = 12; // a first tap may still come this long after leaving the ground
// Frames after the first tap, so 6 is 0.05 s and 72 is 0.6 s. The -1 has to stay first: eachHop
// leaves the list at the first real delay when only single jumps are allowed.
constexpr int kSecondTaps[] = {-1, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72}; // -1: none
constexpr float kProgress = 24.f;  // a hop that lands less far on than this gets nowhere
constexpr float kPlaceGrid = 96.f; // landings on one ground closer than this are one place

} // namespace

WaySearch::WaySearch(CourseCopy& course, int windowFrames, int budget, Jumps jumps)
    : course_(course), window_(windowFrames), budget_(budget), jumps_(jumps) {}

std::optional<std::vector<Hop>> WaySearch::find(const FrogState& start) {
    furthest_ = start;
    std::vector<Hop> path;
    if (explore(start, path)) return path;
    return std::nullopt;
}

// Takes the first hop in eachHop's order from which `lookahead` more can follow, so running on
// without a tap wins when that works.
std::optional<Hop> WaySearch::nextHop(const FrogState& from, int lookahead) {
    furthest_ = from;
    std::optional<Hop> found;
    eachHop(from, [&](const Hop& hop) {
        if (hop.landing.end != End::Reached && !goesOn(hop.landing.state, lookahead)) return false;
        found = hop;
        return true;
    });
    return found;
}

// Hops that fail the lookahead don't use up `choices`. On equal clocks the earlier hop stays.
std::optional<Hop> WaySearch::bestHop(const FrogState& from, int lookahead, int choices) {
    furthest_ = from;
    std::optional<Hop> best;
    int seen = 0;
    eachHop(from, [&](const Hop& hop) {
        if (hop.landing.end != End::Reached && !goesOn(hop.landing.state, lookahead)) return false;
        if (!best || hop.landing.clocks > best->landing.clocks) best = hop;
        return ++seen >= choices;
    });
    return best;
}

// False also when the search gives up midway, so it does not prove a dead end.
bool WaySearch::goesOn(const FrogState& from, int hops) {
    if (hops <= 0) return true;
    return eachHop(from, [&](const Hop& hop) {
        return hop.landing.end == End::Reached || goesOn(hop.landing.state, hops - 1);
    });
}

bool WaySearch::explore(const FrogState& from, std::vector<Hop>& path) {
    return eachHop(from, [this, &path](const Hop& hop) {
        if (hop.landing.end == End::Reached) {
            path.push_back(hop);
            return true;
        }
        const FrogState& next = hop.landing.state;
        // Marked before the descent and left marked after a failure, so no place is explored
        // twice. The grid rounds: on one ground, x 980 and 1000 both give 10, while 1040 gives 11.
        if (!tried_.insert({hop.landing.ground, std::lround(next.position.x / kPlaceGrid)}).second)
            return false;
        path.push_back(hop);
        if (explore(next, path)) return true;
        path.pop_back();
        return false;
    });
}

bool WaySearch::eachHop(const FrogState& from, const std::function<bool(const Hop&)>& take) {
    if (from.position.x > furthest_.position.x + 1.f) {
        furthest_ = from;
        bestThere_.reset();
    }
    Outcomes seen;
    int latest = 0;
    bool blocked = false; // a crate ahead on this ground: hops back onto it get past it
    if (from.waiting) {
        latest = 0; // it stands until the tap: when the tap comes changes nothing
    } else {
        // Played first because it also bounds the taps: if the frog leaves the ground at frame 50,
        // first taps are tried at 62, 58 and so on down to 2.
        const Outcome& still = outcome(from, -1, -1, seen);
        if (still.end == End::Reached || still.end == End::Landed) {
            Hop run{-1, -1, window_, window_, still};
            if (take(run)) return true;
        }
        // Taps later than leaving an edge (or running into a crate) come too late.
        latest = (still.leftGround >= 0 ? still.leftGround : still.frame) + kCoyoteFrames;
        blocked = still.end == End::Crashed;
    }
    for (int first = latest; first >= 0; first -= kTapGrid) {
        for (const int delay : kSecondTaps) {
            if (gaveUp()) return false;
            if (delay >= 0 && jumps_ == Jumps::SingleOnly) break;
            const int second = delay < 0 ? -1 : first + delay;
            const Outcome& nominal = outcome(from, first, second, seen);
            const bool further = nominal.end == End::Reached ||
                                 (nominal.end == End::Landed &&
                                  nominal.state.position.x > from.position.x + kProgress &&
                                  (blocked || from.waiting || nominal.ground != from.ground));
            if (!further) continue;
            if (const std::optional<Hop> hop = widen(from, {first, second, 0, 0, nominal}, seen))
                if (take(*hop)) return true;
        }
    }
    return false;
}

// The key holds only the taps, so `seen` must serve a single `from`. Only plays not found there
// are counted.
const Outcome& WaySearch::outcome(const FrogState& from, int first, int second, Outcomes& seen) {
    const auto it = seen.find({first, second});
    if (it != seen.end()) return it->second;
    ++plays_;
    return seen.emplace(Taps{first, second}, course_.play(from, first, second)).first->second;
}

bool WaySearch::lands(const Outcome& nominal, const Outcome& other) const {
    if (other.end != nominal.end) return false;
    return nominal.end == End::Reached || other.ground == nominal.ground;
}

std::optional<Hop> WaySearch::widen(const FrogState& from, const Hop& hop, Outcomes& seen) {
    Hop wide = hop;
    int settled = hop.landing.frame;
    // How many frames around `at` the tap could come instead; `taps` gives both taps for a try.
    const auto window = [&](int at, int earliest, auto taps) {
        // Counts the tap itself, then walks earlier and later until a miss or a full window. With
        // window_ 5 and a tap at 20, if 19 to 17 land and 16 misses, the count is 4, and 21 can
        // complete it.
        int count = 1;
        for (int step : {-1, 1})
            for (int other = at + step; count < window_ && other >= earliest; other += step) {
                const auto [first, second] = taps(other);
                const Outcome& tried = outcome(from, first, second, seen);
                if (!lands(hop.landing, tried)) break;
                settled = std::max(settled, tried.frame);
                ++count;
            }
        return count;
    };
    const int delay = hop.second - hop.first;
    // Both taps move together here, keeping their delay: 20 and 38 become 19 and 37. Below, the
    // second moves alone.
    wide.firstWindow = from.waiting ? window_ : window(hop.first, 0, [&](int first) {
        return Taps{first, hop.second < 0 ? -1 : first + delay};
    });
    wide.secondWindow =
        hop.second < 0 ? window_ : window(hop.second, hop.first + 1, [&](int second) {
            return Taps{hop.first, second};
        });
    // Noted before the windows are judged, so that a hop too tight to use can still be reported.
    note(from, wide);
    if (wide.firstWindow < window_ || wide.secondWindow < window_) return std::nullopt;
    if (hop.landing.end == End::Reached) return wide;
    // Every try of the windows has landed by `settled`: from there on they are one frog.
    ++plays_;
    // Not played through outcome(), whose key has no `until`. If the tries landed at frames 60, 61
    // and 63, this plays to 63, by when the frog may have left the ground again.
    wide.landing = course_.play(from, hop.first, hop.second, settled);
    if (wide.landing.end != End::Landed || wide.landing.ground != hop.landing.ground)
        return std::nullopt;
    return wide;
}

// A hop is as forgiving as its tighter tap: windows of 8 and 3 count as 3.
void WaySearch::note(const FrogState& from, const Hop& hop) {
    if (std::abs(from.position.x - furthest_.position.x) > 1.f) return;
    const auto slack = [](const Hop& h) { return std::min(h.firstWindow, h.secondWindow); };
    if (!bestThere_ || slack(hop) > slack(*bestThere_)) bestThere_ = hop;
}

std::string WaySearch::whereItFailed() const {
    const FrogState& at = furthest_;
    std::string text = fmt::format("stuck at x {:.0f}, height {:.0f}{}", at.position.x,
                                   at.position.y, at.waiting ? " (put back, standing)" : "");
    if (gaveUp()) text += ", the search gave up";
    if (!bestThere_) return text + ": no tap from there lands further on";
    const Hop& hop = *bestThere_;
    // An estimate at constant speed: from x 1000 at 240 points per second, frame 30 gives 1060.
    const auto xAt = [&at](int frame) { return at.position.x + at.speed * kStep * frame; };
    text += fmt::format(": the most forgiving tap there, the first at x {:.0f}, held {} frames",
                        xAt(hop.first), hop.firstWindow);
    if (hop.second >= 0)
        text += fmt::format(", the second {} frames later, held {} frames", hop.second - hop.first,
                            hop.secondWindow);
    return text + fmt::format(" (needed: {} each)", window_);
}

} // namespace probe
