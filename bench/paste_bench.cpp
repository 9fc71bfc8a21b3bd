// Paste Input of many generated fraction lines into the main window
// (offscreen), to the end of the last entry with its block and list row in
// place; beside it the number core alone on the same lines.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Analysis.h"
#include "BigNumber.h"
#include "Fraction.h"
#include "MemoryRoom.h"
#include "MainWindowRegistration.h"
#include "Startup.h"
#include "Window1.h"
#include "Window1State.h"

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

// Every case pastes once before it is timed. The first paste of a run also
// pays for the memory the process takes from the system for its entries;
// the 1,000-line case repeats so often that this vanishes in its mean, while
// the 100,000-line case runs once per repetition and would carry it whole.
constexpr double kWarmUpSeconds = 0.2;

// Says there is room without looking: the paste as it would be without
// its memory checks.
class NeverShortOfMemory : public MemoryGauge {
public:
    bool hasRoom(MemoryNeed, const MemoryCost&) override { return true; }
};

// The second argument shows the list view instead of the text view during
// the paste (the list is then refilled once, when the paste ends); the
// third, when 0, leaves out the paste's looks at the memory left.
void BM_PasteIntoMainWindow(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    const std::string text = pasteText(generatedFractions(count));
    RegisterMainWindow();
    StartProgram([] { Window1(); });
    class Window1& w = Window1();
    if (state.range(1) != 0) w.PBchoice().Push();
    if (state.range(2) == 0) w.setMemoryGauge(std::make_shared<NeverShortOfMemory>());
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
BENCHMARK(BM_PasteIntoMainWindow)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}, {1}})
    ->Args({100000, 0, 0})
    ->ArgNames({"lines", "list", "memory_check"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinWarmUpTime(kWarmUpSeconds);

// The same paste into the main window's entries without any window: the
// ordered entries, the text blocks and the input history alone. Like the
// window, it keeps each progress text without putting it into words.
class Entries : public Window1State {
protected:
    void showProgress(const ProgressText& text) override { last_ = text; }

private:
    ProgressText last_;
};

void BM_PasteIntoEntries(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    const std::string text = pasteText(generatedFractions(count));
    mpSetOutputPrecision(100);
    mpSetPrecision(400);
    Entries entries;
    for (auto _ : state) {
        entries.importText(text);
        state.PauseTiming();
        if (entries.entryCount() != count) state.SkipWithError("not every line was entered");
        entries.clearEntries();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
    state.counters["us_per_entry"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PasteIntoEntries)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinWarmUpTime(kWarmUpSeconds);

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
