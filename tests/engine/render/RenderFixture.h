/*
 * Gives render tests a scene drawn into memory, generated pictures to load and ways to read the
 * result back pixel by pixel. The constructor installs the back end and fills a temporary folder
 * that becomes the resource root; a test then calls loadAtlas() if it wants the atlas frames, adds
 * nodes, calls drawFrame() and only then reads pixels. TearDown() detaches the back end from the
 * director, and the destructor empties the shared caches and deletes the folder.
 */
#pragma once

#include "testing/SceneFixture.h"

#include <pond/formats/SpriteSheetPlist.h>
#include <pond/platform/FileUtils.h>
#include <pond/render/SdlRenderBackend.h>
#include <pond/render/SpriteFrame.h>
#include <pond/render/Texture.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace testing {

// Fonts of the machine; the game's own copies arrive with its assets.
inline constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kJapaneseFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

inline constexpr pond::Color4B kRed{255, 0, 0, 255};
inline constexpr pond::Color4B kGreen{0, 255, 0, 255};
inline constexpr pond::Color4B kBlue{0, 0, 255, 255};
inline constexpr pond::Color4B kYellow{255, 255, 0, 255};
inline constexpr pond::Color4B kCyan{0, 255, 255, 255};
inline constexpr pond::Color4B kGrey{100, 100, 100, 255};
// anyInk() counts whatever differs from this colour, so a shape drawn in exactly this grey would
// go unnoticed.
inline constexpr pond::Color4B kBackground{50, 50, 50, 255};

// A running 1136 x 640 scene drawn by an off-screen software back end, and a folder of
// generated pictures in the search path:
//   atlas.png + atlas.plist, 64 x 32: "red.png" (0,0,16,16), "blue.png" (16,0,16,16),
//   "grey.png" (48,0,16,16) (100,100,100), "split.png" (0,16,16,16) red left half / green right
//   half, "turned.png" 8 x 16 stored a quarter turn clockwise at (32,16): yellow top half,
//   cyan bottom half on screen.
//   red16.png: a 16 x 16 red picture of its own.
class RenderFixture : public SceneFixture {
protected:
    RenderFixture() {
        backend_ = pond::SdlRenderBackend::createOffscreen(1136, 640);
        // The director gets a plain pointer while the fixture keeps ownership, so TearDown() has
        // to take it back.
        director().setRenderBackend(backend_.get());
        director().setClearColor(kBackground);
        // The process id separates test programs running at the same time, and the counter
        // separates fixtures within one program. The folder must exist before the pictures below
        // are written.
        folder_ = std::filesystem::temp_directory_path() /
                  ("pond-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(folder_);
        writeAtlas();
        writePicture("red16.png", 16, 16, {{0, 0, 16, 16, kRed}});
        pond::FileUtils::getInstance().setResourceRoot(folder_.string());
        pond::FileUtils::getInstance().setSearchPaths({});
    }

    ~RenderFixture() override {
        // The caches outlive the fixture, and later tests reuse names such as atlas.png for files
        // in another folder. They are emptied here while backend_ still exists, since members are
        // destroyed after this body.
        pond::SpriteFrameCache::getInstance().removeAll();
        pond::TextureCache::getInstance().removeAll();
        std::error_code ignored;
        // The error code overload reports a failed deletion there instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(folder_, ignored);
    }

    void TearDown() override {
        // The base class finishes with the back end still attached; only then is the director's
        // pointer cleared, before the fixture destroys the object behind it.
        SceneFixture::TearDown();
        director().setRenderBackend(nullptr);
    }

    // A rectangle in picture coordinates, with y counted down from the top, unlike the design
    // coordinates of pixel().
    struct Fill {
        int x, y, w, h;
        pond::Color4B color;
    };

    void writePicture(const std::string& name, int w, int h, const std::vector<Fill>& fills) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Fills are applied in order and replace what is there, alpha included, without blending.
        // A background therefore has to come first in the list and details after it.
        for (const Fill& f : fills) {
            const SDL_Rect r{f.x, f.y, f.w, f.h};
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, f.color.r, f.color.g, f.color.b, f.color.a));
        }
        IMG_SavePNG(s, (folder_ / name).c_str());
        SDL_FreeSurface(s);
    }

    void writeText(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    // The turned frame is 8 x 16 on screen but takes up 16 x 8 here. A clockwise quarter turn
    // moves its bottom half to the left and its top half to the right, hence cyan at x 32 and
    // yellow at x 40.
    void writeAtlas() const {
        writePicture("atlas.png", 64, 32,
                     {{0, 0, 16, 16, kRed}, {16, 0, 16, 16, kBlue}, {48, 0, 16, 16, kGrey},
                      {0, 16, 8, 16, kRed}, {8, 16, 8, 16, kGreen},
                      {32, 16, 8, 8, kCyan}, {40, 16, 8, 8, kYellow}});
        pond::formats::SpriteSheet sheet;
        sheet.textureFile = "atlas.png";
        sheet.width = 64;
        sheet.height = 32;
        // Width and height are those of the upright frame, also when rotated is set, which is why
        // turned.png passes 8, 16.
        auto frame = [](std::string name, int x, int y, int w, int h, bool rotated = false) {
            pond::formats::SheetFrame f;
            f.name = std::move(name);
            f.x = x, f.y = y, f.width = w, f.height = h, f.rotated = rotated;
            f.originalWidth = w, f.originalHeight = h;
            return f;
        };
        sheet.frames = {frame("red.png", 0, 0, 16, 16), frame("blue.png", 16, 0, 16, 16),
                        frame("grey.png", 48, 0, 16, 16), frame("split.png", 0, 16, 16, 16),
                        frame("turned.png", 32, 16, 8, 16, true)};
        writeText("atlas.plist", pond::formats::writeSpriteSheetPlist(sheet));
    }

    const std::filesystem::path& folder() const { return folder_; }
    pond::SdlRenderBackend& backend() { return *backend_; }

    // A failed ASSERT_TRUE returns from this function only; the calling test goes on.
    void loadAtlas() { ASSERT_TRUE(pond::SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas.plist")); }

    void drawFrame() { director().drawScene(); }
    // Design-space pixel centred at (x + 0.5, y + 0.5).
    pond::Color4B pixel(int x, int y) { return backend_->pixelAt(float(x) + 0.5f, float(y) + 0.5f); }

    // Whether any pixel of the design rectangle [x0, x1) x [y0, y1) differs from the background.
    bool anyInk(int x0, int y0, int x1, int y1) {
        // The upper bounds are excluded: anyInk(450, 99, 451, 101) looks at just (450, 99) and
        // (450, 100), and an empty rectangle gives false.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixel(x, y) != kBackground) return true;
        return false;
    }

private:
    // The static lives in an inline member function, so all test files linked into one program
    // share a single count.
    static int& counter() {
        static int next = 0;
        return next;
    }

    std::unique_ptr<pond::SdlRenderBackend> backend_;
    std::filesystem::path folder_;
};

} // namespace testing
