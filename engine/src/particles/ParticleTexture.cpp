/*
 * Finds the picture for a particle effect by trying the named file first and the bytes embedded in
 * the definition second, so a missing or unloadable file still leaves a chance. File pictures are
 * shared by the texture cache, embedded ones by a map that lives as long as the program.
 */
#include "particles/ParticleTexture.h"

#include "pond/base/Log.h"
#include "pond/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <string>

namespace pond::detail {

namespace {

ImageTexture* fromFile(const std::string& textureFile, const std::string& folder) {
    if (textureFile.empty()) return nullptr;
    const std::string name = folder.empty() ? textureFile : folder + "/" + textureFile;
    // A missing file ends the attempt quietly here, since the embedded picture may still serve.
    if (!FileUtils::getInstance().isFileExist(name)) return nullptr;
    return TextureCache::getInstance().addImage(name);
}

// Embedded pictures by their bytes: each is decoded once, however many effects show it.
ImageTexture* fromEmbedded(const std::vector<std::uint8_t>& png, const std::string& owner) {
    if (png.empty()) return nullptr;
    // Holding a RefPtr keeps each picture alive after the effects using it are gone. Failed
    // decodes are not stored, so they are tried again.
    static std::map<std::string, RefPtr<ImageTexture>> decoded;
    const std::string bytes(png.begin(), png.end());
    if (const auto found = decoded.find(bytes); found != decoded.end()) return found->second.get();
    SDL_RWops* stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 makes SDL_image close the stream, even when decoding fails.
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (surface == nullptr) return nullptr; // the caller says that there is no picture
    ImageTexture* texture = ImageTexture::createFromSurface(surface, owner + "#textureImage");
    if (texture != nullptr) decoded.emplace(bytes, texture);
    return texture;
}

} // namespace

ImageTexture* loadParticleTexture(const formats::ParticleDefinition& definition,
                                  const std::string& folder, const std::string& owner) {
    if (ImageTexture* texture = fromFile(definition.textureFile, folder)) return texture;
    if (ImageTexture* texture = fromEmbedded(definition.textureImage, owner)) return texture;
    // Reached only when both sources failed.
    logWarning("no particle picture for " + owner + " (" +
               (definition.textureFile.empty() ? "none named" : definition.textureFile) +
               "); drawing plain squares");
    return nullptr;
}

} // namespace pond::detail
