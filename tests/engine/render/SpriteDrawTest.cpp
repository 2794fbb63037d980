#include "RenderFixture.h"

#include <pond/render/Sprite.h>
#include <pond/scene/Scene.h>

#include <cmath>

namespace testing {
namespace {

using pond::Color4B;
using pond::Sprite;
using pond::Vec2;

class SpriteDrawTest : public RenderFixture {};

struct Placement {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY;
    int left, bottom, right, top; // design pixels covered: [left, right) x [bottom, top)
};

class SpritePlacementTest : public RenderFixture, public WithParamInterface<Placement> {};

// A 16 x 16 sprite at (200, 100): the anchor picks the point that lands there, the scale
// grows the picture around it.
TEST_P(SpritePlacementTest, LandsOnTheExpectedPixels) {
    loadAtlas();
    const Placement& p = GetParam();
    Sprite* sprite = Sprite::createWithSpriteFrameName("red.png");
    sprite->setAnchorPoint(p.anchor);
    sprite->setScale(p.scaleX, p.scaleY);
    sprite->setPosition(200.f, 100.f);
    scene()->addChild(sprite);
    drawFrame();
    EXPECT_EQ(pixel(p.left, p.bottom), kRed);
    EXPECT_EQ(pixel(p.right - 1, p.top - 1), kRed);
    EXPECT_EQ(pixel(p.left - 1, p.bottom), kBackground);
    EXPECT_EQ(pixel(p.right, p.top - 1), kBackground);
    EXPECT_EQ(pixel(p.left, p.bottom - 1), kBackground);
    EXPECT_EQ(pixel(p.right - 1, p.top), kBackground);
}

INSTANTIATE_TEST_SUITE_P(
    AnchorsAndScales, SpritePlacementTest,
    Values(Placement{"centre", {0.5f, 0.5f}, 1.f, 1.f, 192, 92, 208, 108},
           Placement{"bottomLeft", {0.f, 0.f}, 1.f, 1.f, 200, 100, 216, 116},
           Placement{"topRightDoubled", {1.f, 1.f}, 2.f, 2.f, 168, 68, 200, 100},
           Placement{"centreWide", {0.5f, 0.5f}, 3.f, 1.f, 176, 92, 224, 108},
           Placement{"quarterAnchorHalved", {0.25f, 0.75f}, 0.5f, 0.5f, 198, 94, 206, 102}),
    [](const TestParamInfo<Placement>& info) { return info.param.name; });

TEST_F(SpriteDrawTest, ParentTransformAndFlipsMoveThePicture) {
    loadAtlas();
    pond::Node* parent = pond::Node::create();
    parent->setPosition(300.f, 300.f);
    parent->setScale(2.f);
    scene()->addChild(parent);
    Sprite* plain = Sprite::createWithSpriteFrameName("split.png"); // red left, green right
    plain->setPosition(0.f, 0.f);
    Sprite* flipped = Sprite::createWithSpriteFrameName("split.png");
    flipped->setPosition(40.f, 0.f);
    flipped->setFlippedX(true);
    parent->addChild(plain);
    parent->addChild(flipped);
    drawFrame();
    // Each sprite covers 32 x 32 pixels around its centre: (300, 300) and (380, 300).
    EXPECT_EQ(pixel(290, 300), kRed);
    EXPECT_EQ(pixel(310, 300), kGreen);
    EXPECT_EQ(pixel(370, 300), kGreen);
    EXPECT_EQ(pixel(390, 300), kRed);
}

TEST_F(SpriteDrawTest, VerticalFlipAndRotatedAtlasFrameShowTheRightWayUp) {
    loadAtlas();
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png"); // yellow over cyan
    turned->setPosition(100.f, 100.f);
    Sprite* upsideDown = Sprite::createWithSpriteFrameName("turned.png");
    upsideDown->setPosition(200.f, 100.f);
    upsideDown->setFlippedY(true);
    scene()->addChild(turned);
    scene()->addChild(upsideDown);
    drawFrame();
    EXPECT_EQ(turned->getContentSize(), (pond::Size{8.f, 16.f}));
    EXPECT_EQ(pixel(100, 104), kYellow);
    EXPECT_EQ(pixel(100, 95), kCyan);
    EXPECT_EQ(pixel(200, 104), kCyan);
    EXPECT_EQ(pixel(200, 95), kYellow);
}

TEST_F(SpriteDrawTest, RotatedSpriteStillCoversItsCentre) {
    loadAtlas();
    Sprite* sprite = Sprite::createWithSpriteFrameName("blue.png");
    sprite->setPosition(500.f, 300.f);
    sprite->setScale(4.f);
    sprite->setRotation(45.f);
    scene()->addChild(sprite);
    drawFrame();
    EXPECT_EQ(pixel(500, 300), kBlue);
    EXPECT_EQ(pixel(500, 340), kBlue);       // a corner of the diamond reaches 45 up
    EXPECT_EQ(pixel(532, 332), kBackground); // where the unrotated corner would be
}

TEST_F(SpriteDrawTest, QuarterTurnedSpriteTurnsItsPicture) {
    loadAtlas();
    Sprite* sprite = Sprite::createWithSpriteFrameName("split.png"); // red left, green right
    sprite->setPosition(300.f, 300.f);
    sprite->setScale(2.f);
    sprite->setRotation(90.f); // clockwise: the left half goes up
    scene()->addChild(sprite);
    drawFrame();
    EXPECT_EQ(pixel(300, 310), kRed);
    EXPECT_EQ(pixel(300, 290), kGreen);
}

TEST_F(SpriteDrawTest, AdditiveBlendingBrightensWhatIsBelow) {
    loadAtlas();
    pond::LayerColor* below = pond::LayerColor::create({50, 50, 50, 255}, 1136.f, 640.f);
    scene()->addChild(below);
    Sprite* normal = Sprite::createWithSpriteFrameName("grey.png");
    normal->setPosition(100.f, 100.f);
    Sprite* additive = Sprite::createWithSpriteFrameName("grey.png");
    additive->setPosition(200.f, 100.f);
    additive->setBlendFunc(pond::BlendFunc::additive());
    Sprite* halfAdditive = Sprite::createWithSpriteFrameName("grey.png");
    halfAdditive->setPosition(300.f, 100.f);
    halfAdditive->setBlendFunc(pond::BlendFunc{1, 1});
    halfAdditive->setOpacity(128);
    scene()->addChild(normal);
    scene()->addChild(additive);
    scene()->addChild(halfAdditive);
    drawFrame();
    EXPECT_EQ(pixel(100, 100), kGrey);
    EXPECT_EQ(pixel(200, 100), (Color4B{150, 150, 150, 255}));
    const Color4B half = pixel(300, 100);
    EXPECT_NEAR(half.r, 100, 2);
}

TEST_F(SpriteDrawTest, OpacityAndColourTintThePicture) {
    loadAtlas();
    Sprite* sprite = Sprite::createWithSpriteFrameName("grey.png");
    sprite->setPosition(100.f, 100.f);
    sprite->setColor({255, 0, 255});
    Sprite* faded = Sprite::createWithSpriteFrameName("red.png");
    faded->setPosition(200.f, 100.f);
    faded->setOpacity(0);
    scene()->addChild(sprite);
    scene()->addChild(faded);
    drawFrame();
    EXPECT_EQ(pixel(100, 100), (Color4B{100, 0, 100, 255}));
    EXPECT_EQ(pixel(200, 100), kBackground);
}

TEST_F(SpriteDrawTest, ClippedNodeDrawsNothingOutsideItsBox) {
    loadAtlas();
    pond::Node* window = pond::Node::create();
    window->setPosition(100.f, 100.f);
    window->setContentSize({40.f, 20.f});
    window->setClippingToBounds(true);
    scene()->addChild(window);
    Sprite* inside = Sprite::createWithSpriteFrameName("red.png");
    inside->setScale(8.f); // 128 x 128 around the box's origin
    window->addChild(inside);
    pond::Node* nested = pond::Node::create(); // a second clip reaching outside the first
    nested->setPosition(30.f, 10.f);
    nested->setContentSize({100.f, 100.f});
    nested->setClippingToBounds(true);
    window->addChild(nested);
    Sprite* deeper = Sprite::createWithSpriteFrameName("blue.png");
    deeper->setScale(20.f);
    nested->addChild(deeper);
    Sprite* after = Sprite::createWithSpriteFrameName("blue.png"); // outside every clip
    after->setPosition(300.f, 300.f);
    scene()->addChild(after);
    drawFrame();
    EXPECT_EQ(pixel(101, 101), kRed);
    EXPECT_EQ(pixel(125, 115), kRed);
    EXPECT_EQ(pixel(135, 115), kBlue);
    EXPECT_EQ(pixel(139, 119), kBlue);
    EXPECT_FALSE(anyInk(60, 60, 100, 160));   // left of the box
    EXPECT_FALSE(anyInk(140, 60, 180, 160));  // right of it, where the nested clip reaches
    EXPECT_FALSE(anyInk(100, 120, 140, 160)); // above it
    EXPECT_EQ(pixel(300, 300), kBlue);
}

TEST_F(SpriteDrawTest, OneSubmissionPerRunOfOneTextureAndBlend) {
    loadAtlas();
    for (int i = 0; i < 10; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(i % 2 ? "red.png" : "blue.png");
        sprite->setPosition(50.f + 20.f * float(i), 50.f);
        if (i == 3) sprite->setRotation(30.f); // a rotated one stays in the run
        scene()->addChild(sprite);
    }
    drawFrame();
    EXPECT_EQ(backend().lastFrameSubmissions(), 1);

    Sprite* own = Sprite::create("red16.png"); // another texture
    scene()->addChild(own);
    Sprite* additive = Sprite::createWithSpriteFrameName("red.png");
    additive->setBlendFunc(pond::BlendFunc::additive());
    scene()->addChild(additive);
    Sprite* back = Sprite::createWithSpriteFrameName("red.png");
    scene()->addChild(back);
    drawFrame();
    EXPECT_EQ(backend().lastFrameSubmissions(), 4);
}

// A large picture at its own size is drawn by parts (its transparent parts skipped, its opaque
// ones copied): it must look exactly as drawn whole, mirrored or not, over what is below.
TEST_F(SpriteDrawTest, ALargePictureLooksTheSameDrawnByParts) {
    constexpr Color4B kHalfBlue{0, 0, 255, 128};
    // 256 x 200: 40 columns transparent, 150 opaque red with a half-blue hole, 66 half blue.
    writePicture(
        "large.png", 256, 200,
        {{40, 0, 150, 200, kRed}, {100, 90, 20, 20, kHalfBlue}, {190, 0, 66, 200, kHalfBlue}});
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "as it is");
        scene()->removeAllChildren();
        pond::LayerColor* below = pond::LayerColor::create({0, 255, 0, 255}, 1136.f, 300.f);
        scene()->addChild(below); // green under the lower half of the picture
        Sprite* large = Sprite::create("large.png");
        large->setAnchorPoint({0.f, 0.f});
        large->setPosition(300.f, 200.f);
        large->setFlippedX(mirrored);
        scene()->addChild(large);
        drawFrame();
        // Columns counted from the picture's left edge as it appears on screen.
        const auto at = [mirrored](int column) { return 300 + (mirrored ? 255 - column : column); };
        EXPECT_EQ(pixel(at(10), 250), kGreen);      // transparent over green
        EXPECT_EQ(pixel(at(10), 350), kBackground); // transparent over the clear colour
        EXPECT_EQ(pixel(at(60), 250), kRed);
        EXPECT_EQ(pixel(at(189), 390), kRed);
        const Color4B notch = pixel(at(110), 300); // half blue, over the clear colour
        EXPECT_NEAR(notch.r, 25, 2);
        EXPECT_NEAR(notch.b, 152, 2);
        const Color4B edge = pixel(at(200), 250); // half blue over green
        EXPECT_NEAR(edge.g, 127, 2);
        EXPECT_NEAR(edge.b, 128, 2);
        EXPECT_EQ(pixel(at(-1), 250), kGreen);
        EXPECT_EQ(pixel(at(256), 250), kGreen);
    }
}

