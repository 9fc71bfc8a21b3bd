// The long-division window (offscreen): 1/97, whose 72 steps fill the
// paper, worked from NewDivision until the window has painted it, beside a
// click on one of its steps until that is painted, and the engine alone on
// the same division. The first against the second is what a division costs
// in paints and controls beyond what showing a step costs.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "Dispatch.h"
#include "LDwindow.h"
#include "LongDivisionEngine.h"
#include "LongDivisionRegistration.h"
#include "MainWindowRegistration.h"
#include "Startup.h"
#include "Window1.h"

namespace {

// The program with its long-division window open on 1/97, as the main
// window's long-division button leaves it.
class LDwindow& openWindow() {
    RegisterMainWindow();
    RegisterLongDivision();
    StartProgram([] { Window1(); });
    Window1().fractionInput(1, 97, false);
    Window1().BBLongDivision().Push();
    QCoreApplication::processEvents();
    return LDwindow();
}

// Runs an action as the toolkit runs a handler, then lets the window paint
// what it still has to and the closed controls go.
template <class F>
void asAHandler(F&& action) {
    fw::DispatchVoid(std::forward<F>(action));
    QCoreApplication::processEvents();
}

void BM_LongDivisionWorkedAndPainted(benchmark::State& state) {
    class LDwindow& w = openWindow();
    for (auto _ : state) asAHandler([&] { w.NewDivision("97", "1"); });
    if (w.LDsteps().size() != 72) state.SkipWithError("1/97 did not take 72 steps");
    StopProgram();
}
BENCHMARK(BM_LongDivisionWorkedAndPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LongDivisionStepClicked(benchmark::State& state) {
    class LDwindow& w = openWindow();
    int32_t step = 1;
    for (auto _ : state) {
        asAHandler([&] { w.RectSelect_MouseDown(w.RectSelect(step), 1, 1); });
        step = step % 72 + 1;
    }
    StopProgram();
}
BENCHMARK(BM_LongDivisionStepClicked)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LongDivisionEngineAlone(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(longdiv::workDivision("97", "1"));
}
BENCHMARK(BM_LongDivisionEngineAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
