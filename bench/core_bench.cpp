// Cost of building one Fraction for typical entries (no progress sink, as in
// a paste of many lines before any window listens).
#include <benchmark/benchmark.h>

#include <string>

#include "BigNumber.h"
#include "Fraction.h"

namespace {

void buildFraction(benchmark::State& state, const std::string& text, int kind) {
    mpSetOutputPrecision(100);
    mpSetPrecision(400);
    for (auto _ : state) {
        Fraction f(text, kind);
        benchmark::DoNotOptimize(f.decimal);
    }
}

std::string ones(int count) {
    std::string text = "0;";
    for (int i = 0; i < count; ++i) text += (i ? ", 1" : " 1");
    return text;
}

}  // namespace

BENCHMARK_CAPTURE(buildFraction, short_3_over_4, std::string("3/4"), 0);
BENCHMARK_CAPTURE(buildFraction, period99_1_over_199, std::string("1/199"), 0);
BENCHMARK_CAPTURE(buildFraction, approximate_1_over_113, std::string("1/113"), 0);
BENCHMARK_CAPTURE(buildFraction, ten_over_ten_digits, std::string("9876543211/1234567897"), 0);
BENCHMARK_CAPTURE(buildFraction, decimal_40_chars, std::string("-123456789012345.1234567890123.4567890123"), 1);
BENCHMARK_CAPTURE(buildFraction, cf_60_ones, ones(60), 2);
