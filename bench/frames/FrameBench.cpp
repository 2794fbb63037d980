// The game's own menu and run frames on the software renderer, at 1136 x 640: pond's whole frame
// (scene walk, batching, submission) against the same draw list handed straight to SDL, and
// against one full-screen alpha copy (a frame's floor when the whole screen is drawn once).
#include "BenchSupport.h"
#include "GameSession.h"

#include <pond/platform/SettingsStore.h>
#include <pond/render/Texture.h>
#include <pond/scene/Director.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <thread>
#include <vector>

namespace {

// The menu once the splash has handed over, and a run a few jumps in; on the way, the longest
// frame (its steps and its drawing) of the splash's hand-over to the menu.
struct Frames {
    bench::GameSession game;
    pond::RefPtr<pond::Scene> menu;
    pond::RefPtr<pond::Scene> run;
    double longestHandOverFrame = 0.0; // seconds

    Frames() {
        longestHandOverFrame = HandOver();
        game.play("wait 0.8");
        menu = game.runningScene();
        pond::SettingsStore::getInstance().setBoolForKey("tutorial", true); // a player's later run
        game.play("key p\nwait 1.5\ntap 300 400\nwait 0.6\ntap 300 400\nwait 0.4");
        run = game.runningScene();
    }

    // Frames from the launch on, each drawn and paced as a window at the game's rate shows them
    // (the menu's pictures decode meanwhile), until the fade into the menu is over; the longest
    // of those from the one that starts the fade to the first after it, in seconds.
    static double HandOver() {
        using Clock = std::chrono::steady_clock;
        pond::Director& director = pond::Director::getInstance();
        const auto step = std::chrono::duration<double>(director.getFixedStep());
        const Clock::time_point launched = Clock::now();
        double longest = 0.0;
        bool handingOver = false;
        for (int frame = 1; Clock::now() - launched < std::chrono::seconds(10); ++frame) {
            std::this_thread::sleep_until(launched + frame * step);
            const Clock::time_point start = Clock::now();
            director.mainLoop(director.getFixedStep());
            director.drawScene();
            const std::chrono::duration<double> spent = Clock::now() - start;
            handingOver = handingOver || director.isInTransition();
            if (handingOver) longest = std::max(longest, spent.count());
            if (handingOver && !director.isInTransition()) return longest;
        }
        std::fprintf(stderr, "bench: the splash never handed over to the menu\n");
        return 0.0;
    }
};

Frames& TheFrames() {
    static Frames frames;
    return frames;
}

pond::AffineTransform WorldToView(pond::Scene* scene) {
    return scene->getDefaultCamera().worldToView(pond::Director::getInstance().getWinSize());
}

// What the director does for a frame, for a scene that need not be the running one.
void DrawThroughPond(pond::Scene* scene, pond::SdlRenderBackend& backend, pond::DrawList& list) {
    list.clear();
    scene->visit(list, pond::Node::VisitState{});
    list.sortByGlobalZ();
    backend.beginFrame({0, 0, 0, 255});
    backend.submit(list, WorldToView(scene));
    backend.endFrame();
}

// The frame's draw list turned into SDL geometry once: runs of one texture, blended as every
// plain SDL program blends, upright quads laid out so SDL copies them as rectangles.
class DirectFrame {
public:
    DirectFrame(pond::Scene* scene, pond::SdlRenderBackend& backend)
        : renderer_(backend.getRenderer()) {
        pond::DrawList list;
        scene->visit(list, pond::Node::VisitState{});
        list.sortByGlobalZ();
        const pond::AffineTransform toView = WorldToView(scene);
        for (const pond::DrawCommand& command : list.commands()) {
            if (command.kind != pond::DrawCommand::Kind::Quad &&
                command.kind != pond::DrawCommand::Kind::FilledRect)
                continue;
            add(command, toView, backend);
        }
    }
    ~DirectFrame() {
        for (const auto& [image, texture] : textures_)
            SDL_DestroyTexture(texture);
    }

