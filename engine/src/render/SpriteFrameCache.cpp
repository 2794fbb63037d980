/*
 * Loads sprite sheets into a shared table of frames looked up by name. Adding a sheet resolves its
 * path, parses the plist, gets the texture from TextureCache and then stores one SpriteFrame per
 * entry. Two maps work together: frames_ holds the frames, while namesBySheet_ records which names
 * each loaded sheet brought in, keyed by full path. The second map makes repeated loads cheap and
 * lets a sheet be removed as a whole.
 */
#include "pond/base/Create.h"
#include "pond/base/Log.h"
#include "pond/formats/SpriteSheetPlist.h"
#include "pond/platform/FileUtils.h"
#include "pond/render/Sprite.h"
#include "pond/render/SpriteFrame.h"

#include <algorithm>
#include <filesystem>

namespace pond {

// ---- frame ----

SpriteFrame* SpriteFrame::create(ImageTexture* texture, const Rect& rect) {
    return pond::create<SpriteFrame>(texture, rect, false, Vec2{}, rect.size);
}

SpriteFrame* SpriteFrame::create(ImageTexture* texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    return pond::create<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(ImageTexture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (texture == nullptr) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // An empty original size means untrimmed, so the frame's own size stands in and draw gets a
    // usable content box.
    originalSize_ = originalSize.empty() ? rect.size : originalSize;
    return true;
}

// rect_ keeps the upright size, while a rotated frame lies on its side in the texture. A 40x20
// rect therefore covers 20 wide by 40 high there, from the same origin.
Rect SpriteFrame::getFootprint() const {
    if (!rotated_) return rect_;
    return {rect_.origin, Size{rect_.size.height, rect_.size.width}};
}

// ---- cache ----

namespace {

// A sheet's texture lies beside it.
std::string textureFileOf(const std::string& sheetPath, const std::string& textureFile) {
    const std::filesystem::path folder = std::filesystem::path(sheetPath).parent_path();
    // A sheet at ui/sheets/a.plist naming ../a.png gives ui/a.png. Normalizing drops the dot
    // segments, so the same file is not asked for under several spellings.
    return (folder / textureFile).lexically_normal().string();
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::SpriteFrameCache() { render_detail::installAnimationHooks(); }

std::string SpriteFrameCache::sheetKey(const std::string& plist) const {
    const std::string full = FileUtils::getInstance().fullPathForFilename(plist);
    // A file that can't be found falls back to the name as given, so lookups simply miss instead
    // of using an empty key.
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(plist);
    if (fullPath.empty()) {
        logWarning("sprite sheet not found: " + plist);
        return false;
    }
    // Loading a sheet twice is a success without any work; the file is not read again.
    if (namesBySheet_.contains(fullPath)) return true;
    std::string error;
    const auto sheet = formats::readSpriteSheetPlist(files.getStringFromFile(fullPath), &error);
    if (!sheet) {
        logWarning("broken sprite sheet " + plist + ": " + error);
        return false;
    }
    ImageTexture* texture =
        TextureCache::getInstance().addImage(textureFileOf(fullPath, sheet->textureFile));
    if (texture == nullptr) return false;   // the texture cache has said why
    // A size mismatch is only reported; the frames are still made from the sheet's own
    // coordinates.
    if (texture->getPixelsWide() != sheet->width || texture->getPixelsHigh() != sheet->height)
        logWarning("sprite sheet " + plist + " expects a texture of another size than " +
                   sheet->textureFile);
    // The sheet is recorded only after its plist and texture have loaded, so a failed load leaves
    // no entry and can be tried again.
    std::vector<std::string>& names = namesBySheet_[fullPath];
    for (const formats::SheetFrame& f : sheet->frames) {
        const Rect rect{float(f.x), float(f.y), float(f.width), float(f.height)};
        const Size original{float(f.originalWidth), float(f.originalHeight)};
        frames_[f.name] = SpriteFrame::create(texture, rect, f.rotated, {f.offsetX, f.offsetY}, original);
        names.push_back(f.name);
    }
    return true;
}

// Only the textures are queued here; no frames are stored, so addSpriteFramesWithFile must still
// be called for each sheet. Missing, broken or already loaded sheets are skipped without a
// warning.
void SpriteFrameCache::preloadSpriteFramesWithFiles(const std::vector<std::string>& plists) {
    FileUtils& files = FileUtils::getInstance();
    std::vector<std::string> textures;
    for (const std::string& plist : plists) {
        const std::string fullPath = files.fullPathForFilename(plist);
        if (fullPath.empty() || namesBySheet_.contains(fullPath)) continue;
        const auto sheet = formats::readSpriteSheetPlist(files.getStringFromFile(fullPath), nullptr);
        // The path is built by the same helper that addSpriteFramesWithFile uses, so the later
        // load asks for the same file that was queued.
        if (sheet) textures.push_back(textureFileOf(fullPath, sheet->textureFile));
    }
    TextureCache::getInstance().preloadImages(textures);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return namesBySheet_.contains(sheetKey(plist));
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const auto sheet = namesBySheet_.find(sheetKey(plist));
    if (sheet == namesBySheet_.end()) return;
    // The names live inside the sheet's entry, so the entry has to be erased after this loop.
    for (const std::string& name : sheet->second) frames_.erase(name);
    namesBySheet_.erase(sheet);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Null is kept out of the table because removeUnusedSpriteFrames dereferences each entry.
    if (frame == nullptr) return;
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    return found != frames_.end() ? found->second.get() : nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 is the table's own hold. This pass must come first, as the sheet pass below
    // looks at which names are left.
    std::erase_if(frames_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
    // A sheet stays loaded while any of its frames is.
    std::erase_if(namesBySheet_, [this](const auto& entry) {
        return std::none_of(entry.second.begin(), entry.second.end(),
                            [this](const std::string& name) { return frames_.contains(name); });
    });
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    // Forgetting the sheets too lets a later addSpriteFramesWithFile load them again rather than
    // return early.
    namesBySheet_.clear();
}

} // namespace pond
