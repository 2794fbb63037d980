/*
 * Converts bytes to Base64 text and back. The encoder takes three bytes at a time through a 24-bit
 * chunk and can break its output into lines; the decoder gathers four sextets into the same kind
 * of chunk and skips whitespace, so wrapped text reads back. Both directions derive from
 * kAlphabet, and malformed text gives nullopt.
 */
#include "pond/formats/Base64.h"

#include <array>

namespace pond::formats {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineLength = 76;

// Inverts kAlphabet at compile time; -1 marks characters outside it.
constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    return table;
}

constexpr std::array<int, 256> kDecode = makeDecodeTable();

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

} // namespace

std::string encodeBase64(std::span<const std::uint8_t> bytes, bool wrap) {
    std::string out;
    // Four characters per started group of three, plus one break per 57 bytes, which fill a
    // 76-character line. For 58 bytes this reserves 80 + 1 + 1 = 82.
    out.reserve((bytes.size() + 2) / 3 * 4 + bytes.size() / 57 + 1);
    std::size_t lineLength = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t chunk = (std::uint32_t{bytes[i]} << 16) |
                                    (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0u) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0u);
        // The break goes in front of the next group, so the text never ends in one. The equality
        // is met because 76 is a multiple of four.
        if (wrap && lineLength == kLineLength) {
            out += '\n';
            lineLength = 0;
        }
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += left > 1 ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[chunk & 63] : '=';
        lineLength += 4;
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t chunk = 0;
    int filled = 0;    // sextets in `chunk`
    int padding = 0;   // '=' seen; only more '=' or whitespace may follow
    for (const char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        // Through unsigned char, since a negative char would index before the table.
        const int value = kDecode[static_cast<unsigned char>(c)];
        if (value < 0 || padding > 0) return std::nullopt;
        chunk = (chunk << 6) | static_cast<std::uint32_t>(value);
        if (++filled == 4) {
            out.push_back(static_cast<std::uint8_t>(chunk >> 16));
            out.push_back(static_cast<std::uint8_t>(chunk >> 8));
            out.push_back(static_cast<std::uint8_t>(chunk));
            chunk = 0;
            filled = 0;
        }
    }
    // A final group of 2 or 3 sextets carries 1 or 2 bytes and must be padded to four.
    if (filled == 1 || (filled == 0 && padding != 0) || (filled > 0 && filled + padding != 4)) {
        return std::nullopt;
    }
    // Two sextets are 12 bits, shifted by 4; three are 18 bits, shifted by 10, and the next line
    // takes their second byte. The spare low bits are dropped unchecked.
    if (filled >= 2) out.push_back(static_cast<std::uint8_t>(chunk >> (6 * filled - 8)));
    if (filled == 3) out.push_back(static_cast<std::uint8_t>(chunk >> 2));
    return out;
}

} // namespace pond::formats
