/*
 * Checks how the sprite frame cache and the texture cache load, share and drop what they hold, and
 * how their pictures reach the renderer. Tests write or load small files, look frames and textures
 * up by name or path, and in places draw the scene to compare pixels. Sprites and cached frames
 * hold references on textures, so what a clean-up call removes depends on who still holds what
 * when it runs. Both caches are reached through getInstance(), so a test sees the same instances
 * as the sprites it creates.
 */
#include "RenderFixture.h"

#include <pond/actions/Animate.h>
#include <pond/render/Sprite.h>

#include <fstream>
#include <iterator>
#include <string>

namespace testing {
namespace {

using pond::SpriteFrameCache;
using pond::TextureCache;

// Several tests expect exact counts, such as 0 frames after a failed load or 1 texture after two
// lookups, so both caches have to be empty when a test starts.
class CachesTest : public RenderFixture {
protected:
    SpriteFrameCache& frames() { return SpriteFrameCache::getInstance(); }
    TextureCache& textures() { return TextureCache::getInstance(); }
};

TEST_F(CachesTest, SheetGivesItsFramesWithTheirPlaceInTheTexture) {
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded("atlas.plist"));
    loadAtlas();
    EXPECT_TRUE(frames().isSpriteFramesWithFileLoaded("atlas.plist"));
    pond::SpriteFrame* blue = frames().getSpriteFrameByName("blue.png");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getRect(), (pond::Rect{16.f, 0.f, 16.f, 16.f}));
    EXPECT_EQ(blue->getOriginalSize(), (pond::Size{16.f, 16.f}));
    EXPECT_EQ(blue->getTexture()->getPixelsWide(), 64);
    pond::SpriteFrame* turned = frames().getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // The area the frame takes up in the sheet: x from 32 to 48 and y from 16 to 24.
    EXPECT_EQ(turned->getFootprint(), (pond::Rect{32.f, 16.f, 16.f, 8.f}));
    // Every frame shares the sheet's one texture, which the texture cache knows by path.
    EXPECT_EQ(blue->getTexture(), frames().getSpriteFrameByName("red.png")->getTexture());
    EXPECT_EQ(textures().getTextureForKey((folder() / "atlas.png").string()), blue->getTexture());
    EXPECT_EQ(frames().getSpriteFrameByName("green.png"), nullptr);
}

TEST_F(CachesTest, RemovingASheetDropsOnlyItsFrames) {
    loadAtlas();
    pond::SpriteFrame* own =
        pond::SpriteFrame::create(textures().addImage("red16.png"), {0, 0, 8, 8});
    // This frame enters the cache by name alone, tied to no sheet, so removing the sheet must
    // leave it in place.
    frames().addSpriteFrame(own, "own.png");
    frames().removeSpriteFramesFromFile("atlas.plist");
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded("atlas.plist"));
    EXPECT_EQ(frames().getSpriteFrameByName("red.png"), nullptr);
    EXPECT_EQ(frames().getSpriteFrameByName("own.png"), own);
    loadAtlas(); // and it can be loaded again
    EXPECT_NE(frames().getSpriteFrameByName("red.png"), nullptr);
}

TEST_F(CachesTest, UnusedFramesGoButFramesInUseStay) {
    loadAtlas();
    // Releases references still waiting in the pool; otherwise they would count as use and red.png
    // would survive the clean-up. The sprite comes after this, so its hold on blue.png is real.
    pond::AutoreleasePool::current().drain();
    pond::Sprite* sprite = pond::Sprite::createWithSpriteFrameName("blue.png");
    scene()->addChild(sprite);
    frames().removeUnusedSpriteFrames();
    EXPECT_EQ(frames().getSpriteFrameByName("red.png"), nullptr);
    EXPECT_EQ(frames().getSpriteFrameByName("blue.png"), sprite->getSpriteFrame());
    // The sheet still counts as loaded although some of its frames, red.png among them, are gone.
    EXPECT_TRUE(frames().isSpriteFramesWithFileLoaded("atlas.plist"));
}