// A picture that covers the whole screen leaves nothing of the frame before it to see.
TEST_F(SpriteDrawTest, APictureOverTheWholeScreenHidesTheLastFrame) {
    writePicture("sky.png", 1136, 640, {{0, 0, 1136, 640, kBlue}, {0, 0, 1136, 100, kCyan}});
    Sprite* sky = Sprite::create("sky.png");
    sky->setAnchorPoint({0.f, 0.f});
    scene()->addChild(sky);
    Sprite* mark = Sprite::create("red16.png");
    mark->setPosition(500.f, 300.f);
    scene()->addChild(mark);
    drawFrame();
    mark->setPosition(700.f, 300.f);
    drawFrame();
    EXPECT_EQ(pixel(500, 300), kBlue);
    EXPECT_EQ(pixel(700, 300), kRed);
    EXPECT_EQ(pixel(500, 600), kCyan);
    sky->setVisible(false);
    drawFrame();
    EXPECT_EQ(pixel(500, 300), kBackground);
}

TEST_F(SpriteDrawTest, EmptySpriteDrawsNothing) {
    Sprite* missing = Sprite::createWithSpriteFrameName("nowhere.png");
    ASSERT_NE(missing, nullptr);
    Sprite* noImage = Sprite::create("nowhere.png");
    ASSERT_NE(noImage, nullptr);
    missing->setPosition(100.f, 100.f);
    noImage->setPosition(100.f, 100.f);
    scene()->addChild(missing);
    scene()->addChild(noImage);
    drawFrame();
    EXPECT_EQ(missing->getSpriteFrame(), nullptr);
    EXPECT_EQ(noImage->getTexture(), nullptr);
    EXPECT_EQ(backend().lastFrameSubmissions(), 0);
    EXPECT_FALSE(anyInk(90, 90, 110, 110));
}

