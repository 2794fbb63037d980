/*
 * Opens fonts on demand and keeps them, along with the file bytes they read from, until the
 * program ends. fontFor passes each request to one static Fonts object, whose get looks in fonts_
 * first and otherwise opens the font from what bytesOf holds in files_. Neither map has a lock, so
 * calls must not overlap between threads.
 */
#include "FontCache.h"

#include "pond/base/Log.h"
#include "pond/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace pond::render_detail {

namespace {

class Fonts {
public:
    ~Fonts() {
        // Fonts read from the files' bytes: close them before the bytes go.
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
    }

    TTF_Font* get(const std::string& file, int size, int outline) {
        const auto key = std::make_tuple(file, size, outline);
        const auto found = fonts_.find(key);
        if (found != fonts_.end()) return found->second;
        // The null entry goes in before anything can fail. After a failure the next call finds it
        // and returns null, without another attempt or warning.
        TTF_Font*& font = fonts_[key];
        if (!TTF_WasInit() && TTF_Init() != 0) {
            logWarning(std::string("cannot start the font renderer: ") + TTF_GetError());
            return nullptr;
        }
        const std::vector<unsigned char>* bytes = bytesOf(file);
        if (bytes == nullptr) return nullptr;
        // SDL reads this memory in place, so the vector must neither move nor change while the
        // font is open. Map entries keep their address when others are added.
        SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        // The 1 hands the stream over to SDL_ttf, which closes it, also when opening fails.
        font = source != nullptr ? TTF_OpenFontRW(source, 1, size) : nullptr;
        if (font == nullptr) logWarning("cannot open font " + file + ": " + TTF_GetError());
        if (font != nullptr && outline > 0) TTF_SetFontOutline(font, outline);
        return font;
    }

private:
    // The whole file, read once; null (reported once) when it cannot be read.
    const std::vector<unsigned char>* bytesOf(const std::string& file) {
        const auto found = files_.find(file);
        if (found != files_.end()) return found->second ? &*found->second : nullptr;
        // As in get, the entry is made first: one without a value marks a file that failed.
        std::optional<std::vector<unsigned char>>& bytes = files_[file];
        const std::string path = FileUtils::getInstance().fullPathForFilename(file);
        if (path.empty()) {
            logWarning("font not found: " + file);
            return nullptr;
        }
        bytes = FileUtils::getInstance().getDataFromFile(path);
        if (bytes->empty()) {
            logWarning("cannot read font " + path);
            // An empty file counts as unreadable; without the reset, later calls would be given an
            // empty vector.
            bytes.reset();
            return nullptr;
        }
        return &*bytes;
    }

    std::map<std::string, std::optional<std::vector<unsigned char>>> files_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

} // namespace

TTF_Font* fontFor(const std::string& file, int pixelSize, int outline) {
    static Fonts fonts;
    return fonts.get(file, pixelSize, outline);
}

} // namespace pond::render_detail
