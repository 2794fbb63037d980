#pragma once

#include <vector>

namespace game {

// Decides which clock spots of the course get a clock: clocks sit on a grid of cumulative
// segment distances from the start, each segment used for its count of clocks, the last one
// for ever, so clocks get rarer as the segments grow.
class ClocksSpawn {
public:
    struct Segment {
        float distance = 0.f;   // world points between two clocks
        float count = 0.f;      // clocks at this spacing (a whole number)
    };

    explicit ClocksSpawn(std::vector<Segment> segments) : segments_(std::move(segments)) {}

    // Asked with the world x of every clock spot, in course order.
    bool trySpawn(float x);

    const std::vector<Segment>& getSegments() const { return segments_; }
    float getConsumed() const { return consumed_; }

private:
    std::vector<Segment> segments_;
    float consumed_ = 0.f;
};

} // namespace game