struct TurnedGlow {
    const char* name;
    int atlasSize; // a white atlas holding the dark frame
    int frameX;    // where the square frame lies in it (x and y)
    int frameSide;
    float side; // the quad's side in design units, 2 pixels each
    float x, y; // its centre
    friend void PrintTo(const TurnedGlow& c, std::ostream* os) { *os << c.name; }
};

class TurnedGlowTest : public RenderFixture, public WithParamInterface<TurnedGlow> {};

// A large turned picture drawn additively on a wide software screen of 2560 x 1080 covers its
// own square with its own texels, whatever its size and however far its corners reach past the
// screen: nothing else is touched and no texel from elsewhere in its atlas shows.
TEST_P(TurnedGlowTest, CoversItsSquareWithItsOwnTexels) {
    const TurnedGlow& c = GetParam();
    constexpr Color4B kDark{30, 30, 30, 255};
    writePicture("glow.png", c.atlasSize, c.atlasSize,
                 {{0, 0, c.atlasSize, c.atlasSize, {255, 255, 255, 255}},
                  {c.frameX, c.frameX, c.frameSide, c.frameSide, kDark}});
    auto wide = pond::SdlRenderBackend::createOffscreen(2560, 1080);
    wide->setDesignSize({1280.f, 540.f});
    director().setRenderBackend(wide.get());
    pond::ImageTexture* atlas = pond::TextureCache::getInstance().addImage("glow.png");
    ASSERT_NE(atlas, nullptr);
    Sprite* glow = Sprite::createWithSpriteFrame(
        pond::SpriteFrame::create(atlas, pond::Rect(float(c.frameX), float(c.frameX),
                                                    float(c.frameSide), float(c.frameSide))));
    glow->setBlendFunc(pond::BlendFunc::additive());
    glow->setPosition(c.x, c.y);
    glow->setScale(c.side / float(c.frameSide));
    scene()->addChild(glow);
    const std::string path = (folder() / "wide.png").string();
    for (const float degrees : {7.f, 33.f, 61.f, 118.f, 200.5f, 282.5f, 341.f}) {
        SCOPED_TRACE(::testing::Message() << "turned " << degrees << " degrees");
        glow->setRotation(degrees);
        drawFrame();
        ASSERT_TRUE(wide->writeScreenshot(path));
        SDL_Surface* shot = IMG_Load(path.c_str());
        ASSERT_NE(shot, nullptr);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
        // The square in pixels (y down): turned clockwise on screen.
        const Vec2 centre = wide->designToWindow({c.x, c.y});
        const float half = c.side * wide->getScale() * 0.5f;
        const float turn = degrees * 3.14159265f / 180.f;
        const float cosine = std::cos(turn), sine = std::sin(turn);
        int wrongInside = 0, touchedOutside = 0;
        for (int y = 0; y < argb->h; y += 3) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; x += 3) {
                const float dx = float(x) + 0.5f - centre.x, dy = float(y) + 0.5f - centre.y;
                const float along = std::fabs(dx * cosine + dy * sine);
                const float across = std::fabs(-dx * sine + dy * cosine);
                const Uint32 rgb = row[x] & 0xFFFFFFu;
                if (along < half - 3.f && across < half - 3.f)
                    wrongInside += rgb != 0x505050u; // dark added to the background
                if (along > half + 3.f || across > half + 3.f)
                    touchedOutside += rgb != 0x323232u; // the background
            }
        }
        EXPECT_EQ(wrongInside, 0);
        EXPECT_EQ(touchedOutside, 0);
        SDL_FreeSurface(argb);
        SDL_FreeSurface(shot);
    }
    director().setRenderBackend(&backend());
}

// The new rank dialog's glow at 2560 x 1080: 560 texels from the corner of its atlas, about 1390
// pixels across; the others reach deep into theirs or thousands of pixels past the screen.
INSTANTIATE_TEST_SUITE_P(
    WideScreens, TurnedGlowTest,
    Values(TurnedGlow{"dialogGlow", 1208, 2, 560, 693.f, 640.f, 270.f},
           TurnedGlow{"frameDeepInItsAtlas", 2048, 1980, 64, 400.f, 640.f, 270.f},
           TurnedGlow{"cornersFarPastTheScreen", 1024, 900, 64, 3000.f, 640.f, 240.f},
           TurnedGlow{"centreOffTheScreen", 1024, 2, 64, 2400.f, 1700.f, -300.f}),
    [](const TestParamInfo<TurnedGlow>& info) { return info.param.name; });

} // namespace
} // namespace testing
