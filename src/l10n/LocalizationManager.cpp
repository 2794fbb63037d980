/*
 * Turns text keys into the current language's words and resource names. load() reads two JSON
 * tables for a language, replaces the old ones whole and then notifies the listeners, so a
 * listener that calls tr() or res() already reads the new entries. Until load() has run, both
 * tables are empty: a missing text shows as its key and a missing resource as an empty string. A
 * language code that is not recognised leads to English.
 */
#include "l10n/LocalizationManager.h"

#include "serialization/JsonDeserializer.h"
#include "serialization/JsonText.h"

#include <pond/base/Log.h>
#include <pond/platform/Application.h>
#include <pond/platform/FileUtils.h>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include <array>
#include <utility>

namespace l10n {

namespace {

using Table = std::unordered_map<std::string, std::string>;

// Indexed by the value of Language, so the order must follow the enum: German is 1 and gives "de".
// A code is also the folder name under l10n/, as in "l10n/de/strings.json".
constexpr std::array<const char*, 10> kCodes = {"en", "de", "es", "fr", "it",
                                                "pt", "ja", "ko", "ru", "zh-Hans"};

// A table file, or an empty table (and one line on stderr) when it is not valid JSON.
Table readTable(const std::string& file) {
    const std::string text = pond::FileUtils::getInstance().getStringFromFile(file);
    rapidjson::Document document;
    if (!serialization::ParseDocument(document, text.c_str())) {
        pond::logWarning(
            "the language table " + file + " is broken (" +
            serialization::GetErrorString(text.c_str(), document.GetParseError(),
                                          static_cast<int>(document.GetErrorOffset())) +
            "); its texts show as their keys");
        return {};
    }
    return serialization::JsonDeserializer<Table>::deserialize(document);
}

Table readStrings(const std::string& file) {
    if (pond::FileUtils::getInstance().isFileExist(file)) return readTable(file);
    pond::logWarning("the language table " + file + " is missing; its texts show as their keys");
    return {};
}

} // namespace

LocalizationManager& LocalizationManager::instance() {
    static LocalizationManager manager;
    return manager;
}

std::string LocalizationManager::getString(const char* key) const {
    if (!wording_.empty()) {
        const auto worded = strings_.find(std::string(key) + "@" + wording_);
        if (worded != strings_.end()) return worded->second;
    }
    const auto it = strings_.find(key);
    return it == strings_.end() ? std::string(key) : it->second;
}

std::string LocalizationManager::getResource(const char* key) const {
    const auto it = resources_.find(key);
    return it == resources_.end() ? std::string() : it->second;
}

void LocalizationManager::load(Language language, bool force) {
    // current_ starts as English, so the first load of English needs force; without it this
    // returns at once and the tables stay empty.
    if (!force && language == current_) return;
    current_ = language;
    const std::string code = GetLanguageCode(language);
    const pond::FileUtils& files = pond::FileUtils::getInstance();
    const std::string strings = fmt::format("l10n/{code}/strings.json", fmt::arg("code", code));
    const std::string resources = fmt::format("l10n/{code}/resources.json", fmt::arg("code", code));
    strings_ = readStrings(strings);
    // A language without its own resource table shares l10n/resources.json. Unlike a missing
    // string table, a missing shared file gives an empty table without a warning.
    const std::string resourceFile = files.isFileExist(resources) ? resources : "l10n/resources.json";
    resources_ = files.isFileExist(resourceFile) ? readTable(resourceFile) : Table{};
    (*this)(language);
}

Language LocalizationManager::GetLanguage(const std::string& code) {
    // Codes must match exactly, case included: "zh" and "zh-Hans" both mean Simplified Chinese,
    // while "pt-BR" or "EN" finds nothing and becomes English.
    static const std::pair<const char*, Language> table[] = {
        {"en", Language::English},    {"de", Language::German},
        {"fr", Language::French},     {"es", Language::Spanish},
        {"it", Language::Italian},    {"pt", Language::Portuguese},
        {"ru", Language::Russian},    {"ja", Language::Japanese},
        {"ko", Language::Korean},     {"zh", Language::ChineseSimplified},
        {"zh-Hans", Language::ChineseSimplified}};
    for (const auto& [candidate, language] : table)
        if (code == candidate) return language;
    return Language::English;
}

std::string LocalizationManager::GetLanguageCode(Language language) {
    // A negative value turns into a huge index, so the single upper bound check catches both ends
    // and yields "en".
    const auto index = static_cast<std::size_t>(language);
    return index < kCodes.size() ? kCodes[index] : "en";
}

Language LocalizationManager::GetDefaultLanguage() {
    const pond::Application* application = pond::Application::getInstance();
    return GetLanguage(application ? application->getCurrentLanguageCode() : "en");
}

std::string tr(const char* key) { return LocalizationManager::instance().getString(key); }
std::string res(const char* key) { return LocalizationManager::instance().getResource(key); }

} // namespace l10n
