#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pond::render_detail {

// Lines of a text broken to fit a width.
struct BrokenLines {
    std::vector<std::string> lines;
    bool splitWord = false; // some word alone was too wide and was cut
};

// Greedy word wrap. Breaks at spaces and on either side of a character that breaksAnywhere (but
// not before closing or after opening punctuation), keeps other words whole, and cuts inside a
// word only when it alone is wider than `maxWidth`. A paragraph with kana is Japanese and breaks
// only between phrases (after hiragana before another script, after punctuation, at a zero-width
// space). A newline always breaks. No wrapping at maxWidth <= 0.
BrokenLines breakLines(std::string_view text, float maxWidth,
                       const std::function<float(const std::string&)>& measure);

// One code point and its bytes; a broken byte counts as one point of its own.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 1;
};
CodePoint decode(std::string_view text, std::size_t at);

// Whether a code point is CJK: ideographs, kana, Hangul, CJK punctuation, full-width forms.
bool isCjk(char32_t codePoint);

// Whether a line may break on either side of a code point: CJK written without spaces between
// words. Korean puts spaces between its words and breaks only there, like Latin text.
bool breaksAnywhere(char32_t codePoint);

} // namespace pond::render_detail
