/*
 * Builds engine animations from numbered sprite frames: each number is formatted into a frame
 * name, the name is looked up in the frame cache, and the frames found become one animation.
 */
#include "game/AnimationBuilder.h"

#include <pond/base/Log.h>

#include <fmt/format.h>

#include <vector>

namespace game {

namespace {

// A malformed pattern gives an empty name, which ends as a missing frame, not an exception.
std::string frameName(const std::string& pattern, int number) {
    try {
        return fmt::format(fmt::runtime(pattern), fmt::arg("index", number));
    } catch (const fmt::format_error&) {
        return {};
    }
}

} // namespace

pond::SpriteFrame* makeSpriteFrame(const std::string& pattern, int number) {
    const std::string name = frameName(pattern, number);
    return name.empty() ? nullptr : pond::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

pond::Animation* AnimationBuilder::MakeSpriteAnimation(const std::string& pattern, int from, int to,
                                                       float framesPerSecond) {
    const int stepBy = to < from ? -1 : 1;
    std::vector<pond::RefPtr<pond::Ref>> frames;
    int missing = 0;
    // The end test follows the lookup, so both ends are included: 3 to 1 asks for 3, 2, 1, and 4
    // to 4 for one frame.
    for (int number = from;; number += stepBy) {
        if (pond::SpriteFrame* frame = makeSpriteFrame(pattern, number)) frames.emplace_back(frame);
        else ++missing;
        if (number == to) break;
    }
    if (missing > 0)
        pond::logWarning(fmt::format("animation \"{}\" {}..{}: {} frame(s) missing", pattern, from,
                                     to, missing));
    // A rate of zero or less gives no delay, avoiding a division by zero.
    const float delay = framesPerSecond > 0.f ? 1.f / framesPerSecond : 0.f;
    return pond::Animation::create(frames, delay, 1);
}

} // namespace game
