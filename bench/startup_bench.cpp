// Start-up to an idle main window, beside the start of a bare toolkit window
// of the same size (both on the offscreen platform, in one process, so the
// toolkit's own one-time start is left out of both).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>

#include <string>
#include <vector>

#include "App.h"
#include "Framework.h"
#include "MainWindowRegistration.h"
#include "Startup.h"
#include "Window1.h"

namespace {

void UntilIdle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void BM_BareToolkitWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto* w = new QWidget();
        w->setWindowTitle(QStringLiteral("Ratiocraft"));
        w->resize(472, 309);
        w->show();
        w->repaint();
        UntilIdle();
        state.PauseTiming();
        delete w;
        UntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareToolkitWindow)->Unit(benchmark::kMillisecond);

// Application object, menu bar with its handlers, main window with its
// controls and open event, the font and size menus filled, first paint.
void StartToIdleMainWindow(benchmark::State& state) {
    RegisterMainWindow();
    for (auto _ : state) {
        StartProgram([] { Window1(); });
        Window1().Widget()->repaint();
        UntilIdle();
        state.PauseTiming();
        StopProgram();
        UntilIdle();
        state.ResumeTiming();
    }
}

void BM_ProgramToIdleMainWindow(benchmark::State& state) { StartToIdleMainWindow(state); }
BENCHMARK(BM_ProgramToIdleMainWindow)->Unit(benchmark::kMillisecond);

// The same start on a desktop with many font families (a made-up list stands
// in for the font database); the font submenu gets one item per family.
void BM_ProgramWithManyFontFamilies(benchmark::State& state) {
    std::vector<std::string> families;
    for (int64_t i = 0; i < state.range(0); ++i) families.push_back("Family " + std::to_string(i));
    fw::Fonts::SetFontListOverride(families);
    StartToIdleMainWindow(state);
    fw::Fonts::SetFontListOverride(std::nullopt);
}
BENCHMARK(BM_ProgramWithManyFontFamilies)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// One read of a long family list through the same hook: the most the fill
// may cost per family.
void BM_ReadLongFontList(benchmark::State& state) {
    std::vector<std::string> families;
    for (int64_t i = 0; i < state.range(0); ++i) families.push_back("Family " + std::to_string(i));
    fw::Fonts::SetFontListOverride(families);
    for (auto _ : state) benchmark::DoNotOptimize(fw::Fonts::List());
    fw::Fonts::SetFontListOverride(std::nullopt);
}
BENCHMARK(BM_ReadLongFontList)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// One read of the installed families from the font database.
void BM_ReadFontFamilies(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(QFontDatabase::families());
    state.counters["families"] = static_cast<double>(QFontDatabase::families().size());
}
BENCHMARK(BM_ReadFontFamilies)->Unit(benchmark::kMicrosecond);

}  // namespace
