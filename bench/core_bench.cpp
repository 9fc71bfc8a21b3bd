// Cost of building one Fraction for typical entries (no progress sink, as in
// a paste of many lines before any window listens), of a whole entry with its
// text block and prime factors for the slowest kinds of entry, and of the
// factoring alone.
#include <benchmark/benchmark.h>

#include <string>

#include "Analysis.h"
#include "BigNumber.h"
#include "Fraction.h"
#include "MemoryRoom.h"

namespace {

void buildFraction(benchmark::State& state, const std::string& text, int kind) {
    mpSetOutputPrecision(100);
    mpSetPrecision(400);
    for (auto _ : state) {
        Fraction f(text, kind);
        benchmark::DoNotOptimize(f.decimal);
    }
}

// The number core and the entry's text block, as the main window makes them.
void entryWithTextBlock(benchmark::State& state, const std::string& text, int kind) {
    mpSetOutputPrecision(100);
    mpSetPrecision(400);
    for (auto _ : state) {
        Fraction f(text, kind);
        benchmark::DoNotOptimize(analysisBlock(f, nullptr));
    }
}

void factors(benchmark::State& state, const std::string& number) {
    for (auto _ : state) benchmark::DoNotOptimize(getFactors(number, nullptr));
}

std::string ones(int count) {
    std::string text = "0;";
    for (int i = 0; i < count; ++i) text += (i ? ", 1" : " 1");
    return text;
}

// 99 repeating digits that repeat no shorter block.
std::string repeating99() {
    std::string digits;
    while (digits.size() < 99) digits += "1234567890";
    return "0.." + digits.substr(0, 99);
}

}  // namespace

BENCHMARK_CAPTURE(buildFraction, short_3_over_4, std::string("3/4"), 0);
BENCHMARK_CAPTURE(buildFraction, period99_1_over_199, std::string("1/199"), 0);
BENCHMARK_CAPTURE(buildFraction, approximate_1_over_113, std::string("1/113"), 0);
BENCHMARK_CAPTURE(buildFraction, ten_over_ten_digits, std::string("9876543211/1234567897"), 0);
BENCHMARK_CAPTURE(buildFraction, decimal_40_chars, std::string("-123456789012345.1234567890123.4567890123"), 1);
BENCHMARK_CAPTURE(buildFraction, cf_60_ones, ones(60), 2);

BENCHMARK_CAPTURE(entryWithTextBlock, short_3_over_4, std::string("3/4"), 0);
BENCHMARK_CAPTURE(entryWithTextBlock, prime_12_digits, std::string("0.999999999989."), 1);
BENCHMARK_CAPTURE(entryWithTextBlock, semiprime_12_digits, std::string("999962000357/999999999999"), 0);
BENCHMARK_CAPTURE(entryWithTextBlock, period99_1_over_199, std::string("1/199"), 0);
BENCHMARK_CAPTURE(entryWithTextBlock, cf_60_ones, ones(60), 2);
BENCHMARK_CAPTURE(entryWithTextBlock, repeating_99_digits, repeating99(), 1);

BENCHMARK_CAPTURE(factors, prime_12_digits, std::string("999999999989"));
BENCHMARK_CAPTURE(factors, semiprime_12_digits, std::string("999962000357"));
BENCHMARK_CAPTURE(factors, twelve_nines, std::string("999999999999"));

// One look at the memory left, as a paste takes every so many lines: with
// the allocator's free lists read too where the rest is short.
void memoryLook(benchmark::State& state) {
    MemoryGauge gauge;
    const bool withHeapFree = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(gauge.read(withHeapFree));
}
BENCHMARK(memoryLook)->ArgName("heap_free")->Arg(0)->Arg(1);
