// Frame cost of pond's sprite path against the same geometry handed to SDL directly, on the
// software renderer the headless runs use.
#include "BenchSupport.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/base/RefPtr.h>
#include <pond/render/Label.h>
#include <pond/render/SdlRenderBackend.h>
#include <pond/render/Sprite.h>
#include <pond/render/SpriteFrame.h>
#include <pond/scene/Director.h>
#include <pond/scene/Scene.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kFrame = 64;        // frame side in the atlas
constexpr int kFramesAcross = 8;  // 512 x 128 atlas of 32 frames

// A 512 x 128 atlas of discs: opaque centres, soft rims, transparent corners.
pond::ImageTexture* makeAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kFrame * kFramesAcross, kFrame * 4, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // 31.5 is the middle of pixels 0 to 63, so the disc is even on all sides.
            const float dx = float(x % kFrame) - 31.5f, dy = float(y % kFrame) - 31.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Alpha is full up to 26 px from the centre, fades over the next 6 and is zero from 32
            // on: at 29 px it is 0.5, stored as 127. The corners, about 44 px out, stay clear.
            const float alpha = std::clamp((32.f - d) / 6.f, 0.f, 1.f);
            // Column and row set the red part of the colour. It is masked to one byte below, so
            // the last frame's 210 + 180 = 390 ends up as 134.
            const Uint32 hue = Uint32((x / kFrame) * 30 + (y / kFrame) * 60);
            pixels[y * s->w + x] = (Uint32(alpha * 255.f) << 24) | ((hue & 0xFF) << 16) | 0x8040;
        }
    return pond::ImageTexture::createFromSurface(s, "bench-atlas");
}

struct Placed {
    int x, y;           // centre, design units
    float rotation;     // degrees clockwise
    int frame;
};

// The seed is fixed, so the same arguments give the same layout. runDirect relies on this when it
// calls here twice, and so does its comparison with runPond.
std::vector<Placed> placements(int count, bool rotated) {
    std::vector<Placed> out;
    std::uint32_t seed = 12345u;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so the lowest 8 are dropped. The
        // multiplication above may wrap, which is well defined for unsigned values.
        return int((seed >> 8) % std::uint32_t(range));
    };
    // Centres stay at least 32 px, half a sprite, inside the frame. A braced list is evaluated
    // left to right, so the random draws have a fixed order. A rotated layout takes one more draw
    // per sprite, so its positions differ from the unrotated one's.
    for (int i = 0; i < count; ++i)
        out.push_back({32 + next(kWidth - 64), 32 + next(kHeight - 64),
                       rotated ? float(5 + next(80)) : 0.f, next(32)});
    return out;
}

// Frames count along the rows: 10 is column 2, row 1, at (128, 64). The atlas has frames 0 to 31.
pond::Rect frameRect(int frame) {
    return {float((frame % kFramesAcross) * kFrame), float((frame / kFramesAcross) * kFrame),
            float(kFrame), float(kFrame)};
}

// The director, a software back end and a scene of sprites.
class SpriteScene {
public:
    // The director is shared by the whole process, so it is reset first, and two of these scenes
    // must not be in use at once. Design width and frame width are equal, so one design unit is
    // one pixel, which directVertices counts on.
    SpriteScene(const std::vector<Placed>& sprites) {
        backend_ = pond::SdlRenderBackend::createOffscreen(kWidth, kHeight);
        pond::Director& director = pond::Director::getInstance();
        director.reset();
        director.setDesignWidth(float(kWidth));
        director.setFrameSize({float(kWidth), float(kHeight)});
        director.setRenderBackend(backend_.get());
        director.setClearColor({0, 0, 0, 255});
        atlas_ = makeAtlas();
        pond::Scene* scene = pond::Scene::create();
        for (const Placed& p : sprites) {
            pond::Sprite* sprite =
                pond::Sprite::createWithSpriteFrame(pond::SpriteFrame::create(atlas_.get(), frameRect(p.frame)));
            sprite->setPosition(float(p.x), float(p.y));
            sprite->setRotation(p.rotation);
            scene->addChild(sprite);
        }
        director.runWithScene(scene);
        // By now atlas_ holds the atlas and the director has been given the scene, so the pool can
        // let go.
        pond::AutoreleasePool::current().drain();
    }

