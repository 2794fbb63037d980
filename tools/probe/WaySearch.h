#pragma once

#include "CourseCopy.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace probe {

// One hop of a way across: the taps after the frog's state (frames; -1 for no second tap) and
// how many neighbouring frames each tap could have come at instead with the same landing.
struct Hop {
    int first = -1;
    int second = -1;
    int firstWindow = 0;
    int secondWindow = 0;
    Outcome landing; // standing on its ground once every tap of the windows has landed
};

// A depth-first search for a way from a frog state to the goal of a course copy, hop by hop,
// where every tap has a window of at least `windowFrames` frames in which it still lands the
// frog on the same ground. Taps are tried late first (as a player waits for an edge), each with
// no second tap or one of a few delays (none for a player who only ever single-jumps).
class WaySearch {
public:
    enum class Jumps { Double, SingleOnly };
    explicit WaySearch(CourseCopy& course, int windowFrames = 12, int budget = 4000,
                       Jumps jumps = Jumps::Double);

    // A way from `start` to the goal: its hops, or nothing.
    std::optional<std::vector<Hop>> find(const FrogState& start);
    // The first hop from `from` that lands further on with windows wide enough (the goal
    // counts) and from whose landing `lookahead` more such hops follow, or nothing.
    std::optional<Hop> nextHop(const FrogState& from, int lookahead = 0);
    // Like nextHop, but among the first `choices` such hops the one that touches the most
    // clocks (the earliest of those).
    std::optional<Hop> bestHop(const FrogState& from, int lookahead, int choices);

    int plays() const { return plays_; }
    bool gaveUp() const { return plays_ > budget_; }
    // Where the search got stuck: the furthest place it stood and the most forgiving tap it
    // found there, in words.
    std::string whereItFailed() const;

private:
    using Taps = std::pair<int, int>;
    using Outcomes = std::map<Taps, Outcome>;

    bool explore(const FrogState& from, std::vector<Hop>& path);
    bool goesOn(const FrogState& from, int hops);
    // Every hop from `from` that lands further on with wide enough windows, in the order they
    // are tried, until `take` says it has what it wants.
    bool eachHop(const FrogState& from, const std::function<bool(const Hop&)>& take);
    std::optional<Hop> widen(const FrogState& from, const Hop& hop, Outcomes& seen);
    const Outcome& outcome(const FrogState& from, int first, int second, Outcomes& seen);
    bool lands(const Outcome& nominal, const Outcome& other) const;
    void note(const FrogState& from, const Hop& hop);

    CourseCopy& course_;
    const int window_;
    const int budget_;
    const Jumps jumps_;
    int plays_ = 0;
    std::set<std::pair<int, long>> tried_;
    // The furthest state reached and the best hop tried from it.
    FrogState furthest_;
    std::optional<Hop> bestThere_;
};

} // namespace probe
