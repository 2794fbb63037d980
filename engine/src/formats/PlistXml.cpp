/*
 * Writes and reads XML property lists on top of pugixml. For writing, beginDocument() gives the
 * root dict, the add functions append key and value pairs to it, and toText() turns the document
 * into a string. For reading, DictReader::root() parses the text, and the typed getters look up a
 * key, check the element's type and convert its content. Nested readers share one error string
 * that keeps the first failure, so a caller can read a run of fields and check once at the end.
 * Nodes are handles into the document, which has to outlive its readers.
 */
#include "PlistXml.h"

#include "pond/base/Numbers.h"
#include "pond/formats/Base64.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace pond::detail::plist {

namespace {

// Returns the dict and not the new key, because a plist value is the sibling that follows its key:
// the caller appends the value to the result.
pugi::xml_node addKey(pugi::xml_node dict, std::string_view key) {
    dict.append_child("key").text().set(std::string(key).c_str());
    return dict;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The whole text has to be the number, apart from white space at the ends and a leading plus: "
// +12 " gives 12, while "12px" and an empty text give nullopt. The plus is removed first because
// parsing in the style of from_chars does not accept one.
template <class Number>
std::optional<Number> parseWhole(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    Number number{};
    const auto [end, ec] = pond::FromChars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

} // namespace

pugi::xml_node beginDocument(pugi::xml_document& document) {
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    return plist.append_child("dict");
}

void addInteger(pugi::xml_node dict, std::string_view key, long long value) {
    addKey(dict, key).append_child("integer").text().set(std::to_string(value).c_str());
}

void addReal(pugi::xml_node dict, std::string_view key, double value) {
    addKey(dict, key).append_child("real").text().set(realText(value).c_str());
}

void addBool(pugi::xml_node dict, std::string_view key, bool value) {
    addKey(dict, key).append_child(value ? "true" : "false");
}

void addString(pugi::xml_node dict, std::string_view key, std::string_view value) {
    addKey(dict, key).append_child("string").text().set(std::string(value).c_str());
}

void addData(pugi::xml_node dict, std::string_view key, std::span<const std::uint8_t> bytes) {
    const std::string encoded = formats::encodeBase64(bytes, true);
    std::string text;
    text.reserve(encoded.size() + 2);
    text.append(1, '\n').append(encoded).append(1, '\n');
    addKey(dict, key).append_child("data").text().set(text.c_str());
}

void addRealArray(pugi::xml_node dict, std::string_view key, std::span<const double> values) {
    pugi::xml_node array = addKey(dict, key).append_child("array");
    for (const double value : values) array.append_child("real").text().set(realText(value).c_str());
}

pugi::xml_node addDict(pugi::xml_node dict, std::string_view key) {
    return addKey(dict, key).append_child("dict");
}

std::string toText(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// Gives "0" if the conversion fails, so that the element is not left empty.
std::string realText(double value) {
    char buffer[64];
    const auto [end, ec] = pond::ToChars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Pairs each key element with the next element after it, in document order. Only handles are
// stored; types are checked when a getter asks. A null node has an empty name, so a missing dict
// fails the first test. The error string must outlive the reader, which keeps its address.
DictReader::DictReader(pugi::xml_node dict, std::string context, std::string& error)
    : context_(std::move(context)), error_(&error) {
    if (std::string_view(dict.name()) != "dict") {
        fail("is not a dict");
        return;
    }
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "key") {
            fail("has a <" + std::string(child.name()) + "> where a <key> belongs");
            return;
        }
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // Two keys in a row mean that the first has no value.
        if (!value || std::string_view(value.name()) == "key") {
            fail("has no value for key \"" + std::string(child.text().get()) + "\"");
            return;
        }
        pairs_.emplace_back(child.text().get(), value);
        // Continuing from the value lets the loop step to the next key; a, 1, b, 2 gives the pairs
        // a-1 and b-2.
        child = value;
    }
}

// On failure the reader is built from a null node and has no pairs. Its own complaint about that
// node is dropped, since error already holds the reason.
DictReader DictReader::root(pugi::xml_document& document, std::string_view xml,
                            std::string_view what, std::string& error) {
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    const std::string context(what);
    if (!parsed) {
        error = context + ": not well-formed XML (" + parsed.description() + " at byte " +
                std::to_string(parsed.offset) + ")";
        return DictReader(pugi::xml_node(), context, error);
    }
    const pugi::xml_node plist = document.child("plist");
    if (!plist) {
        error = context + ": no <plist> root";
        return DictReader(pugi::xml_node(), context, error);
    }
    return DictReader(plist.child("dict"), context, error);
}

// Later failures are often consequences of the first, so only the first is kept. The string has to
// be empty at the start, or nothing is recorded here.
void DictReader::fail(std::string_view message) {
    if (error_->empty()) *error_ = context_ + " " + std::string(message);
}

// With a duplicate key the first pair wins.
const pugi::xml_node* DictReader::find(std::string_view key) const {
    for (const auto& [name, node] : pairs_) {
        if (name == key) return &node;
    }
    return nullptr;
}

// An absent optional key gives a null node without an error; the getters turn that into nullopt.
pugi::xml_node DictReader::value(std::string_view key, Need need) {
    const pugi::xml_node* const found = find(key);
    if (!found) {
        if (need == Need::Required) fail("lacks the key \"" + std::string(key) + "\"");
        return {};
    }
    return *found;
}

// A value of the wrong type is an error even when the key is optional; only absence is forgiven.
std::optional<long long> DictReader::integer(std::string_view key, Need need) {
    const pugi::xml_node node = value(key, need);
    if (!node) return std::nullopt;
    const auto number = std::string_view(node.name()) == "integer"
                            ? parseWhole<long long>(node.text().get())
                            : std::nullopt;
    if (!number) fail("has no whole number under \"" + std::string(key) + "\"");
    return number;
}

// min and max have to lie within int, or the cast at the end could change the value. With 0..100,
// a value of 101 fails and the message names the range.
std::optional<int> DictReader::integerIn(std::string_view key, Need need, long long min,
                                         long long max) {
    const auto number = integer(key, need);
    if (!number) return std::nullopt;
    if (*number < min || *number > max) {
        fail("has \"" + std::string(key) + "\" = " + std::to_string(*number) + " outside " +
             std::to_string(min) + ".." + std::to_string(max));
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// A whole number written as an integer element is accepted too. Infinity and NaN are refused.
std::optional<double> DictReader::real(std::string_view key, Need need) {
    const pugi::xml_node node = value(key, need);
    if (!node) return std::nullopt;
    const std::string_view kind = node.name();
    auto number = kind == "real" || kind == "integer" ? parseWhole<double>(node.text().get())
                                                      : std::nullopt;
    if (number && !std::isfinite(*number)) number.reset();
    if (!number) fail("has no finite number under \"" + std::string(key) + "\"");
    return number;
}

// The value is the element's name, true or false, so its content is not looked at.
std::optional<bool> DictReader::boolean(std::string_view key, Need need) {
    const pugi::xml_node node = value(key, need);
    if (!node) return std::nullopt;
    const std::string_view kind = node.name();
    if (kind == "true") return true;
    if (kind == "false") return false;
    fail("has no <true/> or <false/> under \"" + std::string(key) + "\"");
    return std::nullopt;
}

std::optional<std::string> DictReader::string(std::string_view key, Need need) {
    const pugi::xml_node node = value(key, need);
    if (!node) return std::nullopt;
    if (std::string_view(node.name()) != "string") {
        fail("has no <string> under \"" + std::string(key) + "\"");
        return std::nullopt;
    }
    return std::string(node.text().get());
}

std::optional<std::vector<std::uint8_t>> DictReader::data(std::string_view key, Need need) {
    const pugi::xml_node node = value(key, need);
    if (!node) return std::nullopt;
    auto bytes = std::string_view(node.name()) == "data" ? formats::decodeBase64(node.text().get())
                                                         : std::nullopt;
    if (!bytes) fail("has no base64 <data> under \"" + std::string(key) + "\"");
    return bytes;
}

// One bad item clears numbersOnly for good, and the length has to match exactly: with count 4,
// three numbers fail just like a word among four.
std::optional<std::vector<double>> DictReader::realArray(std::string_view key, Need need,
                                                         std::size_t count) {
    const pugi::xml_node node = value(key, need);
    if (!node) return std::nullopt;
    std::vector<double> values;
    bool numbersOnly = std::string_view(node.name()) == "array";
    for (const pugi::xml_node item : node.children()) {
        const std::string_view kind = item.name();
        const auto number = kind == "real" || kind == "integer"
                                ? parseWhole<double>(item.text().get())
                                : std::nullopt;
        numbersOnly = numbersOnly && number && std::isfinite(*number);
        if (numbersOnly) values.push_back(*number);
    }
    if (!numbersOnly || values.size() != count) {
        fail("has no array of " + std::to_string(count) + " numbers under \"" + std::string(key) +
             "\"");
        return std::nullopt;
    }
    return values;
}

// The nested reader writes to the same error string, and its context names the path: context sheet
// and key frames give messages that begin with sheet "frames".
std::optional<DictReader> DictReader::dict(std::string_view key, Need need) {
    const pugi::xml_node node = value(key, need);
    if (!node) return std::nullopt;
    DictReader nested(node, context_ + " \"" + std::string(key) + "\"", *error_);
    if (!ok()) return std::nullopt;
    return nested;
}

} // namespace pond::detail::plist
