#include "RenderFixture.h"

#include <pond/render/Label.h>

#include <SDL_ttf.h>

namespace testing {
namespace {

using pond::Label;
using pond::TTFConfig;

// Japanese text with a Latin face for its digits and Latin words.
TTFConfig twoFaces(float size = 24.f) {
    TTFConfig config{kJapaneseFont, size};
    config.latinFontFilePath = kLatinFont;
    return config;
}

// A piece of a line as a reader names it: its text and whether the Latin face draws it.
struct Piece {
    std::string text;
    bool latin;
    bool operator==(const Piece&) const = default;
};

void PrintTo(const Piece& piece, std::ostream* out) {
    *out << '"' << piece.text << '"' << (piece.latin ? " latin" : " text");
}

struct Runs {
    const char* name;
    const char* text;
    float maxLineWidth;
    std::vector<std::vector<Piece>> lines;
};

class LabelRunsTest : public RenderFixture, public WithParamInterface<Runs> {
protected:
    // The width of `text` alone in `file` at 24 pixels, spaces included.
    static int widthIn(const std::string& file, const std::string& text) {
        TTF_Font* font = TTF_OpenFont(file.c_str(), 24);
        int width = 0, height = 0;
        if (font) TTF_SizeUTF8(font, text.c_str(), &width, &height);
        if (font) TTF_CloseFont(font);
        return width;
    }
};

// Each run is the width its text has alone in its face, and the runs of a line lie end to end:
// wrapping, alignment and the box all measure what is drawn.
TEST_P(LabelRunsTest, CutsLinesIntoRunsOfOneFaceThatAddUp) {
    const Runs& c = GetParam();
    Label* label =
        Label::createWithTTF(twoFaces(), c.text, pond::TextHAlignment::Left, c.maxLineWidth);
    scene()->addChild(label);
    ASSERT_EQ(label->getLineCount(), int(c.lines.size()));
    float widest = 0.f;
    for (int line = 0; line < label->getLineCount(); ++line) {
        std::vector<Piece> pieces;
        float end = 0.f;
        for (const Label::Run& run : label->getRuns(line)) {
            pieces.push_back({run.text, run.font == kLatinFont});
            EXPECT_EQ(run.x, end) << run.text;
            EXPECT_EQ(run.width, float(widthIn(run.font, run.text))) << run.text;
            end = run.x + run.width;
        }
        EXPECT_EQ(pieces, c.lines[std::size_t(line)]) << "line " << line;
        widest = std::max(widest, end);
    }
    EXPECT_EQ(label->getContentSize().width, widest);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelRunsTest,
    Values(Runs{"pureLatin", "Score 1200", 0.f, {{{"Score 1200", true}}}},
           Runs{"pureJapanese", "カエルのしま", 0.f, {{{"カエルのしま", false}}}},
           Runs{"fullWidthColon", "BGM：オン", 0.f, {{{"BGM", true}, {"：オン", false}}}},
           Runs{"numberInASentence",
                "あと10秒走る？",
                0.f,
                {{{"あと", false}, {"10", true}, {"秒走る？", false}}}},
           Runs{"spacesGoWithTheRunBefore",
                "スコア 20 点",
                0.f,
                {{{"スコア ", false}, {"20 ", true}, {"点", false}}}},
           Runs{"wrapsAtARunBoundary",
                "あいうえおFROG",
                130.f,
                {{{"あいうえお", false}}, {{"FROG", true}}}}),
    [](const TestParamInfo<Runs>& info) { return info.param.name; });

class LabelFacesTest : public RenderFixture {};

// The outline goes round the Latin pieces and the CJK ones alike.
TEST_F(LabelFacesTest, TheOutlineCoversBothFaces) {
    Label* label = Label::createWithTTF(twoFaces(32.f), "BGM：オン");
    label->enableOutline(kRed, 2);
    label->setAnchorPoint({0.f, 0.f});
    label->setPosition(100.f, 100.f);
    scene()->addChild(label);
    drawFrame();
    const int top = 100 + int(label->getContentSize().height);
    ASSERT_EQ(label->getRuns(0).size(), 2u);
    for (const Label::Run& run : label->getRuns(0)) {
        const int left = 100 + 2 + int(run.x);
        bool red = false;
        for (int x = left; x < left + int(run.width) && !red; ++x)
            for (int y = 100; y < top && !red; ++y)
                red = pixel(x, y) == kRed;
        EXPECT_TRUE(red) << "no outline round \"" << run.text << '"';
    }
}

// A Latin face that cannot be found leaves the text face drawing everything, as with one face.
TEST_F(LabelFacesTest, AMissingLatinFaceLeavesTheTextFaceDrawingAll) {
    TTFConfig config{kJapaneseFont, 24.f};
    config.latinFontFilePath = "fonts/absent.ttf";
    Label* label = Label::createWithTTF(config, "BGM：オン");
    scene()->addChild(label);
    ASSERT_EQ(label->getRuns(0).size(), 1u);
    EXPECT_EQ(label->getRuns(0).front().font, kJapaneseFont);
    EXPECT_EQ(label->getContentSize(),
              Label::createWithTTF(TTFConfig{kJapaneseFont, 24.f}, "BGM：オン")->getContentSize());
}

} // namespace
} // namespace testing
