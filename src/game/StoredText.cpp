/*
 * Checks a stored JSON text before use and copies a failing one to a key of its own.
 * ReadStoredJson fetches the text, has StoredTextProblem judge it, and hands a non-empty verdict
 * to KeepUnreadableText, which other code can also call with a problem it found itself. The text
 * under the original key is left in place, so the copy must be made before the next save there.
 */
#include "game/StoredText.h"

#include "serialization/JsonText.h"

#include <pond/base/Log.h>

namespace game {

namespace {

const char* KindName(rapidjson::Type kind) {
    switch (kind) {
    case rapidjson::kObjectType:
        return "an object";
    case rapidjson::kArrayType:
        return "an array";
    case rapidjson::kStringType:
        return "a string";
    case rapidjson::kNumberType:
        return "a number";
    case rapidjson::kNullType:
        return "null";
    default:
        return "true or false";
    }
}

std::string UtcStamp(std::time_t now) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

} // namespace

std::string StoredTextProblem(const std::string& text, rapidjson::Type root) {
    // The parser gets a C string and would stop at the first NUL: `{}` followed by a NUL and
    // garbage would pass as an empty object.
    if (text.find('\0') != std::string::npos) return "it holds a NUL byte";
    rapidjson::Document document;
    if (!serialization::ParseDocument(document, text.c_str()))
        return serialization::GetErrorString(text.c_str(), document.GetParseError(),
                                             static_cast<int>(document.GetErrorOffset()));
    // RapidJSON has separate types for true and false, so asking for kFalseType accepts either.
    if (document.GetType() != root &&
        !(root == rapidjson::kFalseType && document.GetType() == rapidjson::kTrueType))
        return std::string("its root is ") + KindName(document.GetType()) + ", not " +
               KindName(root);
    return {};
}

std::string KeepUnreadableText(pond::SettingsStore& store, const std::string& key,
                               const std::string& text, const std::string& problem,
                               std::time_t now) {
    const std::string prefix = key + ".unreadable-";
    const auto entries = store.entries();
    // A launch that wrote nothing leaves the same text under the key: it is kept aside once.
    for (const auto& [kept, value] : entries) {
        // The type test must precede std::get, which throws on another alternative.
        if (!kept.starts_with(prefix) || !std::holds_alternative<std::string>(value) ||
            std::get<std::string>(value) != text)
            continue;
        pond::logWarning("the stored " + key + " cannot be read whole (" + problem +
                         "); it was kept as \"" + kept + "\" before");
        return kept;
    }
    const std::string base = prefix + UtcStamp(now);
    std::string aside = base;
    // The stamp counts whole seconds, so a different text kept under this key within the same
    // second gets "-2", the next "-3".
    for (int n = 2; entries.contains(aside); ++n)
        aside = base + "-" + std::to_string(n);
    store.setStringForKey(aside, text);
    pond::logWarning("the stored " + key + " cannot be read whole (" + problem + "); kept it as \"" +
                     aside + "\" and went on without what could not be read");
    return aside;
}

std::string ReadStoredJson(pond::SettingsStore& store, const std::string& key,
                           rapidjson::Type root) {
    const std::string text = store.getStringForKey(key, "");
    if (text.empty()) return text;
    const std::string problem = StoredTextProblem(text, root);
    if (problem.empty()) return text;
    // The caller then gets the same empty string as for an absent key.
    KeepUnreadableText(store, key, text, problem);
    return {};
}

} // namespace game
