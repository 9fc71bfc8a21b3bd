// The first entry of a run with its text block, beside the same entry made
// after another: what the first entry pays once (tables built on first use,
// the number libraries' own start). Each iteration starts this program
// afresh as a child that makes its entries and prints the time taken.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include <unistd.h>

#include "Analysis.h"
#include "BigNumber.h"
#include "Fraction.h"

namespace {

constexpr const char* kChildFlag = "--entry-in-a-fresh-run";

struct Case {
    const char* text;
    int kind;
    bool afterAnother;  // after one entry of 3/4
};
constexpr Case kCases[] = {
    {"3/4", 0, false},
    {"0.999999999989.", 1, false},
    {"3/4", 0, true},
    {"0.999999999989.", 1, true},
};

void makeEntry(const std::string& text, int kind) {
    Fraction f(text, kind);
    benchmark::DoNotOptimize(analysisBlock(f, nullptr));
}

int runChild(const Case& c) {
    mpSetOutputPrecision(100);
    mpSetPrecision(400);
    if (c.afterAnother) makeEntry("3/4", 0);
    const auto start = std::chrono::steady_clock::now();
    makeEntry(c.text, c.kind);
    std::printf("%.9f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}

// Seconds the case took in a fresh run, or a negative value when the child
// did not report.
double timeInChild(size_t index) {
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe " + kChildFlag + " " + std::to_string(index);
    FILE* child = popen(command.c_str(), "r");
    if (!child) return -1;
    double seconds = -1;
    if (std::fscanf(child, "%lf", &seconds) != 1) seconds = -1;
    return pclose(child) == 0 ? seconds : -1;
}

void entryOfAFreshRun(benchmark::State& state, size_t index) {
    for (auto _ : state) {
        const double seconds = timeInChild(index);
        if (seconds < 0) {
            state.SkipWithError("the child run did not report");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

}  // namespace

BENCHMARK_CAPTURE(entryOfAFreshRun, first_3_over_4, 0)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(entryOfAFreshRun, first_prime_12_digits, 1)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(entryOfAFreshRun, second_3_over_4, 2)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(entryOfAFreshRun, second_prime_12_digits, 3)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) {
        const size_t index = std::strtoul(argv[2], nullptr, 10);
        return index < std::size(kCases) ? runChild(kCases[index]) : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
