// The game's frames in a real window, presented, as a player meets them: the menu and a run at
// 1136 x 640 and at 2560 x 1080, on SDL's software renderer and on its OpenGL one, against a bare
// SDL loop in the same window that composes the same screen from the same pictures the fast way
// (each layer of it, the sky, the backdrop layers, the world strip and every counter, copied
// once, unscaled, with alpha) and presents; and the longest frame of the hand-overs from the
// splash to the menu and from the menu to a run, drawn and paced as a window shows them.
//
// Figures are CPU time of the whole process (every thread: the OpenGL rasteriser's too) per
// presented frame, game and peer measured in turns, pair by pair, on one core; the hand-overs'
// frames are also timed on the wall clock. Run without arguments, the program starts a virtual
// display of its own (Xvfb; DORVANEL_BENCH_DISPLAY gives its number), pins itself to one core
// (DORVANEL_BENCH_CPU, else the one it started on) and runs each renderer and size in a process of
// its own (the game is one per process), then prints the medians and ratios with their spread.
// When it cannot run (no Xvfb, no such renderer) it says why and exits non-zero.
#include "GameSession.h"
#include "VirtualDisplay.h"

#include <pond/render/SdlRenderBackend.h>
#include <pond/scene/Director.h>
#include <pond/scene/DrawList.h>
#include <pond/scene/Scene.h>

#include <SDL.h>
#include <sched.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kPairs = 9;           // game and peer turns
constexpr int kFramesPerTurn = 40;  // presented frames in one turn
constexpr double kFrame = 1.0 / 60.0;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ---- one renderer and size, in a process of its own ----

// A picture of one layer of the screen, cut to what it covers, and where it goes.
struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Rect place{};
};

// The draw lists of a screen's layers: each child of the scene's children (a child's own
// picture, such as a panel under its buttons, is a layer of its own).
std::vector<pond::DrawList> Layers(pond::Scene* scene) {
    std::vector<pond::DrawList> layers;
    const auto visit = [&layers](pond::Node* node, const pond::Node* parent) {
        pond::Node::VisitState state;
        state.parentToWorld = parent->getNodeToWorldTransform();
        if (parent->isCascadeOpacityEnabled()) state.parentOpacity = parent->getDisplayedOpacity();
        layers.emplace_back();
        node->visit(layers.back(), state);
    };
    for (pond::Node* child : scene->getChildren()) {
        if (!child->isVisible()) continue;
        if (child->getChildrenCount() == 0) {
            visit(child, scene);
            continue;
        }
        layers.emplace_back();
        const pond::Color3B color = child->getDisplayedColor();
        child->draw(layers.back(), child->getNodeToWorldTransform(),
                    {color.r, color.g, color.b, child->getDisplayedOpacity()});
        for (pond::Node* part : child->getChildren()) visit(part, child);
    }
    return layers;
}

// The bare loop's frame: the screen's layers, each drawn alone once by the game on an off-screen
// surface of the window's size, cut to the pixels it covers, then copied to the window.
class PeerFrame {
public:
    PeerFrame(pond::Scene* scene, SDL_Renderer* window, int width, int height) : window_(window) {
        pond::Director& director = pond::Director::getInstance();
        std::unique_ptr<pond::SdlRenderBackend> offscreen =
            pond::SdlRenderBackend::createOffscreen(width, height);
        offscreen->setDesignSize(director.getWinSize());
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                           SDL_PIXELFORMAT_ARGB8888);
        for (pond::DrawList& list : Layers(scene)) {
            list.sortByGlobalZ();
            offscreen->beginFrame({0, 0, 0, 0});
            offscreen->submit(list, scene->getDefaultCamera().worldToView(director.getWinSize()));
            offscreen->endFrame();
            SDL_RenderReadPixels(offscreen->getRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                 shot->pixels, shot->pitch);
            add(shot);
        }
        SDL_FreeSurface(shot);
    }
    ~PeerFrame() {
        for (const Picture& picture : pictures_) SDL_DestroyTexture(picture.texture);
    }

    void draw() const {
        SDL_SetRenderDrawColor(window_, 0, 0, 0, 255);
        SDL_RenderClear(window_);
        for (const Picture& picture : pictures_)
            SDL_RenderCopy(window_, picture.texture, nullptr, &picture.place);
        SDL_RenderPresent(window_);
    }
    std::size_t pictures() const { return pictures_.size(); }

