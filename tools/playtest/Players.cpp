#include "Players.h"

#include "CourseCopy.h"
#include "WaySearch.h"
#include "game/Clocks.h"
#include "game/Collider.h"
#include "game/Frog.h"
#include "scenes/LumbrackController.h"
#include "scenes/RestartPoint.h"

#include <pond/scene/Node.h>
#include <pond/scene/Scene.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace playtest {

namespace {

constexpr int kFramesPerSecond = 120;
constexpr float kLookBehind = 300.f; // the copied course, around the frog
constexpr float kLookAhead = 3000.f;
constexpr int kReplanFrames = 6; // a player who found no way looks again this much later
constexpr int kChoices = 6;      // hops weighed against each other for the clocks they take
constexpr int kCommitFrames = 24; // how soon a tap must come for a screen reader to settle on it

// The clocks still to take around the frog, as world boxes.
std::vector<pond::Rect> clocksNear(scenes::LumbrackController& run, float x) {
    std::vector<pond::Rect> clocks;
    for (pond::Node* child : run.getGameLayer()->getChildren()) {
        // The component is found by its role name, and the cast then drops collectables that are
        // not clocks.
        const auto* clock = dynamic_cast<const game::Clocks*>(child->getComponent("collectable"));
        const auto* box = child->getComponent<game::Collider>();
        if (clock == nullptr || box == nullptr || clock->isCollected()) continue;
        const pond::Rect rect = box->getBoundingBox();
        // Keeps boxes that overlap the window, even partly: with the frog at 1000, those that end
        // beyond 700 and begin before 4000.
        if (rect.getMaxX() > x - kLookBehind && rect.getMinX() < x + kLookAhead)
            clocks.push_back(rect);
    }
    return clocks;
}

bool waitingToStart(scenes::LumbrackController& run) {
    return !run.isMoving() && !run.isInputBlocked() && run.getFrog()->isOnTheGround();
}

class NeverJumping : public Player {
public:
    std::string name() const override { return "never jumps"; }
    bool taps(scenes::LumbrackController& run, int) override { return waitingToStart(run); }
};

class FixedInterval : public Player {
public:
    // Rounds to whole frames, 0.3 s to 36, and to no less than 1, because taps divides by it.
    explicit FixedInterval(float seconds)
        : every_(std::max(1, static_cast<int>(std::lround(seconds * kFramesPerSecond)))) {}
    std::string name() const override {
        return fmt::format("taps every {:.2f} s", static_cast<float>(every_) / kFramesPerSecond);
    }
    bool taps(scenes::LumbrackController& run, int frame) override {
        // Taps on each frame until the run starts. After that it goes by the run's frame count,
        // not by the time since the start: 36, 72, 108 and so on for 0.3 s.
        return !run.isStarted() || frame % every_ == 0;
    }

private:
    int every_;
};

class RandomTaps : public Player {
public:
    RandomTaps(float seconds, unsigned seed) : mean_(seconds), random_(seed) {}
    std::string name() const override {
        return fmt::format("random taps, {:.2f} s apart on average", mean_);
    }
    bool taps(scenes::LumbrackController& run, int frame) override {
        if (!run.isStarted()) return true;
        if (frame < next_) return false;
        // The rate is the inverse of the mean, so seconds must be above zero. A drawn wait of 0.25
        // s becomes 30 frames, and a tiny one still becomes 1.
        std::exponential_distribution<float> wait(1.f / mean_);
        next_ = frame + std::max(1, static_cast<int>(wait(random_) * kFramesPerSecond));
        return true;
    }

private:
    float mean_;
    std::mt19937 random_;
    int next_ = 0;
};

// How a reading player sees and taps.
struct Reading {
    float lookAhead = kLookAhead; // how far past the frog it reads (when not screenOnly)
    bool screenOnly = false;      // reads up to the screen's right edge instead
    int jitterFrames = 0;         // uniform timing error, frames either way
    float errorSeconds = 0.f;     // normal timing error, one standard deviation
    float forgetting = 0.f;
    probe::WaySearch::Jumps jumps = probe::WaySearch::Jumps::Double;
};

// The world x of the screen's right edge, as the run's camera shows it now.
float ScreenRightEdge(scenes::LumbrackController& run) {
    pond::Scene* scene = run.getScene();
    const pond::Size view = scene->getContentSize();
    return scene->getDefaultCamera().viewToWorld({view.width, 0.f}, view).x;
}

class Searching : public Player {
public:
    Searching(std::string name, Reading reading, unsigned seed)
        : name_(std::move(name)), reading_(reading), random_(seed) {}
    std::string name() const override { return name_; }

