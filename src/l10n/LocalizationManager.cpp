#include "l10n/LocalizationManager.h"

#include "serialization/JsonDeserializer.h"
#include "serialization/JsonText.h"

#include <pond/platform/Application.h>
#include <pond/platform/FileUtils.h>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include <array>
#include <utility>

namespace l10n {

namespace {

using Table = std::unordered_map<std::string, std::string>;

constexpr std::array<const char*, 10> kCodes = {"en", "de", "es", "fr", "it",
                                                "pt", "ja", "ko", "ru", "zh-Hans"};

// A table file, or an empty table when it is missing or not valid JSON.
Table readTable(const std::string& file) {
    const std::string text = pond::FileUtils::getInstance().getStringFromFile(file);
    rapidjson::Document document;
    if (!serialization::ParseDocument(document, text.c_str())) return {};
    return serialization::JsonDeserializer<Table>::deserialize(document);
}

} // namespace

LocalizationManager& LocalizationManager::instance() {
    static LocalizationManager manager;
    return manager;
}

std::string LocalizationManager::getString(const char* key) const {
    const auto it = strings_.find(key);
    return it == strings_.end() ? std::string(key) : it->second;
}

std::string LocalizationManager::getResource(const char* key) const {
    const auto it = resources_.find(key);
    return it == resources_.end() ? std::string() : it->second;
}

void LocalizationManager::load(Language language, bool force) {
    if (!force && language == current_) return;
    current_ = language;
    const std::string code = GetLanguageCode(language);
    const pond::FileUtils& files = pond::FileUtils::getInstance();
    const std::string strings = fmt::format("l10n/{code}/strings.json", fmt::arg("code", code));
    const std::string resources = fmt::format("l10n/{code}/resources.json", fmt::arg("code", code));
    strings_ = files.isFileExist(strings) ? readTable(strings) : Table{};
    const std::string resourceFile = files.isFileExist(resources) ? resources : "l10n/resources.json";
    resources_ = files.isFileExist(resourceFile) ? readTable(resourceFile) : Table{};
    (*this)(language);
}

Language LocalizationManager::GetLanguage(const std::string& code) {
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
