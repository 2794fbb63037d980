// Start-up of the real program in a window: from exec to its first frame (the splash) and to the
// first frame of the menu (the splash's second and its fade included), against a bare SDL program
// that opens a window of the same size and presents once; and the longest frame of the splash's
// hand-over to the menu in that window, against a 30-fps frame's budget. Each program is started
// once unmeasured first (its libraries then come from memory, as the measured starts' do). The
// game reports its frames through DORVANEL_STARTUP_LOG and ends after the first menu frame. On
// the machine's display, or on a virtual one of its own when there is none.
#include "BenchSupport.h"
#include "VirtualDisplay.h"

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kStarts = 5;

fs::path Folder() {
    static const fs::path folder = [] {
        char name[] = "/tmp/dorvanel-startup-XXXXXX";
        return fs::path(mkdtemp(name) != nullptr ? name : "/tmp");
    }();
    return folder;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs `args` to its end (killed after half a minute); the `name value` lines it wrote into
// `report`, each value made relative to the moment before it was started, except `durations`.
std::map<std::string, double> Time(const std::vector<std::string>& args, const fs::path& report) {
    fs::remove(report);
    const double began = SteadySeconds();
    const pid_t child = testing::Start(args, Folder() / "output.txt");
    int status = 0;
    for (int wait = 0; waitpid(child, &status, WNOHANG) == 0; ++wait) {
        if (wait == 30000) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::map<std::string, double> values;
    std::ifstream in(report);
    std::string name;
    for (double value = 0.0; in >> name >> value;)
        values[name] = name.rfind("longest_", 0) == 0 ? value : value - began;
    return values;
}

std::map<std::string, double> StartGame() {
    const fs::path report = Folder() / "game.txt";
    setenv("DORVANEL_STARTUP_LOG", report.c_str(), 1);
    const auto values = Time({DORVANEL_BINARY, "--store", (Folder() / "settings.db").string(),
                              "--lang", "en", "--seed", "5"},
                             report);
    unsetenv("DORVANEL_STARTUP_LOG");
    return values;
}

std::map<std::string, double> StartBareWindow() {
    const fs::path report = Folder() / "bare.txt";
    return Time({BARE_WINDOW_BINARY, report.string()}, report);
}

// The display the programs open their windows on: the machine's, or a virtual one.
void NeedDisplay() {
    static std::unique_ptr<testing::VirtualDisplay> virtualDisplay;
    const char* display = std::getenv("DISPLAY");
    if ((display != nullptr && *display != '\0') || virtualDisplay) return;
    virtualDisplay = std::make_unique<testing::VirtualDisplay>(Folder() / "xvfb.txt");
    if (virtualDisplay->name().empty()) {
        // Nothing to measure: say so and fail, rather than report errors with status 0.
        std::fprintf(stderr, "bench_startup: no display, and no virtual one (Xvfb) started "
                             "(scripts/setup test installs xvfb)\n");
        std::exit(1);
    }
    setenv("DISPLAY", virtualDisplay->name().c_str(), 1);
}

// The game's measured starts, shared by the benchmarks that read them.
const std::vector<std::map<std::string, double>>& GameStarts() {
    static const std::vector<std::map<std::string, double>> starts = [] {
        NeedDisplay();
        StartGame();
        std::vector<std::map<std::string, double>> measured;
        for (int i = 0; i < kStarts; ++i)
            measured.push_back(StartGame());
        return measured;
    }();
    return starts;
}

void ReportGame(benchmark::State& state, const std::string& name) {
    const auto& starts = GameStarts();
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& start = starts[next++ % starts.size()];
        const auto found = start.find(name);
        if (found == start.end()) {
            state.SkipWithError(("the game reported no " + name).c_str());
            break;
        }
        state.SetIterationTime(found->second);
    }
}

void BM_GameExecToFirstMenuFrame(benchmark::State& state) {
    ReportGame(state, "menu_frame");
}
void BM_GameExecToFirstFrame(benchmark::State& state) {
    ReportGame(state, "first_frame");
}
void BM_GameHandOverLongestFrame(benchmark::State& state) {
    ReportGame(state, "longest_hand_over_frame");
}

void BM_BareSdlWindowExecToPresent(benchmark::State& state) {
    NeedDisplay();
    StartBareWindow();
    for (auto _ : state) {
        const auto values = StartBareWindow();
        const auto found = values.find("present");
        if (found == values.end()) {
            state.SkipWithError("the bare window did not present");
            break;
        }
        state.SetIterationTime(found->second);
    }
}

// A 30-fps frame's budget, for the ratio.
void BM_FrameBudget30(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(1.0 / 30.0);
}

BENCHMARK(BM_GameExecToFirstMenuFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kStarts);
BENCHMARK(BM_GameExecToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kStarts);
BENCHMARK(BM_GameHandOverLongestFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kStarts);
BENCHMARK(BM_BareSdlWindowExecToPresent)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kStarts);
BENCHMARK(BM_FrameBudget30)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    const int status = bench::runWithRatios(
        argc, argv,
        {{"exec to the first menu frame / exec to a bare SDL window's first present",
          "BM_GameExecToFirstMenuFrame", "BM_BareSdlWindowExecToPresent"},
         {"exec to the game's first frame (the splash) / exec to a bare SDL window's first present",
          "BM_GameExecToFirstFrame", "BM_BareSdlWindowExecToPresent"},
         {"longest frame of the hand-over to the menu, in a window / 33 ms",
          "BM_GameHandOverLongestFrame", "BM_FrameBudget30"}});
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    return status;
}
