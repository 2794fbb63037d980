#include "RenderFixture.h"

#include <pond/render/Label.h>
#include <pond/render/Sprite.h>
#include <pond/scene/Scene.h>

namespace testing {
namespace {

struct Letterbox {
    const char* name;
    int windowW, windowH;
    pond::Vec2 windowPixel;   // origin top left
    pond::Vec2 design;        // origin bottom left
};

class LetterboxTest : public TestWithParam<Letterbox> {};

TEST_P(LetterboxTest, WindowPixelsMapToDesignUnits) {
    const Letterbox& c = GetParam();
    auto backend = pond::SdlRenderBackend::createOffscreen(c.windowW, c.windowH);
    ASSERT_NE(backend, nullptr);
    backend->setDesignSize({1136.f, 640.f});
    EXPECT_TRUE(Near(backend->windowToDesign(c.windowPixel), c.design, 0.01f));
    EXPECT_TRUE(Near(backend->designToWindow(c.design), c.windowPixel, 0.01f));
}

// Wider: 2272 x 900 scales by 900 / 640 and leaves 337.25-pixel bars left and right.
// Taller: 1136 x 1280 keeps scale 1 with 320-pixel bars above and below.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    Values(Letterbox{"sameShape", 1136, 640, {100.f, 40.f}, {100.f, 600.f}},
           Letterbox{"doubled", 2272, 1280, {200.f, 80.f}, {100.f, 600.f}},
           Letterbox{"widerLeftEdge", 2272, 900, {337.25f, 900.f}, {0.f, 0.f}},
           Letterbox{"widerCentre", 2272, 900, {1136.f, 450.f}, {568.f, 320.f}},
           Letterbox{"widerBar", 2272, 900, {0.f, 0.f}, {-239.822f, 640.f}},
           Letterbox{"tallerTop", 1136, 1280, {0.f, 320.f}, {0.f, 640.f}},
           Letterbox{"tallerBottomRight", 1136, 1280, {1136.f, 960.f}, {1136.f, 0.f}}),
    [](const TestParamInfo<Letterbox>& info) { return info.param.name; });

class BackendFrameTest : public RenderFixture {};

TEST_F(BackendFrameTest, BarsStayBlackAndTheDesignAreaScales) {
    auto tall = pond::SdlRenderBackend::createOffscreen(568, 640);   // half scale, bars above and below
    tall->setDesignSize({1136.f, 640.f});
    director().setRenderBackend(tall.get());
    pond::LayerColor* everywhere = pond::LayerColor::create(kRed, 4000.f, 4000.f);
    everywhere->setPosition(-2000.f, -2000.f);
    scene()->addChild(everywhere);
    drawFrame();
    EXPECT_EQ(tall->pixelAt(10.f, 10.f), kRed);
    EXPECT_EQ(tall->pixelAt(1130.f, 630.f), kRed);
    EXPECT_EQ(tall->pixelAt(500.f, 700.f), (pond::Color4B{0, 0, 0, 255}));   // top bar
    EXPECT_EQ(tall->pixelAt(500.f, -60.f), (pond::Color4B{0, 0, 0, 255}));   // bottom bar
    director().setRenderBackend(&backend());
}