    // The director was given a plain pointer to the back end, so that is cleared before backend_
    // is destroyed. The members then go in reverse order, the atlas reference before the back end.
    ~SpriteScene() {
        pond::Director::getInstance().reset();
        pond::Director::getInstance().setRenderBackend(nullptr);
        pond::AutoreleasePool::current().drain();
    }

    pond::SdlRenderBackend& backend() { return *backend_; }
    pond::ImageTexture* atlas() { return atlas_.get(); }

private:
    std::unique_ptr<pond::SdlRenderBackend> backend_;
    pond::RefPtr<pond::ImageTexture> atlas_;
};

SDL_Vertex vertex(float x, float y, float u, float v) {
    return SDL_Vertex{SDL_FPoint{x, y}, SDL_Color{255, 255, 255, 255}, SDL_FPoint{u, v}};
}

// The triangles pond hands SDL for the same sprites, built once.
// `rectangleDiagonal` false splits each quad along the other diagonal, which SDL's software
// renderer rasterises as triangles instead of copying a rectangle: the cost pond avoids.
std::vector<SDL_Vertex> directVertices(const std::vector<Placed>& sprites, int atlasW, int atlasH,
                                       bool rectangleDiagonal = true) {
    std::vector<SDL_Vertex> out;
    for (const Placed& p : sprites) {
        const pond::Rect r = frameRect(p.frame);
        const float u0 = r.getMinX() / float(atlasW), u1 = r.getMaxX() / float(atlasW);
        const float v0 = r.getMinY() / float(atlasH), v1 = r.getMaxY() / float(atlasH);
        const float radians = p.rotation * std::numbers::pi_v<float> / 180.f;
        const float c = std::cos(radians), s = std::sin(radians);
        // Corners around the centre, y down on screen; clockwise on screen is +angle.
        auto at = [&](float dx, float dy, float u, float v) {
            // At 90 degrees c = 0 and s = 1, so the corner (-32, -32) lands at (32, -32), from top
            // left to top right. Design y grows upwards, hence kHeight - p.y for the centre.
            return vertex(float(p.x) + c * dx - s * dy, float(kHeight - p.y) + s * dx + c * dy, u, v);
        };
        const SDL_Vertex tl = at(-32, -32, u0, v0), tr = at(32, -32, u1, v0);
        const SDL_Vertex br = at(32, 32, u1, v1), bl = at(-32, 32, u0, v1);
        // The two triangles share the edge from tl to br here, and the one from tr to bl in the
        // other case. Both give six vertices per sprite, 3000 for 500 sprites.
        if (rectangleDiagonal)
            for (const SDL_Vertex& v : {tl, tr, br, tl, br, bl}) out.push_back(v);
        else
            for (const SDL_Vertex& v : {tl, tr, bl, bl, tr, br}) out.push_back(v);
    }
    return out;
}

// The scene is built before the timed loop, so only drawing is measured. The submissions are those
// of the last frame, to be read against the 1 of runDirect.
void runPond(benchmark::State& state, int count, bool rotated) {
    SpriteScene scene(placements(count, rotated));
    pond::Director& director = pond::Director::getInstance();
    for (auto _ : state) director.drawScene();
    state.counters["submissions"] = scene.backend().lastFrameSubmissions();
    state.counters["sprites"] = count;
}