private:
    void add(SDL_Surface* shot) {
        int left = shot->w, top = shot->h, right = -1, bottom = -1;
        for (int y = 0; y < shot->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) +
                                                              y * shot->pitch);
            for (int x = 0; x < shot->w; ++x) {
                if ((row[x] >> 24) == 0) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        if (right < 0) return; // the layer draws nothing
        const SDL_Rect place{left, top, right - left + 1, bottom - top + 1};
        SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, place.w, place.h, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        SDL_Rect from = place;
        SDL_BlitSurface(shot, &from, cut, nullptr);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(window_, cut);
        SDL_FreeSurface(cut);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        pictures_.push_back({texture, place});
        if (std::getenv("DORVANEL_BENCH_VERBOSE")) std::fprintf(stderr, "picture %d,%d %dx%d\n", place.x, place.y, place.w, place.h);
    }

    SDL_Renderer* window_;
    std::vector<Picture> pictures_;
};

// One frame of the game as the window shows it: the steps of a 60th of a second (and the input
// given), then the drawing and its present.
void GameFrame(bench::GameSession& game, const std::string& input = {}) {
    game.play(input.empty() ? "wait 0.0166667" : input);
    pond::Director::getInstance().drawScene();
}

// Game frames and peer frames in turns; writes `pair NAME GAME PEER` (CPU seconds per frame).
void Pairs(std::FILE* out, const char* name, bench::GameSession& game, const PeerFrame& peer,
           bool tapping) {
    for (int i = 0; i < 20; ++i) { // both warm
        GameFrame(game);
        peer.draw();
    }
    int frame = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        // Only the drawing and the present are the frame's: the steps between run untimed.
        double gameCpu = 0.0;
        for (int i = 0; i < kFramesPerTurn; ++i, ++frame) {
            game.play(tapping && frame % 40 == 0 ? "tap 300 400" : "wait 0.0166667");
            const double began = CpuSeconds();
            pond::Director::getInstance().drawScene();
            gameCpu += CpuSeconds() - began;
        }
        const double began = CpuSeconds();
        for (int i = 0; i < kFramesPerTurn; ++i) peer.draw();
        const double peerCpu = CpuSeconds() - began;
        std::fprintf(out, "pair %s %.9f %.9f\n", name, gameCpu / kFramesPerTurn,
                     peerCpu / kFramesPerTurn);
    }
}

// Frames drawn and paced at 60 a second: after `input`, for two seconds; from the launch, from the
// splash's fade until a second after it. Writes `handover NAME WALL CPU`, the longest frame's
// seconds (its steps, drawing and present).
void HandOver(std::FILE* out, const char* name, bench::GameSession& game, const std::string& input) {
    pond::Director& director = pond::Director::getInstance();
    double longestWall = 0.0, longestCpu = 0.0;
    bool began = !input.empty(), over = false;
    const double start = WallSeconds();
    int counted = 0, after = 0;
    for (int frame = 0; WallSeconds() - start < 20.0; ++frame) {
        const double due = start + frame * kFrame;
        const double now = WallSeconds();
        if (due > now) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
        const double wall = WallSeconds(), cpu = CpuSeconds();
        GameFrame(game, frame == 0 ? input : std::string{});
        began = began || director.isInTransition();
        if (!began) continue;
        longestWall = std::max(longestWall, WallSeconds() - wall);
        longestCpu = std::max(longestCpu, CpuSeconds() - cpu);
        if (std::getenv("DORVANEL_BENCH_VERBOSE"))
            std::fprintf(stderr, "%s frame %d: %.1f ms wall %s\n", name, frame,
                         (WallSeconds() - wall) * 1e3, director.isInTransition() ? "fading" : "");
        over = over || !director.isInTransition();
        if (over) ++after;
        if (++counted >= 120 || (input.empty() && after >= 60)) break;
    }
    std::fprintf(out, "handover %s %.9f %.9f\n", name, longestWall, longestCpu);
}

