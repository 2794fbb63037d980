/*
 * Turns the XML of a TMX map into sizes, properties, tilesets and object groups that callers look
 * up by gid or by name. A call enters through create, which answers from a cache keyed by path or
 * builds a new map, whose init does the parsing. Tilesets, inline or from their own files, are
 * read before the object groups, because a tile object without a size asks the finished tileset
 * list for one. Group offsets are passed down through nested layers and added to each object's
 * position, and y is turned to count upward from the map's bottom.
 */
#include "pond/tilemap/TileMapInfo.h"

#include "pond/base/Log.h"
#include "pond/base/Numbers.h"
#include "pond/base/RefPtr.h"
#include "pond/platform/FileUtils.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <unordered_map>

namespace pond {

namespace {

// TMX keeps the flip and rotation flags of a tile in the top bits of its gid.
constexpr unsigned kGidFlagMask = 0xF0000000u;

// Clearing the top four bits leaves at most 0x0FFFFFFF, so the cast to int cannot turn negative:
// 0x80000005 becomes 5.
int cleanGid(unsigned rawGid) {
    return static_cast<int>(rawGid & ~kGidFlagMask);
}

template <class Number>
Number parseNumber(std::string_view text) {
    Number number{};
    pond::FromChars(text.data(), text.data() + text.size(), number);   // 0 when malformed
    return number;
}

// A property without a type counts as a string, and a type not handled here keeps its text as a
// string too. The views point into the XML document, so the string case copies the text before the
// document goes away.
Value propertyValue(const pugi::xml_node& property) {
    const std::string_view type = property.attribute("type").as_string("string");
    // Long strings are written as the element's text instead of a value attribute.
    const pugi::xml_attribute attribute = property.attribute("value");
    // The test is for the attribute's presence, not its content: an empty value attribute still
    // wins over the element's text.
    const std::string_view text = attribute ? attribute.as_string() : property.text().as_string();
    if (type == "int") return Value(parseNumber<int>(text));
    if (type == "float") return Value(parseNumber<float>(text));
    if (type == "bool") return Value(text == "true" || text == "1");
    return Value(std::string(text));
}

// An owner without a properties element gives an empty map; when a name occurs twice, the later
// value replaces the earlier.
ValueMap parseProperties(const pugi::xml_node& owner) {
    ValueMap properties;
    for (const pugi::xml_node property : owner.child("properties").children("property")) {
        properties[property.attribute("name").as_string()] = propertyValue(property);
    }
    return properties;
}

// Keeps the trailing slash so a relative name can be appended directly: "maps/a.tmx" gives
// "maps/", and a bare file name gives an empty prefix.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Needs tileset.firstGid set beforehand, since the property keys are global gids: with firstGid
// 10, local tile 3 is stored under 13.
void readTilesetBody(const pugi::xml_node& node, TilesetInfo& tileset) {
    tileset.name = node.attribute("name").as_string();
    tileset.tileSize = Size(node.attribute("tilewidth").as_float(),
                            node.attribute("tileheight").as_float());
    tileset.tileCount = node.attribute("tilecount").as_int();
    for (const pugi::xml_node tile : node.children("tile")) {
        ValueMap properties = parseProperties(tile);
        if (properties.empty()) continue;
        // A gid beyond int cannot be named by any object: such a tile is skipped.
        const long long gid =
            static_cast<long long>(tileset.firstGid) + tile.attribute("id").as_int();
        if (gid < std::numeric_limits<int>::min() || gid > std::numeric_limits<int>::max()) {
            logWarning("tile map: skipped tile " + std::string(tile.attribute("id").as_string()) +
                       " of tileset " + tileset.name + " (its gid is out of range)");
            continue;
        }
        tileset.tileProperties[static_cast<int>(gid)] = std::move(properties);
    }
}

TilesetInfo parseTileset(const pugi::xml_node& node, const std::string& mapDirectory) {
    TilesetInfo tileset;
    // The first gid is taken from the map's own element even for an external tileset; reading the
    // tileset's file later leaves it untouched.
    tileset.firstGid = node.attribute("firstgid").as_int(1);
    const std::string source = node.attribute("source").as_string();
    if (source.empty()) {
        readTilesetBody(node, tileset);
        return tileset;
    }
    tileset.source = source.front() == '/' ? source : mapDirectory + source;
    const FileUtils& files = FileUtils::getInstance();
    pugi::xml_document document;
    const bool exists = !files.fullPathForFilename(tileset.source).empty();
    const pugi::xml_node root =
        exists && document.load_string(files.getStringFromFile(tileset.source).c_str())
            ? document.child("tileset") : pugi::xml_node();
    if (!root) {
        logWarning("tile map: cannot read tileset " + tileset.source +
                   "; its tiles have no properties");
        // Still returned with its firstGid, so its gids go on resolving to this entry instead of
        // falling to the tileset below it.
        return tileset;
    }
    readTilesetBody(root, tileset);
    return tileset;
}

// What a group passes down to its objects: where its content sits and how tall the map is.
struct GroupFrame {
    // Sum of the offsets of all enclosing layers and of the group itself, with y still counting
    // downward.
    Vec2 offset;
    float mapHeight = 0.f;
    const TileMapInfo* map = nullptr;
};

ValueMap parseObject(const pugi::xml_node& node, const GroupFrame& frame) {
    // Custom properties go in first, so the built-in keys written below replace any that share
    // their name.
    ValueMap object = parseProperties(node);
    const pugi::xml_attribute gid = node.attribute("gid");
    float width = node.attribute("width").as_float();
    float height = node.attribute("height").as_float();
    if (gid) {
        // Read as unsigned because a flip flag in the highest bit would not fit an int. Only the
        // cleaned gid is stored, so the object keeps no trace of its flipping.
        const int cleaned = cleanGid(gid.as_uint());
        object["gid"] = Value(cleaned);
        // A tile object saved without a size is drawn at its tile's size.
        if (const TilesetInfo* tileset = frame.map->getTilesetForGID(cleaned)) {
            if (!node.attribute("width")) width = tileset->tileSize.width;
            if (!node.attribute("height")) height = tileset->tileSize.height;
        }
    }
    const float editorY = node.attribute("y").as_float() + frame.offset.y;
    object["x"] = Value(node.attribute("x").as_float() + frame.offset.x);
    // Height must be settled by now, tile size included. On a map 320 high, a rectangle at y 100
    // with height 32 and no offset gets 320 - 100 - 32 = 188.
    object["y"] = Value(frame.mapHeight - editorY - height);
    object["width"] = Value(width);
    object["height"] = Value(height);
    if (const auto id = node.attribute("id")) object["id"] = Value(id.as_int());
    if (const auto name = node.attribute("name")) object["name"] = Value(name.as_string());
    const pugi::xml_attribute type = node.attribute("type") ? node.attribute("type")
                                                            : node.attribute("class");
    if (type) object["type"] = Value(type.as_string());
    return object;
}

Vec2 offsetOf(const pugi::xml_node& node) {
    return {node.attribute("offsetx").as_float(), node.attribute("offsety").as_float()};
}

// Object groups may sit inside group layers, whose offsets add up.
void collectObjectGroups(const pugi::xml_node& parent, const GroupFrame& parentFrame,
                         std::vector<TileObjectGroup>& groups) {
    for (const pugi::xml_node child : parent.children()) {
        const std::string_view tag = child.name();
        // Each child starts from a fresh copy of the parent's frame, so siblings do not add to
        // each other. An object group offset by (2, 3) inside a layer offset by (10, 5) ends at
        // (12, 8).
        GroupFrame frame = parentFrame;
        frame.offset += offsetOf(child);
        if (tag == "group") {
            // Nested groups land in the same flat list, in document order; the enclosing layer's
            // name and properties are not kept.
            collectObjectGroups(child, frame, groups);
            continue;
        }
        if (tag != "objectgroup") continue;
        TileObjectGroup group;
        group.name = child.attribute("name").as_string();
        // Already included in the objects' x and y, so adding it to them again would shift them
        // twice.
        group.offset = frame.offset;
        group.properties = parseProperties(child);
        for (const pugi::xml_node object : child.children("object")) {
            group.objects.push_back(parseObject(object, frame));
        }
        groups.push_back(std::move(group));
    }
}

} // namespace

TileMapInfo* TileMapInfo::create(const std::string& tmxFile) {
    // A map is read once: every run lays its course from the same file, and a map never changes
    // once read (all it offers is const). A file whose text has changed is read again.
    struct Read {
        std::string text;
        RefPtr<TileMapInfo> map;
    };
    static std::unordered_map<std::string, Read> read;
    const FileUtils& files = FileUtils::getInstance();
    // The resolved path is the key, so different names that lead to the same file share one map.
    const std::string path = files.fullPathForFilename(tmxFile);
    if (path.empty()) return pond::create<TileMapInfo>(tmxFile); // says why
    std::string text = files.getStringFromFile(path);
    const auto found = read.find(path);
    if (found != read.end() && found->second.text == text) return found->second.map.get();
    TileMapInfo* map = pond::create<TileMapInfo>(tmxFile);
    // A failed read is not stored: the next call tries again, and an earlier entry for this path
    // stays as it was. Replacing an entry releases the cache's hold on the old map.
    if (map != nullptr) read[path] = Read{std::move(text), map};
    return map;
}

// Both failure returns come before the first member is written.
bool TileMapInfo::init(const std::string& tmxFile) {
    const FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(tmxFile);
    if (path.empty()) {
        logWarning("tile map: no file " + tmxFile);
        return false;
    }
    pugi::xml_document document;
    const std::string text = files.getStringFromFile(path);
    const pugi::xml_parse_result parsed = document.load_string(text.c_str());
    const pugi::xml_node map = document.child("map");
    if (!parsed || !map) {
        logWarning("tile map: " + path + " is not a tile map (" +
                   (parsed ? "no <map> root" : parsed.description()) + ")");
        return false;
    }
    mapSize_ = Size(map.attribute("width").as_float(), map.attribute("height").as_float());
    tileSize_ = Size(map.attribute("tilewidth").as_float(), map.attribute("tileheight").as_float());
    properties_ = parseProperties(map);
    for (const pugi::xml_node tileset : map.children("tileset")) {
        // Relative tileset sources start from the directory of the resolved path, not of the name
        // the caller passed.
        tilesets_.push_back(parseTileset(tileset, directoryOf(path)));
    }
    collectObjectGroups(map, GroupFrame{{}, getMapHeightInPixels(), this}, objectGroups_);
    return true;
}

// Picks the highest firstGid not above the gid, whatever order the tilesets are in: with first
// gids 1 and 65, gid 64 belongs to the first and 70 to the second. A gid below every firstGid
// gives null.
const TilesetInfo* TileMapInfo::getTilesetForGID(int gid) const {
    const int cleaned = cleanGid(static_cast<unsigned>(gid));
    const TilesetInfo* owner = nullptr;
    for (const TilesetInfo& tileset : tilesets_) {
        if (tileset.firstGid <= cleaned && (!owner || tileset.firstGid > owner->firstGid)) {
            owner = &tileset;
        }
    }
    return owner;
}

const ValueMap& TileMapInfo::getPropertiesForGID(int gid) const {
    // Static, so the returned reference stays valid when there is nothing to find.
    static const ValueMap kNone;
    const TilesetInfo* tileset = getTilesetForGID(gid);
    if (!tileset) return kNone;
    const auto found = tileset->tileProperties.find(cleanGid(static_cast<unsigned>(gid)));
    return found == tileset->tileProperties.end() ? kNone : found->second;
}

// Returns the first group in document order when names repeat. The pointer refers into this map's
// own list, so it is good only while the map lives.
const TileObjectGroup* TileMapInfo::getObjectGroup(std::string_view name) const {
    const auto found = std::find_if(objectGroups_.begin(), objectGroups_.end(),
                                    [name](const TileObjectGroup& g) { return g.name == name; });
    return found == objectGroups_.end() ? nullptr : &*found;
}

} // namespace pond