void runDirect(benchmark::State& state, int count, bool rotated, bool rectangleDiagonal = true) {
    // Supplies the renderer and the atlas; its sprites are never drawn in this function.
    SpriteScene scene(placements(count, rotated));
    SDL_Renderer* renderer = scene.backend().getRenderer();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, scene.atlas()->getSurface());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const std::vector<SDL_Vertex> vertices =
        directVertices(placements(count, rotated), scene.atlas()->getPixelsWide(),
                       scene.atlas()->getPixelsHigh(), rectangleDiagonal);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), nullptr, 0);
        // SDL may only queue the calls above. The flush makes the rasterising happen inside the
        // timed iteration.
        SDL_RenderFlush(renderer);
    }
    // The texture belongs to the renderer of the scene's back end, so it must go before scene is
    // destroyed on return.
    SDL_DestroyTexture(texture);
    state.counters["submissions"] = 1;
    state.counters["sprites"] = count;
}

void BM_PondSprites500(benchmark::State& state) { runPond(state, 500, false); }
void BM_DirectSprites500(benchmark::State& state) { runDirect(state, 500, false); }
void BM_DirectSprites500AsTriangles(benchmark::State& state) { runDirect(state, 500, false, false); }
void BM_PondRotated100(benchmark::State& state) { runPond(state, 100, true); }
void BM_DirectRotated100(benchmark::State& state) { runDirect(state, 100, true); }

// A label that never changes, drawn every frame: its text is rendered once.
void BM_StaticLabel(benchmark::State& state) {
    SpriteScene scene({});
    pond::Label* label = pond::Label::createWithTTF(
        pond::TTFConfig{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 28.f}, "Best run 12 480 m");
    label->setPosition(568.f, 320.f);
    label->enableOutline({0, 0, 0, 255}, 2);
    pond::Director& director = pond::Director::getInstance();
    director.getRunningScene()->addChild(label);
    // This first frame renders the text outside the timing. The count is not tied to one label, so
    // the difference is reported: 0 means that no timed frame rendered text again.
    director.drawScene();
    const int afterFirst = pond::Label::rasterizationCount();
    for (auto _ : state) director.drawScene();
    state.counters["rasterizations_after_first_frame"] = pond::Label::rasterizationCount() - afterFirst;
}

// A wrapped Japanese offer with a number in it, laid out again and again (two texts in turn, so
// that every step lays out anew): in its CJK face alone, or with the number in the Latin face.
void layOutJapanese(benchmark::State& state, bool latinFace) {
    pond::TTFConfig config{"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", 28.f};
    if (latinFace)
        config.latinFontFilePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    const std::string texts[] = {
        "時間切れ！あと10秒走り続ける？短い動画を見て50ケロコインをゲット！",
        "時間切れ！あと15秒走り続ける？短い動画を見て80ケロコインをゲット！"};
    pond::RefPtr<pond::Label> label(
        pond::Label::createWithTTF(config, texts[0], pond::TextHAlignment::Center, 390.f));
    int turn = 0;
    for (auto _ : state) {
        // The label was made with texts[0] and the first pass picks texts[1], so the string
        // changes on every pass. The two differ only in digits, which keeps the work alike.
        label->setString(texts[++turn % 2]);
        benchmark::DoNotOptimize(label->getContentSize());
    }
}
void BM_LayoutJapaneseOneFace(benchmark::State& state) {
    layOutJapanese(state, false);
}
void BM_LayoutJapaneseTwoFaces(benchmark::State& state) {
    layOutJapanese(state, true);
}

// The four sprite runs compared in main get at least a second each.
BENCHMARK(BM_PondSprites500)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DirectSprites500)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DirectSprites500AsTriangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PondRotated100)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DirectRotated100)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StaticLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutJapaneseOneFace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutJapaneseTwoFaces)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // An entry is a label and two benchmark names, in the order of the label's two sides. The
    // names must follow the functions registered above.
    return bench::runWithRatios(
        argc, argv,
        {{"pond / direct SDL, 500 axis-aligned sprites", "BM_PondSprites500",
          "BM_DirectSprites500"},
         {"pond / direct SDL, 100 rotated sprites", "BM_PondRotated100", "BM_DirectRotated100"},
         {"Latin face and CJK face / CJK face alone, laying out a wrapped Japanese text",
          "BM_LayoutJapaneseTwoFaces", "BM_LayoutJapaneseOneFace"}});
}
