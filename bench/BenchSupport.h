#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace bench {

// One ratio printed after the table: `label: numerator / denominator`, by benchmark name.
struct Ratio {
    std::string label;
    std::string numerator;
    std::string denominator;
};

// The usual console table, then the ratios, from the medians when run with repetitions
// (--benchmark_repetitions=9 --benchmark_enable_random_interleaving=true steadies them).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(OutputOptions options, std::vector<Ratio> ratios)
        : ConsoleReporter(options), ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // By the function's name, and with its arguments ("BM_Stepper/10000").
            std::vector<std::string> names{run.run_name.function_name};
            if (!run.run_name.args.empty())
                names.push_back(run.run_name.function_name + "/" + run.run_name.args);
            for (const std::string& name : names) {
                if (run.run_type == Run::RT_Iteration)
                    last_[name] = run.GetAdjustedRealTime();
                else if (run.aggregate_name == "median")
                    median_[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : ratios_) {
            const double numerator = time(ratio.numerator);
            const double denominator = time(ratio.denominator);
            if (numerator > 0.0 && denominator > 0.0)
                std::printf("%s: %.3f\n", ratio.label.c_str(), numerator / denominator);
        }
    }

private:
    double time(const std::string& name) const {
        if (const auto median = median_.find(name); median != median_.end()) return median->second;
        const auto last = last_.find(name);
        return last != last_.end() ? last->second : 0.0;
    }
    std::vector<Ratio> ratios_;
    std::map<std::string, double> last_;
    std::map<std::string, double> median_;
};

// A benchmark program's main: the benchmarks named on the command line, then the ratios.
inline int runWithRatios(int argc, char** argv, std::vector<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular,
                           std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
