// Headless play of the real program: ten minutes of repeated runs with a tap every 0.3 s, against
// the ten minutes they stand for; and the resident size of a long play at runs 10, 200 and 1000.
#include "BenchSupport.h"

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
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Runs of the game, one after another: P from the menu, taps every 0.3 s while the time runs,
// the revive declined, the results' restart taken.
std::string RepeatedRuns(int runs) {
    std::ostringstream script;
    script << "wait 2\nkey p\nwait 1.5\n";
    for (int run = 0; run < runs; ++run) {
        for (int tap = 0; tap < 70; ++tap)
            script << "tap 300 400\nwait 0.3\n";
        script << "key back\nwait 4\nkey right\nkey enter\nwait 1.5\nkey p\nwait 0.5\n";
    }
    return script.str();
}
constexpr double kSecondsPerRun = 70 * 0.3 + 4 + 1.5 + 0.5 + 2 * (1.0 / 120.0);

fs::path Folder() {
    static const fs::path folder = [] {
        char name[] = "/tmp/dorvanel-play-XXXXXX";
        return fs::path(mkdtemp(name) != nullptr ? name : "/tmp");
    }();
    return folder;
}

pid_t Start(const fs::path& script, const std::string& name) {
    fs::remove(Folder() / (name + ".db"));
    fs::remove(Folder() / (name + ".jsonl"));
    const pid_t child = fork();
    if (child != 0) return child;
    const std::string store = (Folder() / (name + ".db")).string();
    const std::string log = (Folder() / (name + ".jsonl")).string();
    std::freopen("/dev/null", "w", stdout);
    execl(DORVANEL_BINARY, DORVANEL_BINARY, "--headless", "--script", script.c_str(), "--store",
          store.c_str(), "--seed", "3", "--analytics-log", log.c_str(), nullptr);
    _exit(127);
}

void BM_TenMinutesOfHeadlessPlay(benchmark::State& state) {
    const int runs = static_cast<int>(600.0 / kSecondsPerRun) + 1;
    const fs::path script = Folder() / "ten-minutes.txt";
    std::ofstream(script) << RepeatedRuns(runs);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int status = 0;
        waitpid(Start(script, "ten"), &status, 0);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count() * 600.0 / (runs * kSecondsPerRun));
    }
}

// Ten minutes of real time, for the ratio.
void BM_TenMinutes(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(600.0);
}

long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

int RunsStarted(const std::string& name) {
    std::ifstream log(Folder() / (name + ".jsonl"));
    int runs = 0;
    for (std::string line; std::getline(log, line);)
        runs += line.find("\"ride_started\"") != std::string::npos;
    return runs;
}

// The resident size of one long play at runs 10, 200 and 1000 (as counters), and its growth from
// run 10 to run 1000 in kilobytes (as the time). Not every round of the script is a run of its
// own (a run that the clocks stretch past its taps takes the next round too), so the script
// holds rounds to spare and the play is stopped once run 1000 has started.
void BM_ResidentGrowthFromRun10To1000(benchmark::State& state) {
    const fs::path script = Folder() / "thousand.txt";
    std::ofstream(script) << RepeatedRuns(2200);
    for (auto _ : state) {
        const pid_t game = Start(script, "thousand");
        std::map<int, long> resident{{10, 0}, {200, 0}, {1000, 0}}; // kilobytes by run
        int status = 0, runs = 0;
        while (waitpid(game, &status, WNOHANG) == 0) {
            runs = RunsStarted("thousand");
            for (auto& [run, kilobytes] : resident)
                if (runs >= run && kilobytes == 0) kilobytes = ResidentKilobytes(game);
            if (resident[1000] != 0) {
                kill(game, SIGKILL);
                waitpid(game, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (resident[1000] == 0) {
            state.SkipWithError(("the play ended at run " + std::to_string(runs)).c_str());
            break;
        }
        for (const auto& [run, kilobytes] : resident) {
            char name[32];
            std::snprintf(name, sizeof name, "rss_kb_run_%04d", run); // the columns in run order
            state.counters[name] = double(kilobytes);
        }
        // Seconds as megabytes: the table's milliseconds read as kilobytes.
        state.SetIterationTime(double(resident[1000] - resident[10]) / 1000.0);
    }
}

// Two megabytes, in the same reading as the growth (seconds as megabytes), for the ratio.
void BM_TwoMegabytes(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(2.0);
}

BENCHMARK(BM_TenMinutesOfHeadlessPlay)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_TenMinutes)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ResidentGrowthFromRun10To1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_TwoMegabytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    const int status = bench::runWithRatios(
        argc, argv,
        {{"headless play, times real time: ten minutes / the wall time of their play",
          "BM_TenMinutes", "BM_TenMinutesOfHeadlessPlay"},
         {"resident growth from run 10 to run 1000 / 2 MB", "BM_ResidentGrowthFromRun10To1000",
          "BM_TwoMegabytes"}});
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    return status;
}