TEST_F(BackendFrameTest, ScreenshotIsTheCurrentFrame) {
    pond::Sprite* sprite = pond::Sprite::create("red16.png");
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setPosition(0.f, 624.f);   // the top-left corner of the screen
    scene()->addChild(sprite);
    drawFrame();
    const std::string path = (folder() / "shot.png").string();
    ASSERT_TRUE(backend().writeScreenshot(path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(argb->w, 1136);
    EXPECT_EQ(argb->h, 640);
    const auto* pixels = static_cast<const Uint32*>(argb->pixels);
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pixels[20] & 0xFFFFFF, 0x323232u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
    EXPECT_FALSE(backend().writeScreenshot((folder() / "no-such-folder" / "shot.png").string()));
}

TEST_F(BackendFrameTest, CameraMovesTheWorld) {
    pond::Sprite* sprite = pond::Sprite::create("red16.png");
    sprite->setPosition(1000.f, 320.f);
    scene()->addChild(sprite);
    scene()->getDefaultCamera().setPositionX(568.f + 500.f);
    drawFrame();
    EXPECT_EQ(pixel(500, 320), kRed);
}

TEST_F(BackendFrameTest, AZoomedOutCameraDrawsTheWorldSmallerAroundWhatItLooksAt) {
    pond::Sprite* sprite = pond::Sprite::create("red16.png");
    sprite->setPosition(1000.f, 320.f);
    scene()->addChild(sprite);
    scene()->getDefaultCamera().setPosition({1000.f, 320.f});
    scene()->getDefaultCamera().setZoom(0.5f);
    drawFrame();
    EXPECT_EQ(pixel(568, 320), kRed);
    EXPECT_NE(pixel(574, 320), kRed) << "16 points wide at half size cover 8 pixels";
}

TEST_F(BackendFrameTest, FadeOverlayDarkensTheFrame) {
    pond::LayerColor* white = pond::LayerColor::create({255, 255, 255, 255}, 1136.f, 640.f);
    scene()->addChild(white);
    pond::Scene* next = pond::Scene::create();
    director().replaceSceneWithFade(next, 1.f);
    advance(0.25f);   // halfway into the darkening half
    drawFrame();
    const pond::Color4B c = pixel(500, 300);
    EXPECT_NEAR(c.r, 128, 3);
}

// While the fade darkens the outgoing scene, its frames get the incoming one ready (after the
// frame that built it), so the incoming scene's first frame uploads and lays out nothing.
TEST_F(BackendFrameTest, FadeReadiesTheIncomingSceneBeforeShowingIt) {
    pond::Scene* next = pond::Scene::create();
    pond::Sprite* sprite = pond::Sprite::create("red16.png");
    sprite->setPosition(500.f, 300.f);
    next->addChild(sprite);
    next->addChild(
        pond::Label::createWithTTF({kLatinFont, 20.f}, "Play", pond::TextHAlignment::Left, 0.f));
    const int uploads = pond::ImageTexture::uploadCount();
    const int layouts = pond::Label::rasterizationCount();
    director().replaceSceneWithFade(next, 1.f);
    drawFrame(); // the frame whose steps built the scene does nothing more
    EXPECT_EQ(pond::ImageTexture::uploadCount(), uploads);
    advance(0.1f);
    drawFrame();
    EXPECT_EQ(pond::ImageTexture::uploadCount(), uploads + 2); // the sprite's and the label's
    EXPECT_EQ(pond::Label::rasterizationCount(), layouts + 1);
    advance(0.8f); // the incoming scene shows, almost out of the dark
    drawFrame();
    EXPECT_EQ(pond::ImageTexture::uploadCount(), uploads + 2);
    EXPECT_EQ(pond::Label::rasterizationCount(), layouts + 1);
    EXPECT_GT(pixel(500, 300).r, 150);
}

// A tall picture goes up in bands of rows while a scene is prepared; drawn whole or halfway up,
// it shows every row.
TEST_F(BackendFrameTest, APictureUploadedInBandsShowsWhole) {
    writePicture("tall.png", 8, 300, {{0, 0, 8, 150, kBlue}, {0, 150, 8, 150, kGreen}});
    for (const bool drawnHalfwayUp : {false, true}) {
        SCOPED_TRACE(drawnHalfwayUp ? "drawn halfway up" : "prepared first");
        pond::TextureCache::getInstance().removeAll();
        scene()->removeAllChildren();
        pond::Sprite* sprite = pond::Sprite::create("tall.png");
        sprite->setPosition(500.f, 320.f);
        scene()->addChild(sprite);
        pond::DrawList list;
        scene()->visit(list, pond::Node::VisitState{});
        const int uploads = pond::ImageTexture::uploadCount();
        EXPECT_FALSE(backend().prepare(list, pond::AffineTransform::identity(), 0.0)); // one band when there is no time to spare
        if (!drawnHalfwayUp)
            while (!backend().prepare(list, pond::AffineTransform::identity(), 0.0)) {
            }
        drawFrame();
        EXPECT_EQ(pond::ImageTexture::uploadCount(), uploads + 1);
        EXPECT_EQ(pixel(500, 400), kBlue);  // the picture's top rows
        EXPECT_EQ(pixel(500, 200), kGreen); // and its bottom rows
    }
}

// A window on SDL's dummy video driver: no accelerated renderer there, so the back end falls
// back to the software one and still draws.
TEST_F(BackendFrameTest, WindowBackendFallsBackToSoftware) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("pond", 0, 0, 568, 320, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto windowed = pond::SdlRenderBackend::createForWindow(window, true);
        ASSERT_NE(windowed, nullptr);
        EXPECT_TRUE(windowed->isSoftware());
        windowed->setDesignSize({1136.f, 640.f});
        EXPECT_EQ(windowed->getScale(), 0.5f);
        director().setRenderBackend(windowed.get());
        pond::LayerColor* layer = pond::LayerColor::create(kRed, 1136.f, 640.f);
        scene()->addChild(layer);
        drawFrame();
        EXPECT_EQ(windowed->lastFrameSubmissions(), 1);
        // The frame stays readable after it has been shown.
        EXPECT_EQ(windowed->pixelAt(500.f, 300.f), kRed);
        EXPECT_TRUE(windowed->writeScreenshot((folder() / "window.png").string()));
        director().setRenderBackend(&backend());
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace testing
