#pragma once

#include "scenes/CourseRules.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/base/Value.h>
#include <pond/tilemap/TileMapInfo.h>

#include <fstream>
#include <string>
#include <vector>

// What the tile-map fuzz target does with one input, shared with the test that replays the kept
// inputs: the map is written to `scratch` and read the way the course reads its patterns (the
// pattern library, every object's tile type and size, the platform chains). False when a
// property that must hold for every map is broken: every platform runs from a start piece to an
// end piece of the pattern.
namespace fuzzing {

inline bool ChainsAreWellFormed(const std::vector<scenes::PlatformPart>& parts) {
    using Type = scenes::PlatformPart::Type;
    for (const auto& chain : scenes::AssemblePlatforms(parts)) {
        if (chain.size() < 2) return false;
        for (const std::size_t index : chain)
            if (index >= parts.size()) return false;
        if (parts[chain.front()].type != Type::Start || parts[chain.back()].type != Type::End)
            return false;
    }
    return true;
}

inline bool ExerciseTileMap(const std::string& text, const std::string& scratch) {
    std::ofstream(scratch, std::ios::binary | std::ios::trunc) << text;
    pond::TileMapInfo* map = pond::TileMapInfo::create(scratch);
    bool ok = true;
    if (map != nullptr) {
        scenes::BuildPatternLibrary(*map);
        for (const pond::TileObjectGroup& group : map->getObjectGroups()) {
            std::vector<scenes::PlatformPart> parts;
            for (const pond::ValueMap& object : group.objects) {
                const auto gid = object.find("gid");
                if (gid == object.end()) continue;
                const pond::ValueMap& properties = map->getPropertiesForGID(gid->second.asInt());
                const auto type = properties.find("type");
                if (type == properties.end()) continue;
                const std::string kind = type->second.asString();
                const auto number = [&object](const char* key) {
                    const auto it = object.find(key);
                    return it == object.end() ? 0.f : it->second.asFloat();
                };
                if (scenes::getTileTypeForID(kind) != "platform") continue;
                const scenes::PlatformPart::Type part = scenes::PlatformPart::TypeOf(kind);
                scenes::GetPlatformImage(part, static_cast<int>(parts.size() % 6));
                parts.push_back(
                    {part, number("x"), number("y"), {number("width"), number("height")}});
            }
            ok = ChainsAreWellFormed(parts) && ok;
        }
    }
    pond::AutoreleasePool::current().drain();
    return ok;
}

} // namespace fuzzing