struct BrokenSheet {
    const char* name;
    const char* plist; // null: the file is absent
};

// CachesTest is already a test class, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BrokenSheetTest : public CachesTest, public WithParamInterface<BrokenSheet> {};

TEST_P(BrokenSheetTest, AddsNoFrames) {
    if (GetParam().plist) writeText("broken.plist", GetParam().plist);
    EXPECT_FALSE(frames().addSpriteFramesWithFile("broken.plist"));
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded("broken.plist"));
    // Zero rather than merely fewer: in the textureMissing case the sheet parses and lists a.png,
    // yet that frame must not be left behind without a picture.
    EXPECT_EQ(frames().getSpriteFrameCount(), 0u);
}

// The name of each case becomes part of the test's name, so it must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sheets, BrokenSheetTest,
    Values(BrokenSheet{"missingFile", nullptr}, BrokenSheet{"notXml", "this is not a sheet"},
           BrokenSheet{"truncated",
                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>format"},
           BrokenSheet{
               "textureMissing",
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
               "<key>format</key><integer>1</integer>"
               "<key>texture</key><dict><key>file</key><string>absent.png</string>"
               "<key>width</key><integer>4</integer><key>height</key><integer>4</integer></dict>"
               "<key>frames</key><dict><key>a.png</key><dict><key>x</key><integer>0</integer>"
               "<key>y</key><integer>0</integer><key>width</key><integer>4</integer>"
               "<key>height</key><integer>4</integer></dict></dict></dict></plist>"}),
    [](const TestParamInfo<BrokenSheet>& info) { return info.param.name; });

