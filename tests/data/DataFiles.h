#pragma once

#include "serialization/JsonText.h"
#include "testing/GameAssets.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Reading the authored data folder for the data checks: localisation tables, scene documents
// and the fonts that draw the texts.
namespace datafiles {

// The languages the settings screen cycles through, English first: it is the reference table.
inline const std::vector<std::string> kLanguageCodes = {"en", "de", "fr", "es", "it",
                                                        "pt", "ja", "ko", "ru"};

inline std::filesystem::path dataDir() { return DORVANEL_DATA_DIR; }

inline std::optional<std::string> readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A flat key → text table as written in its file: members in file order, duplicates kept, so
// that a repeated key (which a map would silently collapse) can be reported.
struct Table {
    std::string error;   // empty when the file is a JSON object of strings
    std::vector<std::pair<std::string, std::string>> entries;

    std::map<std::string, std::string> asMap() const { return {entries.begin(), entries.end()}; }
};

inline Table loadTable(const std::filesystem::path& path) {
    Table table;
    const std::optional<std::string> text = readText(path);
    if (!text) return {path.string() + ": missing", {}};
    rapidjson::Document document;
    if (!serialization::ParseDocument(document, text->c_str())) {
        const int offset = static_cast<int>(document.GetErrorOffset());
        return {path.string() + ": " +
                    serialization::GetErrorString(text->c_str(), document.GetParseError(), offset),
                {}};
    }
    if (!document.IsObject()) return {path.string() + ": the root is not an object", {}};
    for (const auto& member : document.GetObject()) {
        const std::string key = member.name.GetString();
        if (!member.value.IsString()) {
            return {path.string() + ": \"" + key + "\" is not a string", {}};
        }
        table.entries.emplace_back(key, member.value.GetString());
    }
    return table;
}

inline std::filesystem::path stringsPath(const std::string& code) {
    return dataDir() / "l10n" / code / "strings.json";
}

// The resource table a language really gets: its own file, else the shared one.
inline std::filesystem::path resourcesPath(const std::string& code) {
    const std::filesystem::path own = dataDir() / "l10n" / code / "resources.json";
    return std::filesystem::exists(own) ? own : dataDir() / "l10n" / "resources.json";
}

// Names of the "{name}" and "{name:format}" fields of a format text; "{{" and "}}" are literal
// braces. Anything malformed is left to the formatter to reject.
inline std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        const std::size_t end = text.find_first_of(":}", i + 1);
        if (end == std::string::npos) break;
        names.insert(text.substr(i + 1, end - i - 1));
        i = end;
    }
    return names;
}

// Code points of a UTF-8 text; nullopt when the bytes are not well-formed UTF-8.
inline std::optional<std::vector<char32_t>> codePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2
                        : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
        char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 0x2) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

// A font named by a resource table ("fonts/DejaVuSans-Bold.ttf"). The build copies the fonts
// into the assets folder; before the assets exist, the Latin ones are read from where Debian
// puts them.
inline std::filesystem::path fontPath(const std::string& resource) {
    const std::filesystem::path assets = testing::AssetsDir();
    if (std::filesystem::is_directory(assets / "data" / "fonts")) return assets / "data" / resource;
    const std::string name = std::filesystem::path(resource).filename().string();
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
    if (std::filesystem::exists(system / name)) return system / name;
    return assets / "data" / resource;
}

} // namespace datafiles
