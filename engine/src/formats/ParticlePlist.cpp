/*
 * Translates a ParticleDefinition to and from an XML property list. Three tables tie plist keys to
 * members for the spreads, colors and vectors, and the remaining fields are handled one by one.
 * Reading starts from a default definition and overwrites what the plist supplies; problems are
 * recorded in the DictReader while the reading goes on, and readDocument then discards the result.
 * The range checks run last because they look at fields filled by the earlier steps.
 */
#include "pond/formats/ParticlePlist.h"

#include "PlistXml.h"

#include <array>
#include <cmath>
#include <limits>

namespace pond::formats {

namespace {

using detail::plist::DictReader;
using detail::plist::Need;
using Def = ParticleDefinition;

// Ties a key to a member through a pointer to member, so a loop can reach the field with
// def.*member. The value is stored under the key itself and its variance under the name that
// variance() builds.
struct SpreadField {
    const char* key;
    Spread Def::*member;
};

// Writer and reader walk the same tables, so every key is written and read the same way.
constexpr std::array kSpreads = {
    SpreadField{"angle", &Def::angle},
    SpreadField{"life", &Def::life},
    SpreadField{"startSize", &Def::startSize},
    SpreadField{"endSize", &Def::endSize},
    SpreadField{"startSpin", &Def::startSpin},
    SpreadField{"endSpin", &Def::endSpin},
    SpreadField{"speed", &Def::speed},
    SpreadField{"radialAcceleration", &Def::radialAcceleration},
    SpreadField{"tangentialAcceleration", &Def::tangentialAcceleration},
    SpreadField{"startRadius", &Def::startRadius},
    SpreadField{"endRadius", &Def::endRadius},
    SpreadField{"rotatePerSecond", &Def::rotatePerSecond},
};

// Like SpreadField, but both value and variance are arrays of four numbers.
struct ColorField {
    const char* key;
    ColorSpread Def::*member;
};

constexpr std::array kColors = {
    ColorField{"startColor", &Def::startColor},
    ColorField{"endColor", &Def::endColor},
};

// Each component has its full key spelled out here; variance() is not applied to these.
struct VecField {
    const char* keyX;
    const char* keyY;
    Vec2 Def::*member;
};

constexpr std::array kVectors = {
    VecField{"sourceVarianceX", "sourceVarianceY", &Def::sourceVariance},
    VecField{"gravityX", "gravityY", &Def::gravity},
};

// "angle" gives "angleVariance".
std::string variance(const char* key) {
    return std::string(key) + "Variance";
}

// The order red, green, blue, alpha is part of the format; readColor() relies on it.
std::array<double, 4> channels(const Color4F& c) {
    return {c.r, c.g, c.b, c.a};
}

// The number as a float; one beyond a float's range makes the definition invalid (it would be
// infinite in the emitter and could never be written back).
float toFloat(DictReader& dict, const std::string& key, double value) {
    // 3e38 passes and 1e39 fails. The 0 returned on failure never reaches the caller of
    // readParticlePlist(), because the recorded error voids the whole definition.
    if (std::fabs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
    dict.fail("has " + key + " beyond the range of a float");
    return 0.f;
}

// An absent key gives nullopt without an error, and the caller keeps its default. An array of the
// wrong length or content also gives nullopt, but realArray() has then recorded the problem.
std::optional<Color4F> readColor(DictReader& dict, const std::string& key) {
    const auto values = dict.realArray(key, Need::Optional, 4);
    if (!values) return std::nullopt;
    const auto& v = *values;
    return Color4F{toFloat(dict, key, v[0]), toFloat(dict, key, v[1]), toFloat(dict, key, v[2]),
                   toFloat(dict, key, v[3])};
}

// The fallback also comes back for a value of the wrong kind, which real() has by then recorded as
// an error.
float readReal(DictReader& dict, const std::string& key, float fallback) {
    const std::optional<double> value = dict.real(key, Need::Optional);
    return value ? toFloat(dict, key, *value) : fallback;
}

void readTables(DictReader& dict, Def& def) {
    for (const auto& field : kSpreads) {
        Spread& spread = def.*field.member;
        // The field's present content serves as the fallback, so a missing key leaves the default
        // in place.
        spread.value = readReal(dict, field.key, spread.value);
        spread.variance = readReal(dict, variance(field.key), spread.variance);
    }
    for (const auto& field : kColors) {
        ColorSpread& color = def.*field.member;
        color.value = readColor(dict, field.key).value_or(color.value);
        color.variance = readColor(dict, variance(field.key)).value_or(color.variance);
    }
    for (const auto& field : kVectors) {
        Vec2& vec = def.*field.member;
        vec.x = readReal(dict, field.keyX, vec.x);
        vec.y = readReal(dict, field.keyY, vec.y);
    }
}

void readScalars(DictReader& dict, Def& def) {
    // Equal bounds admit exactly one format number. The result can be dropped because a mismatch
    // is already recorded in dict.
    dict.integerIn("format", Need::Required, kParticleFormat, kParticleFormat);
    // The 1 is used just when the key is missing or invalid, and the definition is then rejected
    // anyway.
    def.maxParticles = dict.integerIn("maxParticles", Need::Required, 1, kMaxParticles).value_or(1);
    const auto mode = dict.string("mode", Need::Required);
    // A missing mode was reported by string(), so this looks only at a mode that is present.
    if (mode && *mode != "gravity" && *mode != "radial") {
        dict.fail("has the unknown mode \"" + *mode + "\"");
    }
    // An empty optional compares unequal to "radial", so a missing mode lands on Gravity without
    // being dereferenced.
    def.mode = mode == "radial" ? EmitterMode::Radial : EmitterMode::Gravity;
    def.duration = readReal(dict, "duration", def.duration);
    // Every negative duration means "forever"; one value for it, so a definition reads back equal.
    if (def.runsForever()) def.duration = ParticleDefinition::kForever;
    def.emissionRate = readReal(dict, "emissionRate", def.emissionRate);
    def.additive = dict.boolean("additive", Need::Optional).value_or(def.additive);
    def.textureFile = dict.string("textureFile", Need::Optional).value_or("");
    def.textureImage =
        dict.data("textureImage", Need::Optional).value_or(std::vector<std::uint8_t>{});
}

void checkRanges(DictReader& dict, const Def& def) {
    // After a failure the fields may hold fallbacks, and the first error is the one kept, so
    // further checks would add nothing.
    if (!dict.ok()) return;
    if (def.emissionRate < 0.f) dict.fail("has a negative emission rate");
    if (def.life.value < 0.f) dict.fail("has a negative life");
    // Either source of the texture is enough, and both may be given.
    if (def.textureFile.empty() && def.textureImage.empty()) {
        dict.fail("names no texture file and embeds no image");
    }
}

} // namespace

// Checks no ranges itself: a definition with neither texture file nor image is written, but
// readParticlePlist() rejects the result.
std::string writeParticlePlist(const ParticleDefinition& def) {
    namespace plist = detail::plist;
    pugi::xml_document document;
    pugi::xml_node root = plist::beginDocument(document);
    plist::addInteger(root, "format", kParticleFormat);
    plist::addInteger(root, "maxParticles", def.maxParticles);
    plist::addString(root, "mode", def.mode == EmitterMode::Radial ? "radial" : "gravity");
    // Folds negative durations into one value just as the reader does, so -5 is written as
    // kForever.
    plist::addReal(root, "duration",
                   def.runsForever() ? ParticleDefinition::kForever : def.duration);
    plist::addReal(root, "emissionRate", def.emissionRate);
    for (const auto& field : kSpreads) {
        plist::addReal(root, field.key, (def.*field.member).value);
        plist::addReal(root, variance(field.key), (def.*field.member).variance);
    }
    for (const auto& field : kColors) {
        plist::addRealArray(root, field.key, channels((def.*field.member).value));
        plist::addRealArray(root, variance(field.key), channels((def.*field.member).variance));
    }
    for (const auto& field : kVectors) {
        plist::addReal(root, field.keyX, (def.*field.member).x);
        plist::addReal(root, field.keyY, (def.*field.member).y);
    }
    plist::addBool(root, "additive", def.additive);
    // Empty texture fields are left out, and the reader turns a missing key back into an empty
    // field.
    if (!def.textureFile.empty()) plist::addString(root, "textureFile", def.textureFile);
    if (!def.textureImage.empty()) plist::addData(root, "textureImage", def.textureImage);
    return plist::toText(document);
}

std::optional<ParticleDefinition> readParticlePlist(std::string_view xml, std::string* error) {
    // Scalars and tables may be read in either order, but checkRanges() needs both done.
    return detail::plist::readDocument<ParticleDefinition>(
        xml, "particle definition", error, [](DictReader& root, ParticleDefinition& def) {
            readScalars(root, def);
            readTables(root, def);
            checkRanges(root, def);
        });
}

} // namespace pond::formats
