// The continued-fraction picture window (offscreen), each action timed from
// the press to the end of its paint, beside the drawing work itself in the
// same run so the ratio shows:
//  - CF Pic for 60 terms of 1 with the window open and from closed, and for
//    500 terms cycling 1..9, beside laying out and drawing the staircase
//    into one picture of its size;
//  - the first Unfold of that picture and of two 5,000-term continued
//    fractions (terms cycling 1..9, and every term 2147483647: numbers of
//    tens of thousands of digits), beside a later Unfold command of the same
//    animation.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>

#include "EntrySheetsRegistration.h"
#include "Fraction.h"
#include "GraphicsSurface.h"
#include "MainWindowRegistration.h"
#include "PictureWindowRegistration.h"
#include "SideWindows.h"
#include "Staircase.h"
#include "Startup.h"
#include "Window1.h"
#include "Wpicture.h"

namespace {

// "0; t1, t2, ..." with count terms after the whole part: 1, 2, ..., cycle,
// 1, 2, ... over again; cycle 0: every term 2147483647 (5,000 of them make a
// numerator of 46,651 digits).
std::string Terms(int count, int cycle) {
    std::string s = "0";
    for (int i = 0; i < count; ++i) {
        s += i ? ", " : "; ";
        s += cycle == 0 ? std::string("2147483647") : std::to_string(cycle == 1 ? 1 : 1 + i % cycle);
    }
    return s;
}

std::shared_ptr<const Fraction> Value(int count, int cycle) {
    return std::make_shared<const Fraction>(Terms(count, cycle), Fraction::ContinuedFractionEntry);
}

void Settle() { QCoreApplication::processEvents(); }

class Program {
public:
    Program() {
        RegisterMainWindow();
        RegisterEntrySheets();
        RegisterPictureWindow();
        StartProgram([] { Window1(); });
    }
    ~Program() {
        StopProgram();
        Settle();
    }
    // The value as the main window holds it after an entry.
    void Enter(int count, int cycle) { Window1().continiuedFractionInput(Terms(count, cycle)); }
    void PressCfPic() {
        Window1().PushButton5().Push();
        Settle();
    }
    void CloseWindow() {
        if (class Wpicture* w = fw::Window::Find<class Wpicture>()) w->Close();
        Settle();
    }
};

void PictureCounters(benchmark::State& state) {
    if (class Wpicture* w = fw::Window::Find<class Wpicture>(); w && w->thepic) {
        state.counters["width"] = w->thepic->Width();
        state.counters["height"] = w->thepic->Height();
    }
}

// CF Pic. range(0): terms, range(1): cycle of the terms, range(2): 1 when the
// window is closed before each press.
void BM_CfPic(benchmark::State& state) {
    Program program;
    program.Enter(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const bool fromClosed = state.range(2) != 0;
    program.PressCfPic();
    for (auto _ : state) {
        if (fromClosed) {
            state.PauseTiming();
            program.CloseWindow();
            state.ResumeTiming();
        }
        program.PressCfPic();
    }
    PictureCounters(state);
}
BENCHMARK(BM_CfPic)
    ->Args({60, 1, 0})
    ->Args({60, 1, 1})
    ->Args({500, 9, 0})
    ->Args({500, 9, 1})
    ->ArgNames({"terms", "cycle", "closed"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The drawing work of CF Pic: the staircase laid out and drawn into one
// picture of its size.
void BM_CfPicDrawingWork(benchmark::State& state) {
    Program program;
    const auto f = Value(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const cfpicture::PictureFont font{"Geneva", 9};
    for (auto _ : state) {
        fw::Picture scratch(1, 1);
        cfpicture::GraphicsSurface metrics(scratch.Graphics());
        cfpicture::RecordingSurface recorder(metrics);
        const cfpicture::StaircaseResult layout = cfpicture::DrawStaircase(recorder, f->cf, Str(f->n), Str(f->d), font);
        fw::Picture picture(layout.width, layout.height + 15);
        cfpicture::GraphicsSurface target(picture.Graphics());
        recorder.ReplayOnto(target);
        benchmark::DoNotOptimize(picture.Image().constBits());
    }
}
BENCHMARK(BM_CfPicDrawingWork)
    ->Args({60, 1})
    ->Args({500, 9})
    ->ArgNames({"terms", "cycle"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The values the Unfold benchmarks unfold. range(0): terms, range(1): cycle.
void UnfoldCases(benchmark::internal::Benchmark* b) {
    b->Args({500, 9})->Args({5000, 9})->Args({5000, 0})->ArgNames({"terms", "cycle"});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The first Unfold after CF Pic.
void BM_FirstUnfold(benchmark::State& state) {
    Program program;
    const auto f = Value(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        SideWindows().showPicture(f, HandOff::Opened);
        Settle();
        state.ResumeTiming();
        Wpicture()._MenuCFunfold_Action();
        Settle();
    }
    PictureCounters(state);
}
BENCHMARK(BM_FirstUnfold)->Apply(UnfoldCases);

// A later Unfold command of the same animation: its drawing work.
void BM_LaterUnfold(benchmark::State& state) {
    Program program;
    const auto f = Value(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SideWindows().showPicture(f, HandOff::Opened);
    Settle();
    class Wpicture& w = Wpicture();
    w._MenuCFunfold_Action();
    int steps = 0;
    for (auto _ : state) {
        if (++steps > 300) {  // far enough down the staircase: start again
            state.PauseTiming();
            SideWindows().showPicture(f, HandOff::Opened);
            w._MenuCFunfold_Action();
            Settle();
            steps = 1;
            state.ResumeTiming();
        }
        w._MenuCFunfold_Action();
        Settle();
    }
}
BENCHMARK(BM_LaterUnfold)->Apply(UnfoldCases);

}  // namespace
