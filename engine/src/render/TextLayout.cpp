#include "TextLayout.h"

#include <algorithm>

namespace pond::render_detail {

namespace {

// No line may start with these.
bool isClosing(char32_t c) {
    constexpr std::u32string_view closing =
        U"、。，．・：；？！ー）」』】〕〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々"
        U"！），．：；？］｝～.,!?:;)]}";
    return closing.find(c) != std::u32string_view::npos;
}

// No line may end with these.
bool isOpening(char32_t c) {
    constexpr std::u32string_view opening = U"（「『【〔〈《［｛([{";
    return opening.find(c) != std::u32string_view::npos;
}

// U+3000 also falls in isCjk's first range, so tokenize has to test for spaces before it looks for
// break opportunities.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

bool isHiragana(char32_t c) {
    return c >= 0x3041 && c <= 0x309F;
}

bool isKana(char32_t c) {
    return isHiragana(c) || (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF);
}

// Punctuation after which a phrase ends: the closing marks that are not kana (small kana and
// the long vowel mark belong to their word) nor the repetition mark.
bool endsPhrase(char32_t c) {
    return isClosing(c) && !isKana(c) && c != U'々';
}

constexpr char32_t kZeroWidthSpace = 0x200B;

// Japanese is written without spaces, but a line may break only between its phrases: after
// the particles and endings written in hiragana where a word in kanji, katakana or Latin letters
// follows, after punctuation, and where the text marks it with a zero-width space. Never inside a
// katakana word ("スタート"), between a kanji and its hiragana ending, or inside a number.
bool japanesePhraseBreak(char32_t previous, char32_t next) {
    if (isOpening(previous) || isClosing(next)) return false;
    if (endsPhrase(previous) || isOpening(next)) return true;
    return isHiragana(previous) && !isHiragana(next);
}

// Whether a paragraph is Japanese: it holds kana. Chinese (ideographs alone) breaks anywhere.
bool isJapanese(std::string_view paragraph) {
    for (std::size_t at = 0; at < paragraph.size();) {
        const CodePoint cp = decode(paragraph, at);
        if (isKana(cp.value)) return true;
        at += cp.length;
    }
    return false;
}

// Units a line may not be broken inside, and the spaces between them.
struct Token {
    std::string text;
    bool space = false;
};

std::vector<Token> tokenize(std::string_view paragraph) {
    std::vector<Token> tokens;
    std::string current;
    char32_t previous = 0;
    const bool japanese = isJapanese(paragraph);
    auto flush = [&] {
        if (!current.empty()) tokens.push_back({std::move(current), false});
        current.clear();
    };
    for (std::size_t at = 0; at < paragraph.size();) {
        const CodePoint cp = decode(paragraph, at);
        const std::string_view bytes = paragraph.substr(at, cp.length);
        at += cp.length;
        if (isSpace(cp.value)) {
            flush();
            if (tokens.empty() || !tokens.back().space) tokens.push_back({"", true});
            tokens.back().text += bytes;
            previous = 0;
            continue;
        }
        if (cp.value == kZeroWidthSpace) {
            flush();
            continue;
        }
        const bool opportunity =
            !current.empty() &&
            (japanese ? japanesePhraseBreak(previous, cp.value)
                      : (breaksAnywhere(previous) || breaksAnywhere(cp.value)) &&
                            !isOpening(previous) && !isClosing(cp.value));
        if (opportunity) flush();
        current += bytes;
        previous = cp.value;
    }
    flush();
    return tokens;
}

class LineBuilder {
public:
    LineBuilder(float maxWidth, const std::function<float(const std::string&)>& measure,
                BrokenLines& out)
        : maxWidth_(maxWidth), measure_(measure), out_(out) {}

    void add(const Token& token) {
        if (token.space) {
            // Spaces wait here until a word follows. Those at the start or end of a line are
            // therefore dropped and never count towards its width.
            if (!line_.empty()) pendingSpace_ = token.text;
            return;
        }
        const std::string candidate = line_ + pendingSpace_ + token.text;
        pendingSpace_.clear();
        // At one unit per character and a limit of 5, "ab cd ef" fills "ab cd", then "ef" would
        // make 8 and starts a new line.
        if (fits(candidate)) {
            line_ = candidate;
            return;
        }
        if (!line_.empty()) endLine();
        if (fits(token.text))
            line_ = token.text;
        else
            cutWord(token.text);
    }

    // The last line is pushed even when empty, which is how a blank paragraph keeps its line.
    void finish() { out_.lines.push_back(std::move(line_)); }

private:
    bool fits(const std::string& text) const {
        // With no limit, measure_ is not called at all.
        return maxWidth_ <= 0.f || measure_(text) <= maxWidth_;
    }

    void endLine() {
        out_.lines.push_back(std::move(line_));
        line_.clear();
    }

    // A word wider than the line: as many characters per line as fit, at least one.
    void cutWord(const std::string& word) {
        out_.splitWord = true;
        // Expects line_ to be empty. At a limit of 3, "abcdefgh" ends the lines "abc" and "def"
        // and leaves "gh" in line_, where following words may join it.
        for (std::size_t at = 0; at < word.size();) {
            const CodePoint cp = decode(word, at);
            const std::string candidate = line_ + word.substr(at, cp.length);
            // The empty-line test lets one character through however wide it is; without it the
            // loop would never advance.
            if (!line_.empty() && !fits(candidate)) {
                endLine();
                continue;
            }
            line_ = candidate;
            at += cp.length;
        }
    }

    float maxWidth_;
    const std::function<float(const std::string&)>& measure_;
    BrokenLines& out_;
    std::string line_;
    std::string pendingSpace_;
};

} // namespace

// Needs at < text.size(). The length is at least 1, so callers that step by it always move on.
CodePoint decode(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = byte < 0x80           ? 1
                         : (byte >> 5) == 0x6  ? 2
                         : (byte >> 4) == 0xE  ? 3
                         : (byte >> 3) == 0x1E ? 4
                                               : 1;
    // A sequence cut off by the end of the text is taken as a single byte.
    if (at + length > text.size()) length = 1;
    if (length == 1) return {byte, 1};
    // The mask keeps the lead byte's payload bits. E3 81 82 has length 3 and mask 0x0F, so 3 grows
    // to 0xC1 and then to 0x3042.
    char32_t value = byte & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (text[at + i] & 0x3F);
    return {value, length};
}

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF) || // rare ideographs
           (c >= 0x1100 && c <= 0x11FF);     // hangul jamo
}

bool breaksAnywhere(char32_t c) {
    // These ranges lie partly inside isCjk's, so Hangul has to be taken out explicitly.
    const bool hangul = (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
                        (c >= 0x3130 && c <= 0x318F);
    return isCjk(c) && !hangul;
}

BrokenLines breakLines(std::string_view text, float maxWidth,
                       const std::function<float(const std::string&)>& measure) {
    BrokenLines result;
    std::size_t start = 0;
    while (true) {
        // The last paragraph ends at the text's size. Empty text gives one empty line, and "a\n"
        // gives "a" and an empty line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = text.substr(start, end - start);
        // Drops the carriage return of a CRLF line ending.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        LineBuilder builder(maxWidth, measure, result);
        for (const Token& token : tokenize(paragraph))
            builder.add(token);
        builder.finish();
        if (end >= text.size()) break;
        start = end + 1;
    }
    return result;
}

} // namespace pond::render_detail
