#pragma once

#include <pond/actions/Animate.h>
#include <pond/render/SpriteFrame.h>

#include <string>

namespace game {

// The sprite frame named by `pattern` (fmt syntax, the number as the named argument `index`,
// e.g. "jump_{index:0>5}.png"), from the sprite-frame cache; null when absent.
pond::SpriteFrame* makeSpriteFrame(const std::string& pattern, int number);

// Turns numbered sprite frames into engine animations.
class AnimationBuilder {
public:
    // Frames `from` to `to` inclusive (counting down when to < from), each shown for
    // 1 / framesPerSecond, played once. Missing frames are left out, with one warning.
    static pond::Animation* MakeSpriteAnimation(const std::string& pattern, int from, int to,
                                                float framesPerSecond);
};

} // namespace game
