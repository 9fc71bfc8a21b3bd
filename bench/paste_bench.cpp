// Paste Input of many generated fraction lines into the main window
// (offscreen), to the end of the last entry with its block and list row in
// place; beside it the number core alone on the same lines.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <random>
#include <string>
#include <vector>

#include "Analysis.h"
#include "BigNumber.h"
#include "Fraction.h"
#include "MainWindowRegistration.h"
#include "Startup.h"
#include "Window1.h"

namespace {

// Numerators and denominators of up to ten digits that fit the fraction fields.
std::vector<std::pair<int32_t, int32_t>> generatedFractions(size_t count) {
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<int32_t> digits(1, 10);
    auto number = [&] {
        const int32_t d = digits(random);
        const int64_t hi = d >= 10 ? 2147483647 : static_cast<int64_t>(std::pow(10, d)) - 1;
        const int64_t lo = d == 1 ? 1 : static_cast<int64_t>(std::pow(10, d - 1));
        return static_cast<int32_t>(std::uniform_int_distribution<int64_t>(lo, hi)(random));
    };
    std::vector<std::pair<int32_t, int32_t>> out;
    for (size_t i = 0; i < count; ++i) out.emplace_back(number(), number());
    return out;
}

std::string pasteText(const std::vector<std::pair<int32_t, int32_t>>& fractions) {
    std::string text;
    for (auto [n, d] : fractions) text += std::to_string(n) + "/" + std::to_string(d) + "\r";
    return text;
}

void BM_PasteIntoMainWindow(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    const std::string text = pasteText(generatedFractions(count));
    RegisterMainWindow();
    StartProgram([] { Window1(); });
    class Window1& w = Window1();
    for (auto _ : state) {
        w.importText(text);
        state.PauseTiming();
        if (w.entryCount() != count) state.SkipWithError("not every line was entered");
        w._EditClearEntrees_Action();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
    state.counters["us_per_entry"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    StopProgram();
}
BENCHMARK(BM_PasteIntoMainWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The number core alone on the same lines, and with the entry's text block
// and prime factors (still without a window).
void coreOnLines(benchmark::State& state, bool withTextBlock) {
    const size_t count = static_cast<size_t>(state.range(0));
    const auto fractions = generatedFractions(count);
    mpSetOutputPrecision(100);
    mpSetPrecision(400);
    for (auto _ : state) {
        for (auto [n, d] : fractions) {
            Fraction f(std::to_string(n) + "/" + std::to_string(d), 0);
            if (withTextBlock)
                benchmark::DoNotOptimize(analysisBlock(f, nullptr));
            else
                benchmark::DoNotOptimize(f.cf);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
    state.counters["us_per_entry"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CoreOnly(benchmark::State& state) { coreOnLines(state, false); }
BENCHMARK(BM_CoreOnly)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoreAndTextBlock(benchmark::State& state) { coreOnLines(state, true); }
BENCHMARK(BM_CoreAndTextBlock)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
