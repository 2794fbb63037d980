/*
 * Checks how a label breaks, measures and draws its text: wrapping, box and overflow modes,
 * outline and shadow, caching and missing fonts. Each test builds labels through one helper that
 * also puts them in the scene, then changes them through their setters. Layout tests read line
 * count, lines, size and font size without drawing a frame, because measuring is enough to lay
 * text out. Drawing tests call drawFrame first, then look for ink at design coordinates, where y
 * grows upwards, or read the rasterization and submission counts.
 */
#include "RenderFixture.h"

#include <pond/render/Label.h>

#include <filesystem>
#include <fstream>

namespace testing {
namespace {

using pond::Label;
using pond::TextHAlignment;
using pond::TTFConfig;

class LabelTest : public RenderFixture {
protected:
    static TTFConfig latin(float size = 20.f) { return TTFConfig{kLatinFont, size}; }

    // The label joins the scene at once, so a later drawFrame draws every label the test has made,
    // probes included. A maxLineWidth of 0 sets no limit: text then stays on one line until a box
    // width is given.
    Label* make(const std::string& text, float maxLineWidth = 0.f, TTFConfig config = latin()) {
        Label* label = Label::createWithTTF(config, text, TextHAlignment::Left, maxLineWidth);
        scene()->addChild(label);
        return label;
    }
};

// Words are parted by single spaces, which lets a test rebuild the sentence from its wrapped
// lines.
constexpr const char* kSentence = "the frog jumps over the islands while the clock runs down";

TEST_F(LabelTest, WrapsAtTheMaximumLineWidthIntoMoreTallerLines) {
    Label* single = make(kSentence);
    Label* wrapped = make(kSentence, 200.f);
    EXPECT_EQ(single->getLineCount(), 1);
    EXPECT_GT(wrapped->getLineCount(), 2);
    EXPECT_LE(wrapped->getContentSize().width, 200.f);
    // At least three lines are expected, so the wrapped height must pass twice that of one line.
    EXPECT_GT(wrapped->getContentSize().height, single->getContentSize().height * 2.f);
    // Words stay whole: every line is made of words of the sentence.
    std::string joined;
    // A break swallows its space, so one space goes back between lines. A cut word, or a space
    // left at a line's end, would make the joined text differ.
    for (const std::string& line : wrapped->getLines())
        joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, kSentence);
}

TEST_F(LabelTest, ABoxWidthWrapsAndFixesTheWidth) {
    Label* label = make(kSentence);
    // A height of 0 leaves the height to follow the text; only the width is fixed.
    label->setDimensions(300.f, 0.f);
    EXPECT_GT(label->getLineCount(), 1);
    EXPECT_EQ(label->getContentSize().width, 300.f);
    // A width of 0 lifts the limit again and the text returns to one line.
    label->setDimensions(0.f, 0.f);
    EXPECT_EQ(label->getLineCount(), 1);
}

TEST_F(LabelTest, AWordTooLongForTheLineIsCut) {
    Label* label = make("islandhoppingfrogchampionship", 80.f);
    EXPECT_GT(label->getLineCount(), 1);
    EXPECT_LE(label->getContentSize().width, 80.f);
}

TEST_F(LabelTest, ShrinkLowersTheFontUntilTheTextFitsTheBox) {
    Label* label = make(kSentence, 0.f, latin(40.f));
    label->setDimensions(220.f, 90.f);
    label->setOverflow(Label::Overflow::Shrink);
    EXPECT_LT(label->getRenderedFontSize(), 40.f);
    // The size reported is the whole box, not the smaller extent of the shrunken text.
    EXPECT_EQ(label->getContentSize(), (pond::Size{220.f, 90.f}));
    // It fits at the size chosen, and one size larger would not.
    auto heightAt = [&](float size) {
        // The probe wraps at the same 220 width but has no fixed height, so its content height is
        // what the text needs at that size.
        Label* probe = make(kSentence, 0.f, latin(size));
        probe->setDimensions(220.f, 0.f);
        return probe->getContentSize().height;
    };
    EXPECT_LE(heightAt(label->getRenderedFontSize()), 90.f);
    EXPECT_GT(heightAt(label->getRenderedFontSize() + 1.f), 90.f);
    Label* short_ = make("go", 0.f, latin(40.f));
    short_->setDimensions(220.f, 90.f);
    short_->setOverflow(Label::Overflow::Shrink);
    EXPECT_EQ(short_->getRenderedFontSize(), 40.f); // text that fits keeps its size
}

TEST_F(LabelTest, ResizeHeightGrowsTheBoxToTheText) {
    Label* label = make(kSentence);
    label->setDimensions(200.f, 30.f);
    label->setOverflow(Label::Overflow::ResizeHeight);
    const float grown = label->getContentSize().height;
    EXPECT_GT(grown, 30.f);
    EXPECT_EQ(label->getContentSize().width, 200.f);
    // Twice the text at the same width needs more lines, so the box must grow again after a change
    // of string.
    label->setString(std::string(kSentence) + " " + kSentence);
    EXPECT_GT(label->getContentSize().height, grown);
}

TEST_F(LabelTest, JapaneseTextWithoutSpacesWrapsBetweenCharacters) {
    const std::string text = "カエルはしまからしまへとびます。じかんがなくなるまえにゴールへ！";
    Label* label = make(text, 150.f, TTFConfig{kJapaneseFont, 20.f});
    ASSERT_GT(label->getLineCount(), 2);
    EXPECT_LE(label->getContentSize().width, 150.f);
    std::string joined;
    for (const std::string& line : label->getLines()) {
        joined += line;
        // Closing punctuation never starts a line.
        EXPECT_NE(line.rfind("。", 0), 0u) << line;
        // A search back from position 0 can match only at the line's start: 0 means the line opens
        // with the mark, anything else means it does not.
        EXPECT_NE(line.rfind("！", 0), 0u) << line;
    }
    // Nothing is put between the lines here, so a character dropped or repeated at a break would
    // show.
    EXPECT_EQ(joined, text);
}

TEST_F(LabelTest, MeasuringThenDrawingRendersTheTextOnce) {
    Label* label = make("Score 1200", 0.f);
    label->setPosition(300.f, 300.f);
    // The count is shared by all labels, so the test compares against its value at this point.
    const int before = Label::rasterizationCount();
    const pond::Size measured = label->getContentSize();
    EXPECT_EQ(Label::rasterizationCount(), before);
    drawFrame();
    drawFrame();
    EXPECT_EQ(Label::rasterizationCount(), before + 1);
    EXPECT_EQ(label->getContentSize(), measured);
    // Two changes before one frame cost a single rasterization: one from the first two frames, one
    // from this, hence before + 2.
    label->setString("Score 1300");
    label->setTextColor({255, 0, 0, 255});
    drawFrame();
    EXPECT_EQ(Label::rasterizationCount(), before + 2);
}

TEST_F(LabelTest, TextIsDrawnInsideTheMeasuredBox) {
    Label* label = make("WWW HHH", 0.f, latin(32.f));
    label->setTextColor({255, 255, 255, 255});
    label->setAnchorPoint({0.f, 0.f});
    label->setPosition(100.f, 100.f);
    drawFrame();
    const pond::Size size = label->getContentSize();
    // With the anchor at the lower left corner, the box runs from (100, 100) to these edges; the
    // strips checked beyond them are 10 pixels wide.
    const int right = 100 + int(size.width), top = 100 + int(size.height);
    EXPECT_TRUE(anyInk(100, 100, right, top));
    EXPECT_FALSE(anyInk(90, 90, 100, top + 10));
    EXPECT_FALSE(anyInk(right, 90, right + 10, top + 10));
    EXPECT_FALSE(anyInk(100, top, right, top + 10));
}

TEST_F(LabelTest, ClampCutsTextAtTheBox) {
    Label* label = make(kSentence, 0.f, latin(30.f));
    label->setAnchorPoint({0.f, 0.f});
    label->setPosition(100.f, 100.f);
    label->setDimensions(120.f, 30.f);
    label->setOverflow(Label::Overflow::Clamp);
    drawFrame();
    // The 120 x 30 box at (100, 100) covers x 100 to 220 and y 100 to 130.
    EXPECT_TRUE(anyInk(100, 100, 220, 130));
    EXPECT_FALSE(anyInk(100, 60, 220, 100)); // the wrapped lines below the box
}

TEST_F(LabelTest, OutlineWidensTheTextAndShadowKeepsTheSize) {
    Label* plain = make("Jump");
    Label* outlined = make("Jump");
    outlined->enableOutline({0, 0, 0, 255}, 3);
    // An outline of 3 adds 3 pixels on both sides, so 6 in each direction.
    EXPECT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 6.f);
    EXPECT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 6.f);
    Label* shadowed = make("Jump");
    shadowed->enableShadow({0, 0, 0, 255}, {4.f, -4.f}, 2);
    EXPECT_EQ(shadowed->getContentSize(), plain->getContentSize());
    // The shadow lands below and to the right of the text.
    shadowed->setAnchorPoint({0.f, 0.f});
    shadowed->setPosition(400.f, 400.f);
    drawFrame();
    const pond::Size size = shadowed->getContentSize();
    // This strip starts at the right edge of the measured box, where the text itself leaves no
    // ink, so ink found here comes from the shadow.
    EXPECT_TRUE(
        anyInk(400 + int(size.width), 394, 400 + int(size.width) + 6, 400 + int(size.height)));
}

