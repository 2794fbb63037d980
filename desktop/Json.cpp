/*
 * Builds JSON text by hand for strings, times and settings. Strings are walked one UTF-8 sequence
 * at a time, and the settings object passes its keys and string values through that same escaping.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>

namespace shell {

namespace {

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one.
std::size_t Utf8SequenceLength(std::string_view text) {
    // `text` must not be empty, since the lead byte is read at once.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned min = 0;
    unsigned code = 0;
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms, and leads above F4 only codes past U+10FFFF, so
    // neither is accepted.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
        code = lead & 0x07u;
    } else
        return 0;
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The bytes E2 82 AC give 0x20AC, which is at least 0x800, so the length is 3. E0 80 80 gives
    // 0, below that minimum, and is refused as overlong.
    return code < min || code > 0x10FFFF || surrogate ? 0 : length;
}

void AppendEscaped(std::string& out, char c) {
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    default:
        break;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
        char code[8];
        std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
        out += code;
        return;
    }
    out += c;
}

} // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0) {
            // Only one byte is dropped, so the next one is tried as a new start. A cut-off E2 82
            // at the end gives two replacement characters.
            out += "\\ufffd";
            text.remove_prefix(1);
        } else if (length == 1) {
            AppendEscaped(out, text.front());
            text.remove_prefix(1);
        } else {
            out += text.substr(0, length);
            text.remove_prefix(length);
        }
    }
    out += '"';
    return out;
}

std::string JsonSeconds(double seconds) {
    // JSON has no form for infinity or NaN.
    if (!std::isfinite(seconds)) return "0";
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    std::string out(text);
    // The decimal point ends this loop, so zeros of the whole part stay: "10.000000" becomes "10."
    // and then "10".
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.') out.pop_back();
    // A tiny negative such as -0.0000001 is printed as "-0.000000" and trimmed to "-0".
    return out == "-0" ? "0" : out;
}

std::string SettingsJson(const std::map<std::string, pond::SettingsStore::Entry>& entries) {
    std::string out = "{";
    for (const auto& [key, entry] : entries) {
        // Only the opening brace is there before the first entry, so a longer text means a comma
        // is due.
        if (out.size() > 1) out += ',';
        out += JsonString(key);
        out += ':';
        if (const bool* flag = std::get_if<bool>(&entry))
            out += *flag ? "true" : "false";
        else if (const int* number = std::get_if<int>(&entry))
            out += std::to_string(*number);
        else
            out += JsonString(std::get<std::string>(entry));
    }
    out += '}';
    return out;
}

} // namespace shell
