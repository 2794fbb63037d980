#pragma once

#include <pond/platform/SettingsStore.h>

#include <map>
#include <string>
#include <string_view>

namespace shell {

// A JSON string literal: quotes, backslashes and control characters escaped; bytes that are
// not valid UTF-8 become U+FFFD so the output is always valid JSON.
std::string JsonString(std::string_view text);

// Seconds of game time as a JSON number, to the microsecond, without trailing zeros ("1.5").
std::string JsonSeconds(double seconds);

// The settings as one JSON object in key order: booleans, integers and strings as JSON values.
std::string SettingsJson(const std::map<std::string, pond::SettingsStore::Entry>& entries);

} // namespace shell
