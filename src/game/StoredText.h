#pragma once

#include <pond/platform/SettingsStore.h>

#include <rapidjson/document.h>

#include <ctime>
#include <string>

// Stored JSON texts that may have been damaged: a text that does not read is kept aside in the
// store, with the time, before anything can overwrite it, and the player is told in one line.
namespace game {

// Why `text` is not a JSON text whose root is of the kind `root`; empty when it is.
std::string StoredTextProblem(const std::string& text, rapidjson::Type root);

// Stores `text`, found unreadable under `key`, under "<key>.unreadable-<time>" (a free name) and
// reports it in one line on stderr; a text kept so before is not stored again. Returns the key it
// is kept under.
std::string KeepUnreadableText(pond::SettingsStore& store, const std::string& key,
                               const std::string& text, const std::string& problem,
                               std::time_t now = std::time(nullptr));

// The text under `key` when it is empty or reads as JSON with a root of the kind `root`; any
// other text is kept aside as above, and the empty string returned.
std::string ReadStoredJson(pond::SettingsStore& store, const std::string& key,
                           rapidjson::Type root);

} // namespace game
