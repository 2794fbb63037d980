/*
 * Renders a two-colour scene offscreen, saves it as PNG files through the shot function and reads
 * single pixels back. The scene changes between two shots, so the files must differ in the way the
 * scene did.
 */
#include "HeadlessRunner.h"
#include "testing/SceneFixture.h"

#include <pond/render/SdlRenderBackend.h>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

// The colour of a PNG at a pixel (origin top left); black when it does not load.
pond::Color4B PngPixel(const std::string& path, int x, int y) {
    // The point must lie inside the image, as it is not checked here. Converting to one 32-bit
    // format lets the shifts below pick out channels whatever the file's own layout, and rows are
    // stepped by pitch because they may be padded.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) return {};
    const auto* row = static_cast<const Uint8*>(argb->pixels) + y * argb->pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    SDL_FreeSurface(argb);
    return {Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)};
}

class ShotTest : public testing::SceneFixture {};

TEST_F(ShotTest, EachShotShowsTheFrameOfItsMoment) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("desktop_shots_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto renderer = pond::SdlRenderBackend::createOffscreen(1136, 640);
    ASSERT_TRUE(renderer);
    renderer->setDesignSize(director().getWinSize());
    pond::LayerColor* layer = pond::LayerColor::create({200, 30, 30, 255}, 568.f, 640.f);
    scene()->addChild(layer); // the left half
    const auto shots = shell::ShotsInto(*renderer, folder.string());

    ASSERT_TRUE(shots("red.png"));
    layer->setColor({30, 30, 200});
    advance(1.f / 120.f);
    ASSERT_TRUE(shots("blue.png"));

    // Both files are read after the second shot, so this also shows that the later shot left the
    // earlier file alone. The layer is 568 wide in a 1136 wide picture: x = 100 falls on it, and x
    // = 1000 on the black background.
    const std::string red = (folder / "red.png").string();
    const std::string blue = (folder / "blue.png").string();
    EXPECT_EQ(PngPixel(red, 100, 320), (pond::Color4B{200, 30, 30, 255}));
    EXPECT_EQ(PngPixel(red, 1000, 320), (pond::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(PngPixel(blue, 100, 320), (pond::Color4B{30, 30, 200, 255}));
    EXPECT_FALSE(shots("no/such/folder.png")) << "a shot that cannot be written says so";
    std::filesystem::remove_all(folder);
}

} // namespace
