#pragma once

#include "pond/base/Create.h"
#include "pond/base/Geometry.h"
#include "pond/base/Ref.h"
#include "pond/base/Value.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pond {

// One tileset of a map: the gids it covers start at firstGid; tile properties are kept by gid.
struct TilesetInfo {
    int firstGid = 0;
    std::string name;
    Size tileSize;
    int tileCount = 0;
    std::string source;                             // the external .tsx file; "" when embedded
    std::unordered_map<int, ValueMap> tileProperties;
};

// One object group. Objects are value maps: "x", "y", "width", "height" (floats; "y" upward,
// see TileMapInfo), "gid" (int) for tile objects, "id", "name", "type" when present, and the
// object's own properties (an attribute wins over a property of the same name).
struct TileObjectGroup {
    std::string name;
    Vec2 offset;                                    // editor offset, y downward, already applied
    ValueMap properties;
    std::vector<ValueMap> objects;
};

// What the game reads from a TMX tile map: sizes, tilesets with their tile properties and the
// object groups. Tile layers are not read; nothing of a map is drawn.
//
// Object positions are turned to the engine's upward y: y = H - editorY - height, where H is the
// map height in pixels and editorY the editor's y (downward from the top; for a tile object the
// editor puts it at the object's bottom edge) with the group offsets added. The formula is the
// same for every kind of object; the game's level builder relies on exactly this.
//
// Property values are strings unless the TMX property has type int, float or bool.
class TileMapInfo : public Ref {
    friend Creator;

public:
    // The file is found through FileUtils. Null when it is missing, is not well-formed XML or
    // has no <map> root (one line on stderr); a missing external tileset only leaves that
    // tileset without properties.
    static TileMapInfo* create(const std::string& tmxFile);

    const Size& getMapSize() const { return mapSize_; }      // in tiles
    const Size& getTileSize() const { return tileSize_; }    // in pixels
    float getMapHeightInPixels() const { return mapSize_.height * tileSize_.height; }
    const ValueMap& getProperties() const { return properties_; }
    const std::vector<TilesetInfo>& getTilesets() const { return tilesets_; }

    // Properties of the tile with this gid (flip bits ignored); an empty map when it has none.
    const ValueMap& getPropertiesForGID(int gid) const;
    // The tileset that owns the gid, or null.
    const TilesetInfo* getTilesetForGID(int gid) const;

    const TileObjectGroup* getObjectGroup(std::string_view name) const;   // null when missing
    // In map order.
    const std::vector<TileObjectGroup>& getObjectGroups() const { return objectGroups_; }

protected:
    TileMapInfo() = default;
    bool init(const std::string& tmxFile);

private:
    Size mapSize_;
    Size tileSize_;
    ValueMap properties_;
    std::vector<TilesetInfo> tilesets_;
    std::vector<TileObjectGroup> objectGroups_;
};

} // namespace pond