    bool taps(scenes::LumbrackController& run, int frame) override {
        if (!run.isStarted()) return true;
        // A due tap comes before any planning, and the comparison also catches a frame that has
        // already passed.
        if (!planned_.empty() && planned_.front() <= frame) {
            planned_.erase(planned_.begin());
            return true;
        }
        game::Frog& frog = *run.getFrog();
        // No new plan while taps are queued, the frog is in the air or the input is blocked.
        if (!planned_.empty() || !frog.isOnTheGround() || run.isInputBlocked()) {
            if (!frog.isOnTheGround()) hopDone_ = true; // a new landing needs a new plan
            return false;
        }
        // After a plan is made, hopDone_ stays false until the frog has been seen off the ground,
        // so one landing is not planned twice.
        if (!hopDone_ || frame < nextLook_) return false;
        plan(run, frame);
        // The plan may ask for a tap in this very frame, so the queue is checked again before the
        // answer is given.
        if (!planned_.empty() && planned_.front() <= frame) {
            planned_.erase(planned_.begin());
            return true;
        }
        return false;
    }

private:
    int timingError() {
        if (reading_.errorSeconds > 0.f) {
            std::normal_distribution<float> error(0.f, reading_.errorSeconds * kFramesPerSecond);
            return static_cast<int>(std::lround(error(random_)));
        }
        std::uniform_int_distribution<int> off(-reading_.jitterFrames, reading_.jitterFrames);
        return off(random_);
    }

    void plan(scenes::LumbrackController& run, int frame) {
        game::Frog& frog = *run.getFrog();
        const float x = frog.getPositionX();
        const float ahead = reading_.screenOnly ? ScreenRightEdge(run) : x + reading_.lookAhead;
        scenes::CourseBoxes near;
        const scenes::CourseBoxes all = scenes::CollectCourseBoxes(*run.getGameLayer());
        // A piece counts as seen when any of it is on the screen: it is then seen whole.
        const auto keep = [x, ahead](const pond::Rect& box) {
            return box.getMaxX() > x - kLookBehind && box.getMinX() < ahead;
        };
        std::copy_if(all.grounds.begin(), all.grounds.end(), std::back_inserter(near.grounds),
                     keep);
        std::copy_if(all.crates.begin(), all.crates.end(), std::back_inserter(near.crates), keep);
        std::vector<pond::Rect> clocks = clocksNear(run, x);
        std::erase_if(clocks, [&keep](const pond::Rect& box) { return !keep(box); });
        probe::CourseCopy copy(near, ahead, clocks);
        const probe::FrogState state{frog.getPosition(), frog.getCollider()->getVelocity().x,
                                     frog.getSpeedBonus(), !run.isMoving()};
        // A hop after which another one follows, with a tenth of a second to spare, or the best
        // it can find (the course ahead may not be laid yet).
        std::optional<probe::Hop> hop;
        for (const auto& [lookahead, window] : {std::pair{1, 12}, {0, 12}, {0, 6}, {0, 2}}) {
            probe::WaySearch search(copy, window, 2500, reading_.jumps);
            hop = search.bestHop(state, lookahead, kChoices);
            if (hop) break;
        }
        if (!hop) {
            nextLook_ = frame + kReplanFrames;
            return;
        }
        // A player who reads the screen keeps looking while it runs on (more course comes into
        // view): it settles on a hop only when the first tap is near.
        if (reading_.screenOnly && run.isMoving() && (hop->first < 0 || hop->first > kCommitFrames)) {
            nextLook_ = frame + kReplanFrames;
            return;
        }
        hopDone_ = false;
        // A tap in the copy's frame f comes before the game's frame f + 1 from now.
        if (hop->first >= 0) {
            const int first =
                run.isMoving() ? std::max(frame, frame + 1 + hop->first + timingError()) : frame;
            planned_.push_back(first);
            std::uniform_real_distribution<float> chance(0.f, 1.f);
            if (hop->second >= 0 && chance(random_) >= reading_.forgetting)
                planned_.push_back(
                    std::max(first + 1, first + hop->second - hop->first + timingError()));
        }
    }

    std::string name_;
    Reading reading_;
    std::mt19937 random_;
    std::vector<int> planned_; // frames to tap at
    bool hopDone_ = true;
    int nextLook_ = 0;
};

} // namespace

std::unique_ptr<Player> MakeNeverJumping() {
    return std::make_unique<NeverJumping>();
}
std::unique_ptr<Player> MakeFixedInterval(float seconds) {
    return std::make_unique<FixedInterval>(seconds);
}
std::unique_ptr<Player> MakeRandomTaps(float seconds, unsigned seed) {
    return std::make_unique<RandomTaps>(seconds, seed);
}
std::unique_ptr<Player> MakeSearching(std::string name, int jitterFrames, float forgetting,
                                      unsigned seed) {
    Reading reading;
    reading.jitterFrames = jitterFrames;
    reading.forgetting = forgetting;
    return std::make_unique<Searching>(std::move(name), reading, seed);
}
std::unique_ptr<Player> MakeScreenReader(std::string name, ScreenSkill skill, unsigned seed) {
    Reading reading;
    reading.screenOnly = true;
    reading.errorSeconds = skill.errorSeconds;
    reading.forgetting = skill.forgetting;
    if (skill.singleJumps) reading.jumps = probe::WaySearch::Jumps::SingleOnly;
    return std::make_unique<Searching>(std::move(name), reading, seed);
}

} // namespace playtest
