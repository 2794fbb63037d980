/*
 * Holds the settings of the game's particle effects and turns them into files. The add helpers
 * append groups of definitions to one vector, which particleEffects sorts and returns with the
 * texture file and image still unset. writeParticles renders the textures first, then fills in
 * those two fields for each definition and writes its plist. In a definition a pair is a middle
 * value followed by its variance. Designated initialisers must keep the order in which the
 * structure declares its fields, and a field left out keeps its default.
 */
#include "ParticleEffects.h"

#include "Output.h"

#include <algorithm>
#include <map>

namespace artgen {

namespace {

using pond::Color4F;
using pond::Vec2;
using pond::formats::ColorSpread;
using pond::formats::EmitterMode;
using pond::formats::ParticleDefinition;
using pond::formats::Spread;
using T = ParticleTexture;

// Marks an emitter without an end, so for these effects the pool is sized by emission rate times
// the longest life, not by rate times duration.
constexpr float kForever = ParticleDefinition::kForever;
// 90 give or take 180 runs from -90 to 270, one full turn, so the middle value has no influence on
// the result.
constexpr Spread kAllAround{90.f, 180.f};
// Used below as the variance of a colour, where four zeros mean no variation. In the end colours
// this keeps the final alpha at exactly 0, so particles fade out completely and do not vanish with
// a visible pop.
constexpr Color4F kClear{0.f, 0.f, 0.f, 0.f};

// Gold sparkles of a coin, dust and stars of crashes. Angles: 90 is up. Only the bar's sparks add
// light: on the bright backgrounds of the game additive colours would wash out to white.
void addPickupsAndCrashes(std::vector<ParticleEffect>& out) {
    // A burst: 220 per second for 0.12 s gives about 26 particles, which fits the pool of 30. The
    // shortest life, 0.3 s, outlasts the emission, so the whole burst is visible together.
    out.push_back({"collect", T::Glint, {.maxParticles = 30, .duration = 0.12f,
        .emissionRate = 220.f, .angle = kAllAround, .life = {0.45f, 0.15f},
        .startSize = {26.f, 8.f}, .endSize = {6.f, 3.f},
        .startColor = {{1.f, 0.8f, 0.12f, 1.f}, {0.f, 0.08f, 0.1f, 0.f}},
        .endColor = {{1.f, 0.93f, 0.45f, 0.f}, kClear}, .startSpin = {0.f, 45.f},
        .endSpin = {180.f, 90.f}, .sourceVariance = {8.f, 8.f}, .gravity = {0.f, -220.f},
        .speed = {170.f, 60.f}}});
    // The negative radial acceleration works as a brake: 110 - 60 * 0.8 leaves a speed of about 62
    // at the end of an average life. The puffs double in size meanwhile, so the cloud swells more
    // than it flies apart. About 18 are born for a pool of 20.
    out.push_back({"cage_expl_smoke", T::Puff, {.maxParticles = 20, .duration = 0.1f,
        .emissionRate = 180.f, .angle = kAllAround, .life = {0.8f, 0.25f},
        .startSize = {46.f, 14.f}, .endSize = {96.f, 20.f},
        .startColor = {{0.98f, 0.95f, 0.88f, 0.95f}, {0.02f, 0.03f, 0.05f, 0.05f}},
        .endColor = {{1.f, 1.f, 1.f, 0.f}, kClear}, .startSpin = {0.f, 60.f},
        .endSpin = {0.f, 120.f}, .sourceVariance = {20.f, 14.f}, .gravity = {0.f, 40.f},
        .speed = {110.f, 40.f}, .radialAcceleration = {-60.f, 10.f}}});
    // A star thrown straight up at 260 against a gravity of 420 peaks after about 0.62 s and is
    // falling again when its 0.9 s are over.
    out.push_back({"cage_expl_stars", T::Star, {.maxParticles = 18, .duration = 0.08f,
        .emissionRate = 200.f, .angle = kAllAround, .life = {0.9f, 0.2f},
        .startSize = {30.f, 8.f}, .endSize = {12.f, 4.f},
        .startColor = {{1.f, 0.88f, 0.25f, 1.f}, {0.f, 0.1f, 0.25f, 0.f}},
        .endColor = {{1.f, 0.72f, 0.3f, 0.f}, kClear}, .startSpin = {0.f, 180.f},
        .endSpin = {360.f, 180.f}, .sourceVariance = {10.f, 10.f}, .gravity = {0.f, -420.f},
        .speed = {260.f, 70.f}}});
}

// A crate breaking: wood chips, dust, little stars and a cloud; a head hitting a platform.
void addCollisions(std::vector<ParticleEffect>& out) {
    // The strongest gravity of the set makes the chips feel heavy: 330 / 900 puts the top of the
    // arc at about 0.37 s of a 0.6 s life. No spin is given, since turning a round dot would not
    // show.
    out.push_back({"collision_1", T::Dot, {.maxParticles = 12, .duration = 0.06f,
        .emissionRate = 180.f, .angle = {100.f, 70.f}, .life = {0.6f, 0.15f},
        .startSize = {16.f, 6.f}, .endSize = {12.f, 4.f},
        .startColor = {{0.74f, 0.5f, 0.25f, 1.f}, {0.06f, 0.05f, 0.04f, 0.f}},
        .endColor = {{0.62f, 0.4f, 0.2f, 0.f}, kClear}, .sourceVariance = {18.f, 18.f},
        .gravity = {0.f, -900.f}, .speed = {330.f, 80.f}}});
    // 90 give or take 90 covers the upper half circle, so no dust starts out downwards. 160 * 0.06
    // is 9.6 particles, just inside the pool of 10; raising the rate or the duration means raising
    // the pool too.
    out.push_back({"collision_2", T::Puff, {.maxParticles = 10, .duration = 0.06f,
        .emissionRate = 160.f, .angle = {90.f, 90.f}, .life = {0.6f, 0.15f},
        .startSize = {30.f, 8.f}, .endSize = {62.f, 12.f},
        .startColor = {{0.93f, 0.86f, 0.72f, 0.9f}, {0.03f, 0.03f, 0.03f, 0.05f}},
        .endColor = {{1.f, 0.97f, 0.9f, 0.f}, kClear}, .startSpin = {0.f, 90.f},
        .sourceVariance = {20.f, 10.f}, .gravity = {0.f, 30.f}, .speed = {90.f, 30.f},
        .radialAcceleration = {-50.f, 10.f}}});
    // 160 * 0.05 is exactly the 8 particles of the pool. The angle stays between 30 and 150, so
    // the stars hop upwards before gravity takes them.
    out.push_back({"collision_3", T::Star, {.maxParticles = 8, .duration = 0.05f,
        .emissionRate = 160.f, .angle = {90.f, 60.f}, .life = {0.7f, 0.15f},
        .startSize = {22.f, 6.f}, .endSize = {8.f, 3.f},
        .startColor = {{1.f, 0.92f, 0.35f, 1.f}, {0.f, 0.06f, 0.15f, 0.f}},
        .endColor = {{1.f, 0.8f, 0.3f, 0.f}, kClear}, .startSpin = {0.f, 180.f},
        .endSpin = {270.f, 90.f}, .gravity = {0.f, -500.f}, .speed = {240.f, 60.f}}});
    // The biggest puffs of the set, growing from about 50 to 104. They leave at 80 and are braked
    // to about 44 by the end of an average life, while the small positive gravity lets the cloud
    // rise.
    out.push_back({"collision_smoke", T::Puff, {.maxParticles = 14, .duration = 0.08f,
        .emissionRate = 170.f, .angle = kAllAround, .life = {0.9f, 0.25f},
        .startSize = {50.f, 14.f}, .endSize = {104.f, 20.f},
        .startColor = {{0.9f, 0.86f, 0.8f, 0.85f}, {0.04f, 0.04f, 0.04f, 0.05f}},
        .endColor = {{1.f, 1.f, 1.f, 0.f}, kClear}, .startSpin = {0.f, 60.f},
        .endSpin = {0.f, 120.f}, .sourceVariance = {24.f, 20.f}, .gravity = {0.f, 50.f},
        .speed = {80.f, 30.f}, .radialAcceleration = {-40.f, 10.f}}});
}

// The frog's head against a platform from below: stars and dust fall off its underside.
void addHeadbangs(std::vector<ParticleEffect>& out) {
    // 270 is straight down, and the variance of 70 keeps the directions between 200 and 340, below
    // the horizontal. The emitter is wide and flat, 12 by 4 to either side, like the edge the
    // stars drop from. 140 * 0.06 is 8.4 births, so the pool of 8 is what limits the count.
    out.push_back({"headbang1", T::Star, {.maxParticles = 8, .duration = 0.06f,
        .emissionRate = 140.f, .angle = {270.f, 70.f}, .life = {0.7f, 0.15f},
        .startSize = {26.f, 6.f}, .endSize = {10.f, 3.f},
        .startColor = {{1.f, 0.93f, 0.3f, 1.f}, {0.f, 0.05f, 0.15f, 0.f}},
        .endColor = {{1.f, 0.78f, 0.3f, 0.f}, kClear}, .startSpin = {0.f, 180.f},
        .endSpin = {360.f, 120.f}, .sourceVariance = {12.f, 4.f}, .gravity = {0.f, -300.f},
        .speed = {150.f, 50.f}}});
    // A wider fan than the stars, 190 to 350, but slower and with weak gravity: straight down a
    // puff covers about 60 * 0.5 + 20 * 0.25 = 35 units, so the dust hangs near its origin.
    out.push_back({"headbang2", T::Puff, {.maxParticles = 8, .duration = 0.06f,
        .emissionRate = 140.f, .angle = {270.f, 80.f}, .life = {0.5f, 0.12f},
        .startSize = {20.f, 6.f}, .endSize = {40.f, 8.f},
        .startColor = {{0.95f, 0.9f, 0.8f, 0.85f}, {0.03f, 0.03f, 0.03f, 0.05f}},
        .endColor = {{1.f, 1.f, 1.f, 0.f}, kClear}, .startSpin = {0.f, 90.f},
        .sourceVariance = {16.f, 3.f}, .gravity = {0.f, -40.f}, .speed = {60.f, 20.f}}});
}

// Celebrations of the shop and the results: bursts, rings and confetti.
void addCelebrations(std::vector<ParticleEffect>& out) {
    // Radial mode moves particles by radius and rotation, so speed and gravity are not set. The
    // ring grows from a radius of about 8 to 110 within 0.5 s and turns 120 * 0.5 = 60 degrees on
    // the way, which bends the burst into a slight swirl.
    out.push_back({"perk_buy", T::Glint, {.maxParticles = 26, .duration = 0.1f,
        .emissionRate = 240.f, .mode = EmitterMode::Radial, .angle = kAllAround,
        .life = {0.5f, 0.1f}, .startSize = {26.f, 6.f}, .endSize = {6.f, 2.f},
        .startColor = {{0.45f, 0.95f, 0.3f, 1.f}, {0.1f, 0.05f, 0.15f, 0.f}},
        .endColor = {{1.f, 0.9f, 0.3f, 0.f}, kClear}, .startSpin = {0.f, 45.f},
        .endSpin = {90.f, 45.f}, .startRadius = {8.f, 4.f}, .endRadius = {110.f, 20.f},
        .rotatePerSecond = {120.f, 40.f}}});
    // A short fountain, not a burst: 28 stars spread over 0.4 s, between 50 and 130 degrees.
    // Gravity is positive, so they speed up as they rise and shrink to almost nothing.
    out.push_back({"perk_bought", T::Star, {.maxParticles = 32, .duration = 0.4f,
        .emissionRate = 70.f, .angle = {90.f, 40.f}, .life = {0.7f, 0.2f},
        .startSize = {22.f, 6.f}, .endSize = {4.f, 2.f},
        .startColor = {{1.f, 0.82f, 0.2f, 1.f}, {0.f, 0.1f, 0.15f, 0.f}},
        .endColor = {{1.f, 0.95f, 0.7f, 0.f}, kClear}, .startSpin = {0.f, 90.f},
        .endSpin = {180.f, 90.f}, .sourceVariance = {30.f, 10.f}, .gravity = {0.f, 60.f},
        .speed = {90.f, 30.f}}});
    // Births are scattered over an area 140 wide and 32 high, while a glint drifts only about 20 *
    // 0.6 = 12 units. The sparkles therefore twinkle where they appear, and the source area alone
    // decides the shape.
    out.push_back({"text", T::Glint, {.maxParticles = 26, .duration = 0.5f,
        .emissionRate = 40.f, .angle = kAllAround, .life = {0.6f, 0.2f},
        .startSize = {22.f, 8.f}, .endSize = {2.f, 1.f},
        .startColor = {{1.f, 0.9f, 0.35f, 1.f}, {0.f, 0.06f, 0.2f, 0.f}},
        .endColor = {{1.f, 0.75f, 0.2f, 0.f}, kClear}, .startSpin = {0.f, 30.f},
        .endSpin = {90.f, 30.f}, .sourceVariance = {70.f, 16.f}, .speed = {20.f, 10.f}}});
    // The fullest of the one-shot effects, with 70 * 0.8 = 56 stars. The longest life of 1.3 s
    // exceeds the emission time, so none needs to die before the last is born, and the pool of 80
    // leaves room to spare.
    out.push_back({"highscore", T::Star, {.maxParticles = 80, .duration = 0.8f,
        .emissionRate = 70.f, .angle = {90.f, 60.f}, .life = {1.f, 0.3f},
        .startSize = {28.f, 10.f}, .endSize = {12.f, 4.f},
        .startColor = {{1.f, 0.78f, 0.3f, 1.f}, {0.f, 0.2f, 0.3f, 0.f}},
        .endColor = {{1.f, 0.5f, 0.8f, 0.f}, kClear}, .startSpin = {0.f, 180.f},
        .endSpin = {360.f, 180.f}, .sourceVariance = {60.f, 10.f}, .gravity = {0.f, -260.f},
        .speed = {200.f, 60.f}}});
}

// Short glowing trails of the second and third jump.
void addJumps(std::vector<ParticleEffect>& out) {
    // 250 give or take 30 points down and slightly to the left. At a speed of 40 a dot moves about
    // 16 units in its life, so the length of the trail comes from the emitter's own movement.
    out.push_back({"doubleJump", T::Dot, {.maxParticles = 32, .duration = 0.3f,
        .emissionRate = 70.f, .angle = {250.f, 30.f}, .life = {0.4f, 0.1f},
        .startSize = {30.f, 8.f}, .endSize = {6.f, 3.f},
        .startColor = {{0.35f, 0.95f, 0.55f, 0.9f}, {0.05f, 0.03f, 0.1f, 0.1f}},
        .endColor = {{0.3f, 0.9f, 1.f, 0.f}, kClear}, .sourceVariance = {10.f, 10.f},
        .speed = {40.f, 15.f}}});
    // Denser and a little longer than the trail of the double jump, 28 particles against 21, and
    // with spinning stars, so the two can be told apart by shape as well as by colour.
    out.push_back({"tripleJump", T::Star, {.maxParticles = 40, .duration = 0.35f,
        .emissionRate = 80.f, .angle = {250.f, 35.f}, .life = {0.45f, 0.1f},
        .startSize = {24.f, 6.f}, .endSize = {6.f, 3.f},
        .startColor = {{0.25f, 0.95f, 0.85f, 0.95f}, {0.05f, 0.05f, 0.05f, 0.05f}},
        .endColor = {{0.6f, 0.45f, 1.f, 0.f}, kClear}, .startSpin = {0.f, 90.f},
        .endSpin = {270.f, 90.f}, .sourceVariance = {10.f, 10.f}, .speed = {45.f, 15.f}}});
}

// Effects that run until they are stopped: trails, glows, the bar's sparks, the trumpets.
void addContinuous(std::vector<ParticleEffect>& out) {
    // A radial emitter run inwards: from a radius of about 80 to 12, turning -200 * 0.8 = -160
    // degrees on an average life. At the longest life, 1 s, 35 particles are alive, so 40 is
    // enough for an endless run.
    out.push_back({"magnet", T::Dot, {.maxParticles = 40, .duration = kForever,
        .emissionRate = 35.f, .mode = EmitterMode::Radial, .angle = kAllAround,
        .life = {0.8f, 0.2f}, .startSize = {18.f, 6.f}, .endSize = {6.f, 2.f},
        .startColor = {{0.8f, 0.4f, 1.f, 0.9f}, {0.1f, 0.1f, 0.f, 0.1f}},
        .endColor = {{1.f, 0.8f, 1.f, 0.f}, kClear}, .startRadius = {80.f, 10.f},
        .endRadius = {12.f, 4.f}, .rotatePerSecond = {-200.f, 40.f}}});
    // Dust is thrown to the left and slightly up, between 145 and 175 degrees. At most about 22 *
    // 0.57 = 13 puffs live at once, so the pool of 24 never holds back the stream.
    out.push_back({"move_back_dynamic", T::Puff, {.maxParticles = 24, .duration = kForever,
        .emissionRate = 22.f, .angle = {160.f, 15.f}, .life = {0.45f, 0.12f},
        .startSize = {14.f, 4.f}, .endSize = {32.f, 8.f},
        .startColor = {{0.93f, 0.85f, 0.7f, 0.85f}, {0.03f, 0.03f, 0.03f, 0.1f}},
        .endColor = {{1.f, 0.97f, 0.9f, 0.f}, kClear}, .startSpin = {0.f, 90.f},
        .sourceVariance = {6.f, 2.f}, .gravity = {0.f, 20.f}, .speed = {70.f, 25.f},
        .radialAcceleration = {-40.f, 10.f}}});
    // The smaller companion of move_back_dynamic: the same colours at a lower alpha, with fewer,
    // smaller and slower puffs. A change of tint should be made in both to keep the dust matching.
    out.push_back({"move_front_dynamic", T::Puff, {.maxParticles = 16, .duration = kForever,
        .emissionRate = 14.f, .angle = {150.f, 20.f}, .life = {0.4f, 0.1f},
        .startSize = {10.f, 3.f}, .endSize = {22.f, 6.f},
        .startColor = {{0.93f, 0.85f, 0.7f, 0.75f}, {0.03f, 0.03f, 0.03f, 0.1f}},
        .endColor = {{1.f, 0.97f, 0.9f, 0.f}, kClear}, .startSpin = {0.f, 90.f},
        .sourceVariance = {5.f, 2.f}, .gravity = {0.f, 20.f}, .speed = {55.f, 20.f},
        .radialAcceleration = {-40.f, 10.f}}});
    // The source is a narrow upright strip, 2 to either side and 10 up and down, like the end of a
    // bar. Sparks leave up and to the left, and gravity bends them down; at most 45 * 0.6 = 27 are
    // alive.
    out.push_back({"progress_bar", T::Glint, {.maxParticles = 40, .duration = kForever,
        .emissionRate = 45.f, .angle = {120.f, 40.f}, .life = {0.45f, 0.15f},
        .startSize = {12.f, 4.f}, .endSize = {2.f, 1.f},
        .startColor = {{1.f, 0.95f, 0.6f, 1.f}, {0.f, 0.05f, 0.2f, 0.f}},
        .endColor = {{1.f, 0.8f, 0.3f, 0.f}, kClear}, .sourceVariance = {2.f, 10.f},
        .gravity = {0.f, -160.f}, .speed = {70.f, 30.f}, .additive = true}});
}

// The menu frog's glow and sparkles, and the confetti puffed by the new rank's trumpets.
void addAmbient(std::vector<ParticleEffect>& out) {
    // Long lives need room even at a low rate: 9 * 2.8 is about 25 dots for a pool of 30. The
    // start alpha varies between 0.35 and 0.65, which keeps the glow uneven and soft.
    out.push_back({"particle_back_mm", T::Dot, {.maxParticles = 30, .duration = kForever,
        .emissionRate = 9.f, .angle = {90.f, 25.f}, .life = {2.2f, 0.6f},
        .startSize = {34.f, 10.f}, .endSize = {12.f, 4.f},
        .startColor = {{1.f, 0.95f, 0.6f, 0.5f}, {0.f, 0.f, 0.2f, 0.15f}},
        .endColor = {{1.f, 0.9f, 0.5f, 0.f}, kClear}, .sourceVariance = {70.f, 12.f},
        .speed = {28.f, 10.f}}});
    // The start colour has no variance here; variety comes from size, spin and the wide source
    // area of 160 by 80. With 5 births a second at most 9 glints show at once.
    out.push_back({"particle_front_mm", T::Glint, {.maxParticles = 16, .duration = kForever,
        .emissionRate = 5.f, .angle = {90.f, 40.f}, .life = {1.4f, 0.4f},
        .startSize = {18.f, 6.f}, .endSize = {2.f, 1.f},
        .startColor = {{1.f, 0.97f, 0.8f, 1.f}, kClear},
        .endColor = {{1.f, 0.8f, 0.3f, 0.f}, kClear}, .startSpin = {0.f, 45.f},
        .endSpin = {120.f, 45.f}, .sourceVariance = {80.f, 40.f}, .speed = {18.f, 8.f}}});
    // Green varies from 0.2 to 1 and blue from 0 to 0.9 while red stays full, which gives the
    // confetti its mixed warm colours. The end colour repeats the same spread with alpha 0,
    // because a single end colour would pull the pieces towards one hue as they fade.
    out.push_back({"trumpet", T::Star, {.maxParticles = 50, .duration = kForever,
        .emissionRate = 30.f, .angle = {90.f, 35.f}, .life = {1.1f, 0.3f},
        .startSize = {16.f, 5.f}, .endSize = {10.f, 3.f},
        .startColor = {{1.f, 0.6f, 0.45f, 1.f}, {0.f, 0.4f, 0.45f, 0.f}},
        .endColor = {{1.f, 0.6f, 0.45f, 0.f}, {0.f, 0.4f, 0.45f, 0.f}},
        .startSpin = {0.f, 180.f}, .endSpin = {360.f, 360.f}, .sourceVariance = {6.f, 6.f},
        .gravity = {0.f, -150.f}, .speed = {170.f, 40.f}}});
}

} // namespace

// The order of the calls does not matter, as the sort below decides the result.
std::vector<ParticleEffect> particleEffects() {
    std::vector<ParticleEffect> effects;
    addPickupsAndCrashes(effects);
    addCollisions(effects);
    addHeadbangs(effects);
    addCelebrations(effects);
    addJumps(effects);
    addContinuous(effects);
    addAmbient(effects);
    // Names become file names and must be unique. The comparison is by character code, so
    // collision_3 comes before collision_smoke.
    std::sort(effects.begin(), effects.end(),
              [](const ParticleEffect& a, const ParticleEffect& b) { return a.name < b.name; });
    return effects;
}

// Needs no preparation by the caller beyond the directory path; the definitions are built afresh
// on each call and edited in place.
void writeParticles(const std::filesystem::path& dir) {
    // Keeps the encoded bytes, so a texture shared by several effects is drawn and compressed
    // once.
    std::map<ParticleTexture, std::vector<std::uint8_t>> pngs;
    for (const ParticleTexture texture : kParticleTextures) {
        // The temporary surface lives until the end of this statement, so the raw pointer stays
        // valid while the PNG is encoded.
        pngs[texture] = pngBytes(drawParticleTexture(texture).get());
        writeFile(dir / particleTextureFile(texture), pngs[texture]);
    }
    // The loop keeps the returned vector alive, which makes it fine to change its elements by
    // reference.
    for (ParticleEffect& effect : particleEffects()) {
        effect.definition.textureFile = particleTextureFile(effect.texture);
        // Relies on kParticleTextures listing each texture an effect uses: a missing one would get
        // a new empty entry here and a plist without a picture.
        effect.definition.textureImage = pngs[effect.texture];
        writeFile(dir / (effect.name + ".plist"),
                  pond::formats::writeParticlePlist(effect.definition));
    }
}

} // namespace artgen