// Fonts come from memory once a text has been laid out: the files emptied on disk afterwards
// change nothing, for new letters, a new size, the Latin face or an outline drawn for the first
// time.
TEST_F(LabelTest, TextLaidOutOnceNeverReadsItsFontFileAgain) {
    const std::filesystem::path folder = pond::FileUtils::getInstance().getResourceRoot();
    const std::string font = folder.filename().string() + ".ttf"; // files no other test uses
    const std::string latinFace = folder.filename().string() + "-latin.ttf";
    std::filesystem::copy_file(kLatinFont, folder / font);
    std::filesystem::copy_file(kLatinFont, folder / latinFace);
    const auto withLatinFace = [&latinFace](TTFConfig config) {
        config.latinFontFilePath = latinFace;
        return config;
    };
    Label* plain = make("a", 0.f, withLatinFace(TTFConfig{font, 24.f}));
    Label* outlined = make("a", 0.f, TTFConfig{font, 24.f});
    // Measuring must come before the files are emptied, since it is what makes each label load its
    // fonts.
    for (Label* label : {plain, outlined})
        EXPECT_GT(label->getContentSize().width, 0.f); // laid out (text is laid out when measured)
    // Opening with trunc cuts the file to zero bytes, so a later read from disk would find no
    // font.
    for (const std::string& file : {font, latinFace})
        std::ofstream(folder / file, std::ios::trunc).flush();

    plain->setString("Quiz 0123");
    plain->setTTFConfig(withLatinFace(TTFConfig{font, 30.f}));
    // A Latin face that failed to load would leave the run to the text face, so the run's font
    // shows which one was used.
    ASSERT_EQ(plain->getRuns(0).size(), 1u);
    EXPECT_EQ(plain->getRuns(0).front().font, latinFace);
    outlined->setString("Xylophone");
    outlined->enableOutline({255, 0, 0, 255}, 3);
    for (Label* label : {plain, outlined})
        label->setAnchorPoint({0.f, 0.f});
    plain->setPosition(100.f, 100.f);
    outlined->setPosition(100.f, 300.f);
    drawFrame();
    EXPECT_GT(plain->getContentSize().width, 100.f);
    EXPECT_TRUE(anyInk(100, 100, 100 + int(plain->getContentSize().width), 140));
    bool red = false;
    // Both loops also test the flag, so the scan ends at the first pure red pixel.
    for (int x = 100; x < 100 + int(outlined->getContentSize().width) && !red; ++x)
        for (int y = 300; y < 340 && !red; ++y)
            red = pixel(x, y) == pond::Color4B{255, 0, 0, 255};
    EXPECT_TRUE(red) << "the outline was not drawn";
}

TEST_F(LabelTest, MissingFontDrawsNothing) {
    Label* label = make("hello", 0.f, TTFConfig{"fonts/absent.ttf", 20.f});
    // The label sits well inside the screen, so its position cannot be why nothing is submitted.
    label->setPosition(300.f, 300.f);
    drawFrame();
    EXPECT_EQ(label->getContentSize(), pond::Size{});
    EXPECT_EQ(backend().lastFrameSubmissions(), 0);
}

} // namespace
} // namespace testing
