/*
 * Turns a sprite sheet into property-list XML and back. Writing builds the XML tree straight from
 * the sheet. Reading passes readSheet to the shared document reader, which goes through format
 * number, texture and frames in that order, because the texture size read first sets the bounds
 * for each frame. Errors are recorded on the DictReader objects, so the code asks ok() after a
 * batch of reads instead of after each one, and the first failure ends the reading.
 */
#include "pond/formats/SpriteSheetPlist.h"

#include "PlistXml.h"

#include <set>

namespace pond::formats {

namespace {

using detail::plist::DictReader;
using detail::plist::Need;

// Reads all keys before asking ok(), so the value_or fallbacks are only placeholders: a frame with
// a missing or out-of-range required key is dropped, never returned with them. The sheet's width
// and height must already be set, since they limit x and y.
std::optional<SheetFrame> readFrame(const std::string& name, pugi::xml_node node,
                                    const SpriteSheet& sheet, const DictReader& frames) {
    DictReader frame = frames.nested(node, "sprite sheet frame \"" + name + "\"");
    if (!frame.ok()) return std::nullopt;
    SheetFrame out;
    out.name = name;
    out.x = frame.integerIn("x", Need::Required, 0, sheet.width - 1).value_or(0);
    out.y = frame.integerIn("y", Need::Required, 0, sheet.height - 1).value_or(0);
    out.width = frame.integerIn("width", Need::Required, 1, kMaxTextureSide).value_or(1);
    out.height = frame.integerIn("height", Need::Required, 1, kMaxTextureSide).value_or(1);
    out.rotated = frame.boolean("rotated", Need::Optional).value_or(false);
    out.offsetX = static_cast<float>(frame.real("offsetX", Need::Optional).value_or(0.0));
    out.offsetY = static_cast<float>(frame.real("offsetY", Need::Optional).value_or(0.0));
    // Without an original size, the frame's own upright size is used, so width and height must be
    // read first.
    out.originalWidth =
        frame.integerIn("originalWidth", Need::Optional, 1, kMaxTextureSide).value_or(out.width);
    out.originalHeight =
        frame.integerIn("originalHeight", Need::Optional, 1, kMaxTextureSide).value_or(out.height);
    if (!frame.ok()) return std::nullopt;
    // Width and height describe the upright picture; a rotated one lies on its side in the
    // texture. A rotated 30x50 frame covers 50x30, so at x = 80 in a 128 wide texture it ends at
    // 130 and is refused, while unrotated it would end at 110.
    const int footprintW = out.rotated ? out.height : out.width;
    const int footprintH = out.rotated ? out.width : out.height;
    if (out.x + footprintW > sheet.width || out.y + footprintH > sheet.height) {
        frame.fail("reaches outside the " + std::to_string(sheet.width) + "x" +
                   std::to_string(sheet.height) + " texture");
        return std::nullopt;
    }
    return out;
}

bool readTexture(DictReader& root, SpriteSheet& sheet) {
    auto texture = root.dict("texture", Need::Required);
    if (!texture) return false;
    sheet.textureFile = texture->string("file", Need::Required).value_or("");
    sheet.width = texture->integerIn("width", Need::Required, 1, kMaxTextureSide).value_or(0);
    sheet.height = texture->integerIn("height", Need::Required, 1, kMaxTextureSide).value_or(0);
    // Asking ok() first keeps a missing "file" key, which also leaves the name empty, from being
    // reported as an empty name too.
    if (texture->ok() && sheet.textureFile.empty()) texture->fail("has an empty file name");
    return texture->ok();
}

void readSheet(DictReader& root, SpriteSheet& sheet) {
    // Equal lower and upper limits accept exactly one format number, and nothing else is read if
    // it differs.
    root.integerIn("format", Need::Required, kSpriteSheetFormat, kSpriteSheetFormat);
    if (!root.ok() || !readTexture(root, sheet)) return;
    auto frames = root.dict("frames", Need::Required);
    if (!frames) return;
    // Holds views, not copies, so the names from entries() must stay in place while the loop runs.
    std::set<std::string_view> names;
    for (const auto& [name, node] : frames->entries()) {
        if (!names.insert(name).second) {
            frames->fail("lists \"" + name + "\" more than once");
            return;
        }
        auto frame = readFrame(name, node, sheet, *frames);
        if (!frame) return;
        sheet.frames.push_back(std::move(*frame));
    }
}

} // namespace

// Writes every field, also those the reader treats as optional, and checks nothing: names must be
// unique and frames must fit the texture for the result to be readable again.
std::string writeSpriteSheetPlist(const SpriteSheet& sheet) {
    namespace plist = detail::plist;
    pugi::xml_document document;
    pugi::xml_node root = plist::beginDocument(document);
    plist::addInteger(root, "format", kSpriteSheetFormat);
    pugi::xml_node texture = plist::addDict(root, "texture");
    plist::addString(texture, "file", sheet.textureFile);
    plist::addInteger(texture, "width", sheet.width);
    plist::addInteger(texture, "height", sheet.height);
    pugi::xml_node frames = plist::addDict(root, "frames");
    for (const SheetFrame& frame : sheet.frames) {
        pugi::xml_node entry = plist::addDict(frames, frame.name);
        plist::addInteger(entry, "x", frame.x);
        plist::addInteger(entry, "y", frame.y);
        plist::addInteger(entry, "width", frame.width);
        plist::addInteger(entry, "height", frame.height);
        plist::addBool(entry, "rotated", frame.rotated);
        plist::addReal(entry, "offsetX", frame.offsetX);
        plist::addReal(entry, "offsetY", frame.offsetY);
        plist::addInteger(entry, "originalWidth", frame.originalWidth);
        plist::addInteger(entry, "originalHeight", frame.originalHeight);
    }
    return plist::toText(document);
}

std::optional<SpriteSheet> readSpriteSheetPlist(std::string_view xml, std::string* error) {
    return detail::plist::readDocument<SpriteSheet>(xml, "sprite sheet", error, readSheet);
}

} // namespace pond::formats
