#pragma once

#include "base/Delegate.h"

#include <string>
#include <unordered_map>

namespace l10n {

enum class Language {
    English, German, Spanish, French, Italian, Portuguese, Japanese, Korean, Russian,
    ChineseSimplified,
};

// The current language with its string and resource tables; tells listeners (it is their
// Delegate) after every load so screens can re-apply texts and fonts.
class LocalizationManager : public Delegate<Language> {
public:
    static LocalizationManager& instance();

    std::string getString(const char* key) const;    // the key itself when missing
    // The wording of the device's way of pressing ("mouse"): a key that has it in the table
    // ("tap_to_start@mouse") reads that text instead. None (touch wording) unless set.
    void setWording(std::string wording) { wording_ = std::move(wording); }
    std::string getResource(const char* key) const;  // "" when missing
    void load(Language language, bool force);
    Language getCurrentLanguage() const { return current_; }

    static Language GetLanguage(const std::string& code);
    static std::string GetLanguageCode(Language language);
    static Language GetDefaultLanguage();   // from the device's language

private:
    LocalizationManager() = default;

    Language current_ = Language::English;
    std::string wording_;
    std::unordered_map<std::string, std::string> strings_;
    std::unordered_map<std::string, std::string> resources_;
};

std::string tr(const char* key);
std::string res(const char* key);

} // namespace l10n
