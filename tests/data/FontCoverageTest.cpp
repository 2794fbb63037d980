#include "DataFiles.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

namespace {

std::string defaultFont(const std::string& code) {
    const datafiles::Table resources = datafiles::loadTable(datafiles::resourcesPath(code));
    EXPECT_EQ(resources.error, "");
    const auto table = resources.asMap();
    const auto font = table.find("fonts.default");
    return font == table.end() ? "" : font->second;
}

class LanguageFontTest : public testing::TestWithParam<std::string> {};

TEST_P(LanguageFontTest, DefaultFontIsShipped) {
    const std::string font = defaultFont(GetParam());
    ASSERT_FALSE(font.empty()) << "no fonts.default";
    EXPECT_TRUE(std::filesystem::is_regular_file(datafiles::fontPath(font))) << font;
}

// The default fonts of all languages, opened once for a test.
class LanguageFonts {
public:
    LanguageFonts() {
        ready_ = TTF_Init() == 0;
        for (const std::string& code : datafiles::kLanguageCodes) {
            const std::filesystem::path path = datafiles::fontPath(defaultFont(code));
            fonts_[code] = {path, ready_ ? TTF_OpenFont(path.c_str(), 24) : nullptr};
        }
    }
    ~LanguageFonts() {
        for (const auto& entry : fonts_) {
            if (entry.second.second) TTF_CloseFont(entry.second.second);
        }
        if (ready_) TTF_Quit();
    }
    LanguageFonts(const LanguageFonts&) = delete;
    LanguageFonts& operator=(const LanguageFonts&) = delete;

    const std::filesystem::path& path(const std::string& code) { return fonts_[code].first; }
    TTF_Font* font(const std::string& code) { return fonts_[code].second; }

private:
    bool ready_ = false;
    std::map<std::string, std::pair<std::filesystem::path, TTF_Font*>> fonts_;
};

// Code points of `text` that `font` has no glyph for, as " U+XXXX" each.
std::string missingGlyphs(TTF_Font* font, const std::string& text) {
    std::string missing;
    for (const char32_t point : datafiles::codePoints(text).value_or(std::vector<char32_t>{})) {
        if (point == U'\n' || point == U' ') continue;
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(point))) {
            missing += fmt::format(" U+{:04X}", static_cast<std::uint32_t>(point));
        }
    }
    return missing;
}

// A code point the font lacks is drawn as an empty box, so every text must be covered by the
// font its language's labels switch to. The one exception are the names of the languages
// ("language_ja" is "日本語" in every table): such a name is drawn in the font of the language
// it names, which is the only font sure to hold its script.
TEST_P(LanguageFontTest, DrawsEveryCharacterOfEveryText) {
    const datafiles::Table strings = datafiles::loadTable(datafiles::stringsPath(GetParam()));
    ASSERT_EQ(strings.error, "");
    LanguageFonts fonts;
    for (const std::string& code : datafiles::kLanguageCodes) {
        ASSERT_NE(fonts.font(code), nullptr) << fonts.path(code) << ": " << TTF_GetError();
    }
    for (const auto& [key, text] : strings.entries) {
        const std::string named = key.rfind("language_", 0) == 0 ? key.substr(9) : "";
        const bool isLanguageName = std::find(datafiles::kLanguageCodes.begin(),
                                              datafiles::kLanguageCodes.end(),
                                              named) != datafiles::kLanguageCodes.end();
        const std::string code = isLanguageName ? named : GetParam();
        EXPECT_EQ(missingGlyphs(fonts.font(code), text), "")
            << key << ": \"" << text << "\" in " << fonts.path(code);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFontTest, testing::ValuesIn(datafiles::kLanguageCodes),
                         [](const auto& info) { return info.param; });

TEST(SharedResourcesTest, FallbackFontIsShipped) {
    const datafiles::Table shared =
        datafiles::loadTable(datafiles::dataDir() / "l10n" / "resources.json");
    ASSERT_EQ(shared.error, "");
    const auto table = shared.asMap();
    ASSERT_TRUE(table.count("fonts.default"));
    EXPECT_TRUE(std::filesystem::is_regular_file(datafiles::fontPath(table.at("fonts.default"))))
        << table.at("fonts.default");
}

} // namespace
