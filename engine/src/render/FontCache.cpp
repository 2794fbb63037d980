#include "FontCache.h"

#include "pond/base/Log.h"
#include "pond/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <utility>
#include <vector>

namespace pond::render_detail {

namespace {

class Fonts {
public:
    ~Fonts() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
    }

    TTF_Font* get(const std::string& file, int size) {
        const auto key = std::make_pair(file, size);
        const auto found = fonts_.find(key);
        if (found != fonts_.end()) return found->second;
        TTF_Font*& font = fonts_[key];
        if (!TTF_WasInit() && TTF_Init() != 0) {
            logWarning(std::string("cannot start the font renderer: ") + TTF_GetError());
            return nullptr;
        }
        const std::string path = FileUtils::getInstance().fullPathForFilename(file);
        if (path.empty()) {
            logWarning("font not found: " + file);
            return nullptr;
        }
        font = TTF_OpenFont(path.c_str(), size);
        if (font == nullptr) logWarning("cannot open font " + path + ": " + TTF_GetError());
        return font;
    }

private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

} // namespace

TTF_Font* fontFor(const std::string& file, int pixelSize) {
    static Fonts fonts;
    return fonts.get(file, pixelSize);
}

} // namespace pond::render_detail
