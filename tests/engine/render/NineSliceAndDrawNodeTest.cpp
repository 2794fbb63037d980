/*
 * Draws nine-slice sprites and simple shapes off screen and compares single pixels with the
 * expected colours. Each corner of the nine-slice picture has its own colour, so a pixel tells
 * which part of the picture landed there. Sprites are anchored at their lower left at (100, 100),
 * and y points up in all pixel checks.
 */
#include "RenderFixture.h"

#include <pond/render/DrawNode.h>
#include <pond/render/Scale9Sprite.h>

namespace testing {
namespace {

using pond::ui::Scale9Sprite;

// nine.png, 12 x 12: 4 x 4 corners red (top left), green (top right), blue (bottom left),
// yellow (bottom right); grey elsewhere.
class NineSliceTest : public RenderFixture {
protected:
    NineSliceTest() {
        writePicture("nine.png", 12, 12,
                     {{0, 0, 12, 12, kGrey}, {0, 0, 4, 4, kRed}, {8, 0, 4, 4, kGreen},
                      {0, 8, 4, 4, kBlue}, {8, 8, 4, 4, kYellow}});
    }

    // The insets are the stretched centre as x, y, width and height in the picture, so {2, 2, 8,
    // 8} leaves borders of 2 on every side of the 12 x 12 frame.
    Scale9Sprite* make(const pond::Rect& insets, const pond::Size& size) {
        pond::ImageTexture* texture = pond::TextureCache::getInstance().addImage("nine.png");
        Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(
            pond::SpriteFrame::create(texture, {0.f, 0.f, 12.f, 12.f}), insets);
        sprite->setPreferredSize(size);
        sprite->setAnchorPoint({0.f, 0.f});
        sprite->setPosition(100.f, 100.f);
        scene()->addChild(sprite);
        return sprite;
    }

    // The corner colours and how far each corner reaches in from the box's corners.
    void expectCorners(int reach, int width, int height) {
        // For reach 4 and a 120 x 60 box, r is 220 and t is 160: red is checked at (100, 159) and
        // (103, 156), yellow at (216, 103). The two background pixels lie just past the right and
        // top edges.
        const int l = 100, b = 100, r = 100 + width, t = 100 + height;
        EXPECT_EQ(pixel(l, t - 1), kRed);
        EXPECT_EQ(pixel(l + reach - 1, t - reach), kRed);
        EXPECT_EQ(pixel(r - 1, t - 1), kGreen);
        EXPECT_EQ(pixel(l, b), kBlue);
        EXPECT_EQ(pixel(r - reach, b + reach - 1), kYellow);
        EXPECT_EQ(pixel(r, b), kBackground);
        EXPECT_EQ(pixel(l, t), kBackground);
    }
};

TEST_F(NineSliceTest, EmptyInsetsKeepTheOuterThirdsAsCorners) {
    make({}, {120.f, 60.f});
    drawFrame();
    expectCorners(4, 120, 60);
    EXPECT_EQ(pixel(160, 130), kGrey);
    EXPECT_EQ(pixel(104, 159), kGrey);   // the top edge, between the corners
    EXPECT_EQ(pixel(215, 100), kGrey);
}

TEST_F(NineSliceTest, InsetsChooseTheStretchedCentre) {
    make({2.f, 2.f, 8.f, 8.f}, {80.f, 80.f});
    drawFrame();
    expectCorners(2, 80, 80);
    // The pixel centre is 4.5 from the corner, 2.5 into a 76 wide centre filled by 8 picture
    // pixels. That is about 2.3 in the picture, still inside the 4 x 4 blue square.
    EXPECT_EQ(pixel(104, 104), kBlue);   // the rest of the blue square is now edge, stretched
}

TEST_F(NineSliceTest, TooSmallABoxShrinksTheCorners) {
    // Two corners of 4 need 8 but only 4 are available, so each is reduced to 2.
    make({}, {4.f, 4.f});
    drawFrame();
    expectCorners(2, 4, 4);
}

TEST_F(NineSliceTest, MissingFrameDrawsNothing) {
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("absent.png", {});
    ASSERT_NE(sprite, nullptr);
    // A size is set so that nothing drawn is due to the missing frame, not to an empty box.
    sprite->setPreferredSize({50.f, 50.f});
    scene()->addChild(sprite);
    drawFrame();
    EXPECT_EQ(backend().lastFrameSubmissions(), 0);
}

class DrawNodeTest : public RenderFixture {};

TEST_F(DrawNodeTest, DrawsLinesAndRectanglesUntilCleared) {
    pond::DrawNode* node = pond::DrawNode::create();
    node->setPosition(100.f, 0.f);   // shapes are in the node's space
    // The node's x of 100 is added to every shape, so this one covers x 300 to 340 on screen.
    node->drawSolidRect({200.f, 300.f}, {240.f, 320.f}, kCyan);
    node->drawLine({300.f, 100.f}, {400.f, 100.f}, kRed);
    node->drawLine({300.f, 200.f}, {400.f, 200.f}, kGreen, 6.f);
    node->drawRect({500.f, 400.f}, {600.f, 500.f}, kYellow);
    scene()->addChild(node);
    drawFrame();
    EXPECT_EQ(pixel(320, 310), kCyan);
    EXPECT_EQ(pixel(345, 310), kBackground);
    // A line along y = 100 lies on the border between two pixel rows, so ink in either row 99 or
    // row 100 is accepted.
    EXPECT_TRUE(anyInk(450, 99, 451, 101));
    EXPECT_FALSE(anyInk(450, 102, 451, 110));
    // A width of 6 around y = 200 covers 197 to 203, so rows 197 and 202 are green and 205 is not.
    EXPECT_EQ(pixel(450, 202), kGreen);
    EXPECT_EQ(pixel(450, 197), kGreen);
    EXPECT_EQ(pixel(450, 205), kBackground);
    EXPECT_TRUE(anyInk(599, 450, 602, 451));   // the rectangle's left edge
    EXPECT_FALSE(anyInk(620, 420, 680, 480));  // its inside
    node->clear();
    drawFrame();
    EXPECT_EQ(pixel(320, 310), kBackground);
    EXPECT_EQ(backend().lastFrameSubmissions(), 0);
}

} // namespace
} // namespace testing
