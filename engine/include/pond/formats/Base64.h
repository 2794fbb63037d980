#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pond::formats {

// Standard base64 (RFC 4648 alphabet, '=' padding), used for images embedded in plists.
// The encoder breaks lines every 76 characters when `wrap` is set.
std::string encodeBase64(std::span<const std::uint8_t> bytes, bool wrap = false);

// Decodes base64, ignoring whitespace; nullopt for any other stray character or bad padding.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

} // namespace pond::formats