int RunOne(const std::string& renderer, int width, int height, std::FILE* out) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.c_str());
    // The software renderer's frame goes to the window as it is, not through OpenGL.
    if (renderer == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench: no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Dorvanel", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (window == nullptr) {
        std::fprintf(stderr, "bench: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    std::unique_ptr<pond::SdlRenderBackend> backend =
        pond::SdlRenderBackend::createForWindow(window, true);
    SDL_RendererInfo info{};
    if (!backend || SDL_GetRendererInfo(backend->getRenderer(), &info) != 0 ||
        renderer != info.name) {
        std::fprintf(stderr, "bench: no %s renderer in the window (got %s)\n", renderer.c_str(),
                     backend ? info.name : "none");
        return 1;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(backend->getRenderer(), &w, &h);
    if (w != width || h != height) {
        std::fprintf(stderr, "bench: the window is %d x %d, not %d x %d\n", w, h, width, height);
        return 1;
    }
    SDL_Renderer* sdl = backend->getRenderer();
    {
        bench::GameSession game(std::move(backend));
        HandOver(out, "splash_to_menu", game, {});
        {
            const PeerFrame peer(game.runningScene(), sdl, width, height);
            Pairs(out, "menu", game, peer, false);
        }
        HandOver(out, "menu_to_run", game, "key p");
        game.play("wait 1.0\ntap 300 400\nwait 0.5");
        {
            const PeerFrame peer(game.runningScene(), sdl, width, height);
            Pairs(out, "run", game, peer, true);
        }
    }
    SDL_DestroyWindow(window);
    return 0;
}

// ---- the whole benchmark ----

struct Config {
    std::string renderer;
    int width, height;
};

// min / median / max as text, `scale` times each value.
std::string Spread(std::vector<double> values, double scale, const char* format) {
    if (values.empty()) return "-";
    std::sort(values.begin(), values.end());
    char text[96];
    std::snprintf(text, sizeof text, (std::string(format) + " / " + format + " / " + format).c_str(),
                  values.front() * scale, values[values.size() / 2] * scale, values.back() * scale);
    return text;
}

// CPU time of a process (every thread), in seconds; negative when it cannot be read.
double ProcessCpuSeconds(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    double user = 0.0, system = 0.0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::atof(field.c_str());
        if (i == 15) system = std::atof(field.c_str());
    }
    return (user + system) / double(sysconf(_SC_CLK_TCK));
}

// The real program on its menu in a 1136 x 640 window: the share of a core it takes over ten
// seconds, after five to settle; negative when it could not be run.
double MenuIdle(const fs::path& folder) {
    const pid_t game = testing::Start({DORVANEL_BINARY, "--store", (folder / "idle.db").string(),
                                       "--lang", "en", "--seed", "5"},
                                      folder / "idle.txt");
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double from = ProcessCpuSeconds(game);
    const double began = WallSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double to = ProcessCpuSeconds(game);
    const double passed = WallSeconds() - began;
    int status = 0;
    const bool running = waitpid(game, &status, WNOHANG) == 0;
    testing::Stop(game);
    if (!running || from < 0.0 || to < 0.0) return -1.0;
    return (to - from) / passed;
}

void PinToOneCore() {
    int cpu = sched_getcpu();
    if (const char* asked = std::getenv("DORVANEL_BENCH_CPU")) cpu = std::atoi(asked);
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) == 0)
        std::printf("pinned to core %d\n", cpu);
    else
        std::printf("could not pin to core %d: figures are unpinned\n", cpu);
}