TEST_F(CachesTest, TextureCacheSharesImagesByNameAndPath) {
    pond::ImageTexture* byName = textures().addImage("red16.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getContentSize(), (pond::Size{16.f, 16.f}));
    // The short name and the full path lead to one entry, which is why the count below is 1 and
    // why removing by the short name also ends the lookup by path.
    EXPECT_EQ(textures().addImage((folder() / "red16.png").string()), byName);
    EXPECT_EQ(textures().getTextureForKey("red16.png"), byName);
    EXPECT_EQ(textures().getTextureCount(), 1u);
    textures().removeTextureForKey("red16.png");
    EXPECT_EQ(textures().getTextureForKey("red16.png"), nullptr);
    EXPECT_EQ(textures().getTextureForKey((folder() / "red16.png").string()), nullptr);
}

TEST_F(CachesTest, UnreadableImagesGiveNull) {
    writeText("garbage.png", "not a picture at all");
    EXPECT_EQ(textures().addImage("garbage.png"), nullptr);
    EXPECT_EQ(textures().addImage("absent.png"), nullptr);
    EXPECT_EQ(textures().getTextureCount(), 0u);
}

// Sheets preloaded (their pictures decoded on another thread) give the same frames and pixels as
// sheets read at once; a picture that cannot be read still gives null.
TEST_F(CachesTest, PreloadedSheetsAndPicturesAreTheOnesOnDisk) {
    writeText("garbage.png", "not a picture at all");
    // The absent sheet in the list must not stop atlas.plist from being preloaded.
    frames().preloadSpriteFramesWithFiles({"atlas.plist", "absent.plist"});
    textures().preloadImages({"red16.png", "garbage.png", "absent.png"});
    loadAtlas();
    pond::Sprite* blue = pond::Sprite::createWithSpriteFrameName("blue.png");
    blue->setPosition(100.f, 100.f);
    pond::Sprite* red = pond::Sprite::create("red16.png");
    red->setPosition(200.f, 100.f);
    scene()->addChild(blue);
    scene()->addChild(red);
    drawFrame();
    EXPECT_EQ(pixel(100, 100), kBlue);
    EXPECT_EQ(pixel(200, 100), kRed);
    EXPECT_EQ(textures().addImage("garbage.png"), nullptr);
    // The atlas picture and red16.png; the garbage and absent pictures leave no entry.
    EXPECT_EQ(textures().getTextureCount(), 2u);
}

// A picture's size comes from its header at once, its pixels only when it is first drawn: a
// file broken past its header then draws nothing (and says so) instead of failing the game.
TEST_F(CachesTest, APictureBrokenPastItsHeaderDrawsNothing) {
    writePicture("whole.png", 16, 16, {{0, 0, 16, 16, kRed}});
    std::string png;
    {
        std::ifstream in(folder() / "whole.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes in all. Keeping 40
    // leaves the size readable and cuts the file 7 bytes into the next chunk, before any pixel
    // data.
    writeText("broken.png", png.substr(0, 40));
    pond::ImageTexture* broken = textures().addImage("broken.png");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getPixelsWide(), 16);
    pond::Sprite* sprite = pond::Sprite::create("broken.png");
    sprite->setPosition(100.f, 100.f);
    scene()->addChild(sprite);
    drawFrame();
    EXPECT_EQ(pixel(100, 100), kBackground);
    // Checked after the frame, since drawing is what makes the texture try to read its pixels.
    EXPECT_EQ(broken->getSurface(), nullptr);
}

TEST_F(CachesTest, RemoveUnusedTexturesKeepsTexturesInUse) {
    loadAtlas();
    textures().addImage("red16.png");
    // As with frames, pending references have to go first, or the atlas texture would still look
    // used.
    pond::AutoreleasePool::current().drain();
    frames().removeAll(); // the atlas texture is now held by the cache only
    pond::Sprite* sprite = pond::Sprite::create("red16.png");
    scene()->addChild(sprite);
    textures().removeUnusedTextures();
    EXPECT_EQ(textures().getTextureForKey("atlas.png"), nullptr);
    EXPECT_EQ(textures().getTextureForKey("red16.png"), sprite->getTexture());
}

TEST_F(CachesTest, TextureOutlivesItsRendererAndUploadsToTheNextOne) {
    pond::Sprite* sprite = pond::Sprite::create("red16.png");
    sprite->setPosition(100.f, 100.f);
    scene()->addChild(sprite);
    // The counter covers uploads of all textures, so only its growth from here says anything about
    // this one.
    const int before = pond::ImageTexture::uploadCount();
    drawFrame();
    drawFrame();
    EXPECT_EQ(pond::ImageTexture::uploadCount(), before + 1); // uploaded once, on first draw
    {
        auto other = pond::SdlRenderBackend::createOffscreen(1136, 640);
        director().setRenderBackend(other.get());
        drawFrame();
        EXPECT_EQ(other->pixelAt(100.5f, 100.5f), kRed);
    } // the other renderer dies with the texture's copy on it
    // The director was given a plain pointer to the renderer that has just been destroyed, so it
    // must be switched back before the next frame is drawn.
    director().setRenderBackend(&backend());
    drawFrame();
    EXPECT_EQ(pixel(100, 100), kRed);
}

TEST_F(CachesTest, FrameAnimationShowsSpriteFrames) {
    loadAtlas();
    pond::Sprite* sprite = pond::Sprite::createWithSpriteFrameName("red.png");
    scene()->addChild(sprite);
    std::vector<pond::RefPtr<pond::Ref>> shown{frames().getSpriteFrameByName("blue.png"),
                                               frames().getSpriteFrameByName("grey.png")};
    pond::Animation* animation = pond::Animation::create(shown, 0.1f);
    // Without this the sprite would have no reason to return to red.png, which the last check
    // expects.
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(pond::Animate::create(animation));
    // Each frame lasts 0.1 s and the checks fall mid-frame, clear of rounding at the edges: 0.05 s
    // shows blue, 0.15 s shows grey, and 0.25 s is past the 0.2 s end, so red is back.
    advance(0.05f);
    EXPECT_EQ(sprite->getSpriteFrame(), frames().getSpriteFrameByName("blue.png"));
    advance(0.1f);
    EXPECT_EQ(sprite->getSpriteFrame(), frames().getSpriteFrameByName("grey.png"));
    advance(0.1f);
    EXPECT_EQ(sprite->getSpriteFrame(), frames().getSpriteFrameByName("red.png"));
}

} // namespace
} // namespace testing