    void draw() const {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Batch& batch : batches_) {
            if (batch.texture == nullptr) SDL_SetRenderDrawBlendMode(renderer_, batch.blend);
            SDL_RenderGeometry(renderer_, batch.texture, batch.vertices.data(),
                               static_cast<int>(batch.vertices.size()), nullptr, 0);
        }
        SDL_RenderFlush(renderer_);
    }
    std::size_t batches() const { return batches_.size(); }

private:
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
    };

    SDL_Texture* textureFor(pond::Texture* texture) {
        auto* image = dynamic_cast<pond::ImageTexture*>(texture);
        if (image == nullptr) return nullptr;
        SDL_Texture*& uploaded = textures_[image];
        if (uploaded == nullptr) {
            uploaded = SDL_CreateTextureFromSurface(renderer_, image->getSurface());
            SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeNearest);
        }
        return uploaded;
    }

    void add(const pond::DrawCommand& command, const pond::AffineTransform& toView,
             const pond::SdlRenderBackend& backend) {
        const bool flat =
            command.kind == pond::DrawCommand::Kind::FilledRect || command.texture == nullptr;
        SDL_Texture* texture = flat ? nullptr : textureFor(command.texture);
        const SDL_BlendMode blend =
            command.blend == pond::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (texture != nullptr) SDL_SetTextureBlendMode(texture, blend);
        if (batches_.empty() || batches_.back().texture != texture ||
            batches_.back().blend != blend)
            batches_.push_back({texture, blend, {}});
        std::array<pond::Vec2, 4> world;
        if (command.kind == pond::DrawCommand::Kind::FilledRect) {
            const pond::Rect& r = command.rect;
            world = {pond::Vec2{r.getMinX(), r.getMinY()}, pond::Vec2{r.getMaxX(), r.getMinY()},
                     pond::Vec2{r.getMinX(), r.getMaxY()}, pond::Vec2{r.getMaxX(), r.getMaxY()}};
        } else {
            world = {command.corners[0], command.corners[1], command.corners[2],
                     command.corners[3]};
        }
        std::array<SDL_FPoint, 4> p;
        for (std::size_t i = 0; i < 4; ++i) {
            const pond::Vec2 pixel = backend.designToWindow(toView.apply(world[i]));
            p[i] = {std::round(pixel.x), std::round(pixel.y)};
        }
        float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
        if (texture != nullptr) {
            const float w = float(command.texture->getPixelsWide());
            const float h = float(command.texture->getPixelsHigh());
            u0 = command.source.getMinX() / w, u1 = command.source.getMaxX() / w;
            v0 = command.source.getMinY() / h, v1 = command.source.getMaxY() / h;
        }
        const SDL_Color c{command.color.r, command.color.g, command.color.b, command.color.a};
        const auto v = [&c](SDL_FPoint at, float u, float t) { return SDL_Vertex{at, c, {u, t}}; };
        std::vector<SDL_Vertex>& out = batches_.back().vertices;
        if (command.sourceRotated) {
            for (const SDL_Vertex& vertex : {v(p[0], u0, v0), v(p[1], u0, v1), v(p[2], u1, v0),
                                             v(p[2], u1, v0), v(p[1], u0, v1), v(p[3], u1, v1)})
                out.push_back(vertex);
            return;
        }
        // Top-left, top-right, bottom-right, bottom-left on screen: the rectangle SDL copies.
        for (const SDL_Vertex& vertex : {v(p[2], u0, v0), v(p[3], u1, v0), v(p[1], u1, v1),
                                         v(p[2], u0, v0), v(p[1], u1, v1), v(p[0], u0, v1)})
            out.push_back(vertex);
    }

    SDL_Renderer* renderer_;
    std::vector<Batch> batches_;
    std::map<pond::ImageTexture*, SDL_Texture*> textures_;
};

void PondFrame(benchmark::State& state, pond::Scene* scene) {
    pond::SdlRenderBackend& backend = TheFrames().game.renderer();
    pond::DrawList list;
    DrawThroughPond(scene, backend, list); // labels are rendered and textures uploaded once
    for (auto _ : state)
        DrawThroughPond(scene, backend, list);
    state.counters["commands"] = static_cast<double>(list.commands().size());
    state.counters["submissions"] = backend.lastFrameSubmissions();
}

void DirectSdlFrame(benchmark::State& state, pond::Scene* scene) {
    const DirectFrame frame(scene, TheFrames().game.renderer());
    for (auto _ : state)
        frame.draw();
    state.counters["submissions"] = static_cast<double>(frame.batches());
}

void BM_MenuFrame(benchmark::State& state) {
    PondFrame(state, TheFrames().menu.get());
}
void BM_MenuFrameDirectSdl(benchmark::State& state) {
    DirectSdlFrame(state, TheFrames().menu.get());
}
void BM_RunFrame(benchmark::State& state) {
    PondFrame(state, TheFrames().run.get());
}
void BM_RunFrameDirectSdl(benchmark::State& state) {
    DirectSdlFrame(state, TheFrames().run.get());
}

// One half-transparent picture the size of the screen, blended over it.
void BM_FullScreenAlphaCopy(benchmark::State& state) {
    SDL_Renderer* renderer = TheFrames().game.renderer().getRenderer();
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, 1136, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(picture->pixels);
    for (int i = 0; i < picture->w * picture->h; ++i)
        pixels[i] = (Uint32(64 + i % 128) << 24) | 0x336699u;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_FreeSurface(picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyTexture(texture);
}

// Reported as the benchmark's time: the longest frame of the hand-over, measured once.
void BM_HandOverLongestFrame(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(TheFrames().longestHandOverFrame);
}
// A 30-fps frame's budget, for the ratio.
void BM_FrameBudget30(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(1.0 / 30.0);
}

BENCHMARK(BM_HandOverLongestFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_FrameBudget30)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MenuFrameDirectSdl)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RunFrameDirectSdl)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FullScreenAlphaCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"menu frame: pond / the same draw list straight to SDL", "BM_MenuFrame",
          "BM_MenuFrameDirectSdl"},
         {"run frame: pond / the same draw list straight to SDL", "BM_RunFrame",
          "BM_RunFrameDirectSdl"},
         {"menu frame / one full-screen alpha copy", "BM_MenuFrame", "BM_FullScreenAlphaCopy"},
         {"run frame / one full-screen alpha copy", "BM_RunFrame", "BM_FullScreenAlphaCopy"},
         {"longest frame of the hand-over to the menu / 33 ms", "BM_HandOverLongestFrame",
          "BM_FrameBudget30"}});
}
