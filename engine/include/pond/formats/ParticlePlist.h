#pragma once

#include <pond/base/Color.h>
#include <pond/base/Geometry.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Particle-definition plist: the settings of one emitter. Written by the asset generator
// (tools/artgen), read by the particle systems.
//
// An XML property list (<plist version="1.0"> holding one <dict>). Numbers are <real> (an
// <integer> is accepted wherever a <real> is); "+Variance" keys give the half-width of a
// uniform spread around their base value and default to 0. Angles are degrees, 0 pointing
// right, growing counter-clockwise; y grows upward; lengths are pixels, times seconds.
//
//   format               <integer>  1; other versions are refused
//   maxParticles         <integer>  particles alive at once, 1..100000 (required)
//   mode                 <string>   "gravity" or "radial" (required)
//   duration             emission time; negative (written as -1) emits until stopped
//   emissionRate         new particles per second, >= 0
//   angle (+Variance)    direction of emission
//   life (+Variance)     time a particle lives, >= 0
//   startSize, endSize (+Variance)        diameter at birth and at death
//   startColor, endColor (+Variance)      <array> of four reals: red, green, blue, alpha 0..1
//   startSpin, endSpin (+Variance)        rotation of the particle picture at birth and death
//   sourceVarianceX, sourceVarianceY      half-size of the box particles are born in
//   additive             <true/> or <false/>: blend by adding light
//   textureFile          <string>   PNG file name relative to the folder of the plist
//   textureImage         <data>     the same PNG embedded as base64; at least one of the two
//                                   must be there (the engine prefers the file, then the data)
// Gravity mode (particles fly from the source and are pulled by gravity):
//   gravityX, gravityY, speed (+Variance), radialAcceleration (+Variance),
//   tangentialAcceleration (+Variance)
// Radial mode (particles circle the source):
//   startRadius, endRadius (+Variance), rotatePerSecond (+Variance) in degrees per second
//
// Missing optional keys take the defaults of ParticleDefinition; unknown keys are ignored.
namespace pond::formats {

enum class EmitterMode { Gravity, Radial };

// A value and the half-width of its random spread.
struct Spread {
    float value = 0.f;
    float variance = 0.f;

    bool operator==(const Spread&) const = default;
};

struct ColorSpread {
    Color4F value{1.f, 1.f, 1.f, 1.f};
    Color4F variance{0.f, 0.f, 0.f, 0.f};

    bool operator==(const ColorSpread&) const = default;
};

// Everything an emitter needs, as stored in a particle plist.
struct ParticleDefinition {
    static constexpr float kForever = -1.f;

    int maxParticles = 100;
    float duration = kForever;
    float emissionRate = 10.f;
    EmitterMode mode = EmitterMode::Gravity;
    Spread angle{90.f, 0.f};
    Spread life{1.f, 0.f};
    Spread startSize{16.f, 0.f};
    Spread endSize{16.f, 0.f};
    ColorSpread startColor;
    ColorSpread endColor;
    Spread startSpin;
    Spread endSpin;
    Vec2 sourceVariance;

    Vec2 gravity;                   // gravity mode
    Spread speed;
    Spread radialAcceleration;
    Spread tangentialAcceleration;

    Spread startRadius;             // radial mode
    Spread endRadius;
    Spread rotatePerSecond;

    bool additive = false;
    std::string textureFile;
    std::vector<std::uint8_t> textureImage;   // PNG bytes, empty when not embedded

    bool runsForever() const { return duration < 0.f; }
    bool operator==(const ParticleDefinition&) const = default;
};

inline constexpr int kParticleFormat = 1;
inline constexpr int kMaxParticles = 100000;

// The plist text of `definition`, every key written; the same definition gives the same bytes.
std::string writeParticlePlist(const ParticleDefinition& definition);

// The definition in `xml`; nullopt for anything that is not a valid definition (broken or
// truncated XML, missing required keys, wrong value kinds, out-of-range values, no texture),
// with the reason in `error` when given.
std::optional<ParticleDefinition> readParticlePlist(std::string_view xml,
                                                    std::string* error = nullptr);

} // namespace pond::formats
