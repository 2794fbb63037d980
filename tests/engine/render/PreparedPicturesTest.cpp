// Pictures prepared at the size, turn and mirroring they are drawn with: the resampling that makes
// them, and the software back end drawing from them.
#include "ImageOps.h"
#include "RenderFixture.h"

#include <pond/render/Sprite.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace testing;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface NewSurface(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

Uint32& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// A 2 x 3 picture whose every pixel differs: its pixel (x, y) is opaque with red x, green y.
Uint32 Logical(int x, int y) { return 0xFF000000u | Uint32(x * 100) << 16 | Uint32(y * 100) << 8; }

// One mirroring and turn of that picture at its own size: every pixel lands where the mirroring
// puts it, none blended with a neighbour.
struct Orientation {
    const char* name;
    bool turned, flipX, flipY;
};

class ResampleOrientationTest : public TestWithParam<Orientation> {};

TEST_P(ResampleOrientationTest, EachPixelLandsWhereTheMirroringPutsIt) {
    const Orientation& o = GetParam();
    constexpr int kW = 2, kH = 3;
    // In a texture with a margin around it (which must lend nothing); turned, the picture is
    // stored a quarter turn clockwise: its pixel (x, y) at column kH - 1 - y, row x.
    Surface texture = NewSurface(8, 8);
    SDL_FillRect(texture.get(), nullptr, 0xFFFFFFFFu);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (o.turned) At(texture.get(), 1 + (kH - 1 - y), 2 + x) = Logical(x, y);
            else At(texture.get(), 1 + x, 2 + y) = Logical(x, y);
        }
    pond::render_detail::ResampleRequest request;
    request.x = 1, request.y = 2;
    request.w = o.turned ? kH : kW, request.h = o.turned ? kW : kH;
    request.turned = o.turned, request.flipX = o.flipX, request.flipY = o.flipY;
    request.width = kW, request.height = kH;
    Surface out = NewSurface(kW, kH);
    ASSERT_TRUE(pond::render_detail::resampleRows(texture.get(), request, out.get(), 0, kH));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            EXPECT_EQ(At(out.get(), x, y),
                      Logical(o.flipX ? kW - 1 - x : x, o.flipY ? kH - 1 - y : y))
                << "at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, ResampleOrientationTest,
    Values(Orientation{"upright", false, false, false}, Orientation{"mirrored", false, true, false},
           Orientation{"upsideDown", false, false, true}, Orientation{"turned", true, false, false},
           Orientation{"turnedAndMirrored", true, true, false},
           Orientation{"turnedAndUpsideDown", true, false, true}),
    [](const TestParamInfo<Orientation>& info) { return std::string(info.param.name); });

TEST(ResampleTest, ShrinkingAveragesCoverageWithoutDarkeningTheEdge) {
    // Opaque red beside transparent black: half a pixel's worth of red, still red.
    Surface texture = NewSurface(2, 2);
    At(texture.get(), 0, 0) = At(texture.get(), 0, 1) = 0xFFFF0000u;
    At(texture.get(), 1, 0) = At(texture.get(), 1, 1) = 0x00000000u;
    pond::render_detail::ResampleRequest request;
    request.w = 2, request.h = 2, request.width = 1, request.height = 1;
    Surface out = NewSurface(1, 1);
    ASSERT_TRUE(pond::render_detail::resampleRows(texture.get(), request, out.get(), 0, 1));
    const Uint32 pixel = At(out.get(), 0, 0);
    EXPECT_NEAR(double(pixel >> 24), 128.0, 2.0);
    EXPECT_EQ(pixel & 0xFFFFFFu, 0xFF0000u);
}

TEST(ResampleTest, ARequestOutsideTheTextureIsRefused) {
    Surface texture = NewSurface(4, 4);
    Surface out = NewSurface(2, 2);
    pond::render_detail::ResampleRequest request;
    request.x = 3, request.w = 2, request.h = 2, request.width = 2, request.height = 2;
    EXPECT_FALSE(pond::render_detail::resampleRows(texture.get(), request, out.get(), 0, 2));
}

class PreparedDrawTest : public RenderFixture {};

TEST_F(PreparedDrawTest, APictureDrawnLargerTwiceIsPreparedAndShowsWhereItWas) {
    loadAtlas();
    pond::Sprite* split = pond::Sprite::createWithSpriteFrameName("split.png");
    split->setAnchorPoint({0.f, 0.f});
    split->setPosition(100.f, 100.f);
    split->setScale(2.f); // 32 x 32: red on the left half, green on the right
    scene()->addChild(split);
    drawFrame();
    EXPECT_EQ(backend().preparedPictures(), 0u); // drawn scaled the first time
    const pond::Color4B scaledLeft = pixel(104, 116), scaledRight = pixel(124, 116);
    drawFrame();
    EXPECT_EQ(backend().preparedPictures(), 1u);
    EXPECT_EQ(pixel(104, 116), scaledLeft);
    EXPECT_EQ(pixel(124, 116), scaledRight);
    EXPECT_EQ(pixel(104, 116), kRed);
    EXPECT_EQ(pixel(124, 116), kGreen);
    EXPECT_EQ(pixel(99, 116), kBackground);
    EXPECT_EQ(pixel(132, 116), kBackground);
    EXPECT_EQ(pixel(116, 132), kBackground);
}

TEST_F(PreparedDrawTest, APictureWhoseSizeChangesEveryFrameIsNeverPrepared) {
    pond::Sprite* pulse = pond::Sprite::create("red16.png");
    pulse->setPosition(300.f, 300.f);
    scene()->addChild(pulse);
    for (int frame = 0; frame < 10; ++frame) {
        pulse->setScale(1.5f + 0.25f * float(frame));
        drawFrame();
        EXPECT_EQ(pixel(300, 300), kRed);
    }
    EXPECT_EQ(backend().preparedPictures(), 0u);
}

TEST_F(PreparedDrawTest, ATurnedPictureDrawnUprightShowsTheSameWhenPrepared) {
    loadAtlas();
    pond::Sprite* turned = pond::Sprite::createWithSpriteFrameName("turned.png");
    turned->setAnchorPoint({0.f, 0.f});
    turned->setPosition(400.f, 100.f);
    turned->setScale(2.f); // 16 x 32: yellow top half, cyan bottom half
    scene()->addChild(turned);
    drawFrame();
    drawFrame();
    EXPECT_EQ(backend().preparedPictures(), 1u);
    EXPECT_EQ(pixel(408, 124), kYellow);
    EXPECT_EQ(pixel(408, 108), kCyan);
}

} // namespace
