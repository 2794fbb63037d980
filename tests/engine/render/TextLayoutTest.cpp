/*
 * Checks how text is broken into lines of limited width and which characters count as CJK. A table
 * of texts goes through breakLines with a measuring function that gives one unit per code point,
 * so a width in the table reads as a number of characters and no font is needed. Each row states
 * the lines expected and whether a word had to be cut.
 */
#include "TextLayout.h"

#include <gtest/gtest.h>

namespace testing {
namespace {

// Every code point one unit wide.
float codePoints(const std::string& text) {
    float count = 0.f;
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence and are not counted, so "岛屿", six bytes
    // long, measures 2.
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) count += 1.f;
    return count;
}

struct Wrap {
    const char* name;
    const char* text;
    // Zero means no limit: only the newlines in the text end a line.
    float width;
    std::vector<std::string> lines;
    // True when a piece wider than a whole line was cut inside, as "abcdefg" is at width 3.
    bool splitWord;
};

class LineBreakTest : public TestWithParam<Wrap> {};

TEST_P(LineBreakTest, BreaksWhereExpected) {
    const Wrap& c = GetParam();
    const auto broken = pond::render_detail::breakLines(c.text, c.width, codePoints);
    EXPECT_EQ(broken.lines, c.lines);
    EXPECT_EQ(broken.splitWord, c.splitWord);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreakTest,
    Values(Wrap{"noLimit", "one two three", 0.f, {"one two three"}, false},
           Wrap{"atSpaces", "one two three", 7.f, {"one two", "three"}, false},
           Wrap{"exactFit", "one two", 7.f, {"one two"}, false},
           Wrap{"spacesDropAtBreaks", "one   two", 4.f, {"one", "two"}, false},
           Wrap{"newlines", "a\n\nb c", 0.f, {"a", "", "b c"}, false},
           Wrap{"newlineAndWrap", "aa bb\ncc", 3.f, {"aa", "bb", "cc"}, false},
           Wrap{"longWordCut", "ab abcdefg", 3.f, {"ab", "abc", "def", "g"}, true},
           Wrap{"ideographsBetweenAnyTwo", "岛屿时间", 2.f, {"岛屿", "时间"}, false},
           Wrap{"japaneseBetweenPhrases", "カエルを助けて時計を取る", 5.f,
                {"カエルを", "助けて", "時計を取る"}, false},
           Wrap{"katakanaWordKeptWhole", "さあスタート！", 5.f, {"さあ", "スタート！"}, false},
           Wrap{"longPhraseCutOnlyWhenAlone", "ケロコイン", 3.f, {"ケロコ", "イン"}, true},
           Wrap{"afterPunctuation", "時間切れ！あと10秒", 5.f, {"時間切れ！", "あと10秒"}, false},
           Wrap{"closingStaysBehind", "ああ。うえ", 3.f, {"ああ。", "うえ"}, false},
           Wrap{"openingStaysAhead", "あ「いう」", 4.f, {"あ", "「いう」"}, false},
           Wrap{"zeroWidthSpaceMarksABreak", "がんばって\u200bください", 5.f,
                {"がんばって", "ください"}, false},
           Wrap{"latinWordInsideJapanese", "あいFROGう", 5.f, {"あい", "FROGう"}, false},
           Wrap{"koreanAtSpacesOnly", "시간이 늘어나요.", 6.f, {"시간이", "늘어나요."}, false},
           Wrap{"emptyText", "", 5.f, {""}, false}),
    [](const TestParamInfo<Wrap>& info) { return info.param.name; });

// Hangul counts as CJK too, although breakLines wraps Korean at spaces: at width 6 "시간이 늘어나요."
// breaks after the third character, not inside the second word.
TEST(CjkTest, KnowsTheScriptsWrittenWithoutSpaces) {
    EXPECT_TRUE(pond::render_detail::isCjk(U'あ'));
    EXPECT_TRUE(pond::render_detail::isCjk(U'カ'));
    EXPECT_TRUE(pond::render_detail::isCjk(U'島'));
    EXPECT_TRUE(pond::render_detail::isCjk(U'한'));
    EXPECT_FALSE(pond::render_detail::isCjk(U'a'));
    EXPECT_FALSE(pond::render_detail::isCjk(U'é'));
}

} // namespace
} // namespace testing
