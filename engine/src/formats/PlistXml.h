#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The XML property-list grammar shared by our plist formats: a root <plist> holding one <dict>
// of <key>/value pairs; values are <integer>, <real>, <string>, <true/>, <false/>, <data>
// (base64), <array> and nested <dict>.
namespace pond::detail::plist {

// Writing: a document with its declaration and root dict, and one adder per value kind.
pugi::xml_node beginDocument(pugi::xml_document& document);
void addInteger(pugi::xml_node dict, std::string_view key, long long value);
void addReal(pugi::xml_node dict, std::string_view key, double value);
void addBool(pugi::xml_node dict, std::string_view key, bool value);
void addString(pugi::xml_node dict, std::string_view key, std::string_view value);
void addData(pugi::xml_node dict, std::string_view key, std::span<const std::uint8_t> bytes);
void addRealArray(pugi::xml_node dict, std::string_view key, std::span<const double> values);
pugi::xml_node addDict(pugi::xml_node dict, std::string_view key);
std::string toText(const pugi::xml_document& document);

// Shortest text that reads back as exactly `value`.
std::string realText(double value);

enum class Need { Optional, Required };

// Typed look-ups in one <dict>. The first problem found (a malformed dict, a missing required
// key, a value of the wrong kind) is kept in the shared error text; look-ups that fail give
// nullopt, so a reader can finish and then ask whether everything was fine.
class DictReader {
public:
    DictReader(pugi::xml_node dict, std::string context, std::string& error);

    // Parses `xml` and opens the root dict; on failure the reader is empty and `error` says why.
    static DictReader root(pugi::xml_document& document, std::string_view xml,
                           std::string_view what, std::string& error);

    bool ok() const { return error_->empty(); }
    bool has(std::string_view key) const { return find(key) != nullptr; }

    std::optional<long long> integer(std::string_view key, Need need);
    std::optional<int> integerIn(std::string_view key, Need need, long long min, long long max);
    std::optional<double> real(std::string_view key, Need need);   // <real> or <integer>
    std::optional<bool> boolean(std::string_view key, Need need);
    std::optional<std::string> string(std::string_view key, Need need);
    std::optional<std::vector<std::uint8_t>> data(std::string_view key, Need need);
    std::optional<std::vector<double>> realArray(std::string_view key, Need need,
                                                 std::size_t count);
    std::optional<DictReader> dict(std::string_view key, Need need);

    // Every pair in document order (for dicts keyed by names, such as a sheet's frames).
    const std::vector<std::pair<std::string, pugi::xml_node>>& entries() const { return pairs_; }

    // A reader of a dict reached another way (such as through entries()), sharing this one's
    // error text.
    DictReader nested(pugi::xml_node dict, std::string context) const {
        return DictReader(dict, std::move(context), *error_);
    }

    void fail(std::string_view message);
    const std::string& context() const { return context_; }

private:
    const pugi::xml_node* find(std::string_view key) const;
    pugi::xml_node value(std::string_view key, Need need);

    std::vector<std::pair<std::string, pugi::xml_node>> pairs_;
    std::string context_;
    std::string* error_;
};

// Reads a whole document: `read(root, value)` fills a T from the root dict once that opened. The
// first problem found anywhere goes to *error (when asked for), and then nothing is returned.
template <typename T, typename Read>
std::optional<T> readDocument(std::string_view xml, std::string_view what, std::string* error,
                              Read read) {
    std::string problem;
    pugi::xml_document document;
    DictReader root = DictReader::root(document, xml, what, problem);
    T value;
    if (root.ok()) read(root, value);
    if (!problem.empty()) {
        if (error) *error = problem;
        return std::nullopt;
    }
    return value;
}

} // namespace pond::detail::plist