int RunAll(const char* self) {
    const fs::path folder = [] {
        char name[] = "/tmp/dorvanel-window-bench-XXXXXX";
        return fs::path(mkdtemp(name) != nullptr ? name : "/tmp");
    }();
    int number = -1;
    if (const char* asked = std::getenv("DORVANEL_BENCH_DISPLAY")) number = std::atoi(asked);
    testing::VirtualDisplay display(folder / "xvfb.txt", "2600x1200x24", number);
    if (display.name().empty()) {
        std::fprintf(stderr, "bench: cannot start a virtual display (Xvfb; scripts/setup --bench "
                             "installs it)\n");
        return 1;
    }
    setenv("DISPLAY", display.name().c_str(), 1);
    PinToOneCore();
    char load[128] = {};
    if (std::FILE* avg = std::fopen("/proc/loadavg", "r")) {
        if (std::fgets(load, sizeof load, avg) == nullptr) load[0] = '\0';
        std::fclose(avg);
    }
    std::printf("load average at the start: %s", load);
    const std::vector<Config> configs{{"software", 1136, 640},
                                      {"software", 2560, 1080},
                                      {"opengl", 1136, 640},
                                      {"opengl", 2560, 1080}};
    int status = 0;
    std::printf("%-22s %-6s %-28s %-28s %-24s\n", "renderer, size", "frame",
                "game ms/frame min/med/max", "bare loop ms/frame", "ratio min/med/max");
    std::vector<std::string> handOvers;
    for (const Config& config : configs) {
        const fs::path report = folder / "report.txt";
        const std::string size = std::to_string(config.width) + "x" + std::to_string(config.height);
        const pid_t child = fork();
        if (child == 0) {
            execl(self, self, "--one", config.renderer.c_str(), size.c_str(), report.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int childStatus = 0;
        waitpid(child, &childStatus, 0);
        if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) {
            std::printf("%-22s could not run\n", (config.renderer + " " + size).c_str());
            status = 1;
            continue;
        }
        std::map<std::string, std::vector<double>> game, peer, ratio;
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string kind, name;
            double a = 0.0, b = 0.0;
            words >> kind >> name >> a >> b;
            if (kind == "pair") {
                game[name].push_back(a);
                peer[name].push_back(b);
                ratio[name].push_back(a / b);
            } else if (kind == "handover") {
                char text[160];
                std::snprintf(text, sizeof text, "%-22s %-16s %7.1f ms wall %7.1f ms CPU",
                              (config.renderer + " " + size).c_str(), name.c_str(), a * 1e3,
                              b * 1e3);
                handOvers.push_back(text);
            }
        }
        for (const char* frame : {"menu", "run"})
            std::printf("%-22s %-6s %-28s %-28s %-24s\n", (config.renderer + " " + size).c_str(),
                        frame, Spread(game[frame], 1e3, "%.2f").c_str(),
                        Spread(peer[frame], 1e3, "%.2f").c_str(),
                        Spread(ratio[frame], 1.0, "%.2f").c_str());
    }
    std::printf("\nlongest frame of each hand-over (a 30-fps frame is 33.3 ms):\n");
    for (const std::string& line : handOvers) std::printf("%s\n", line.c_str());
    const double idle = MenuIdle(folder);
    if (idle < 0.0) {
        std::printf("\nthe game's menu idling in a window: could not run\n");
        status = 1;
    } else {
        std::printf("\nthe game's menu idling in a 1136 x 640 window (its own renderer): %.1f%% of a "
                    "core\n", idle * 100.0);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--one") == 0) {
        int width = 0, height = 0;
        if (std::sscanf(argv[3], "%dx%d", &width, &height) != 2) return 2;
        std::FILE* out = std::fopen(argv[4], "w");
        if (out == nullptr) return 1;
        const int status = RunOne(argv[2], width, height, out);
        std::fclose(out);
        return status;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s (no arguments)\n", argv[0]);
        return 2;
    }
    return RunAll(argv[0]);
}
