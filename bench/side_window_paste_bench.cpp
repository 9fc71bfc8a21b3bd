// Paste Input with the side windows open: what the long-division and the
// picture window add to a paste of small fraction lines (offscreen), and how
// much memory a long paste keeps; a paste of lines that each have something
// to tell (too large to enter, too big to factor) against one of plain
// lines; beside it the list view's paste per entry and its memory per entry.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <malloc.h>
#include <string>
#include <unistd.h>

#include "Framework.h"
#include "LongDivisionRegistration.h"
#include "MainWindowRegistration.h"
#include "MessageDialog.h"
#include "PasteFixture.h"
#include "PictureWindowRegistration.h"
#include "SideWindows.h"
#include "Startup.h"
#include "Window1.h"

namespace {

// Resident memory of the process now, in bytes. What the heap holds free is
// given back first, so that growth shows what a paste keeps, whatever ran
// before it in the process.
double residentBytes() {
    malloc_trim(0);
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Lines n/d with small, varied values: 1/3, 2/7, 3/11, ... (all enter).
std::string smallLines(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += std::to_string(i % 97 + 1) + "/" + std::to_string(i % 89 + 3) + "\r";
    return text;
}

// Lines as the user may paste them from elsewhere, each but one in 41 with
// something to tell (too large to enter, too big to factor): the shared
// paste of PasteFixture.h, again and again to at least count lines. Returns
// the text, its number of lines and the number of them that enter.
struct Reported {
    std::string text;
    size_t lines, entering;
};
Reported reportedLines(size_t count) {
    const std::string once = refusedAndUnfactoredPaste();
    const size_t copies = (count + kRefusedAndUnfactoredLines - 1) / kRefusedAndUnfactoredLines;
    Reported reported{"", copies * kRefusedAndUnfactoredLines, copies * kRefusedAndUnfactoredEntering};
    reported.text.reserve(copies * once.size());
    for (size_t i = 0; i < copies; ++i) reported.text += once;
    return reported;
}

enum Open { None = 0, Division = 1, Picture = 2, Both = 3 };

// The program as started, with the side windows asked for open: each is
// opened the way the user opens it, on a first entry.
class Window1& startWith(int open) {
    RegisterMainWindow();
    RegisterPictureWindow();
    RegisterLongDivision();
    StartProgram([] { Window1(); });
    class Window1& w = Window1();
    w.fractionInput(1, 7, false);
    if (open & Division) w.BBLongDivision().Push();
    if (open & Picture) w.PushButton5().Push();
    QCoreApplication::processEvents();
    return w;
}

void stop() {
    StopProgram();
    SideWindows() = SideWindowHooks{};
}

// The text view; the side windows open are given by open. The time runs to
// the end of the paints the paste asked for. The counters: rss_growth_MB,
// the resident memory the last paste left grown (before the entries are
// cleared); rss_MB, the process's after it.
void pasteWithSideWindows(benchmark::State& state, const std::string& text, size_t count, size_t entering,
                          int open) {
    class Window1& w = startWith(open);
    double growth = 0, after = 0;
    double before = residentBytes();
    for (auto _ : state) {
        w.importText(text);
        QCoreApplication::processEvents();  // to the end of the paints it asked for
        state.PauseTiming();
        after = residentBytes();
        growth = after - before;
        if (w.entryCount() != entering + 1) state.SkipWithError("not every line was entered");
        w._EditClearEntrees_Action();
        w.fractionInput(1, 7, false);
        QCoreApplication::processEvents();
        before = residentBytes();
        state.ResumeTiming();
    }
    state.counters["rss_growth_MB"] = growth / 1e6;
    state.counters["rss_MB"] = after / 1e6;
    state.counters["us_per_entry"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    stop();
}

// range(1) tells which side windows are open.
void BM_PasteWithSideWindows(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    pasteWithSideWindows(state, smallLines(count), count, count, static_cast<int>(state.range(1)));
}
BENCHMARK(BM_PasteWithSideWindows)
    ->ArgsProduct({{100}, {None, Division, Picture, Both}})
    ->ArgNames({"lines", "open"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PasteWithSideWindows)
    ->ArgsProduct({{1000, 10000}, {None, Both}})
    ->ArgNames({"lines", "open"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Lines with something to tell, both side windows open: to be set beside
// the plain lines' case of the same count. The paste tells it all in one
// message at its end; with range(1) set, that message's box is built and
// laid out within the time, as it would be shown (showing it would wait for
// the user). The counter messages: the messages of one paste.
void BM_PasteReportedLinesWithSideWindows(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    const bool box = state.range(1) != 0;
    int64_t messages = 0;
    fw::MessageHandler previous =
        fw::SetMessageHandler([&](fw::Window* window, const std::string& message, const std::string& explanation) {
            ++messages;
            if (!box) return;
            fw::detail::MessageDialog shown(window, message, explanation);
            benchmark::DoNotOptimize(shown.width());
        });
    const Reported reported = reportedLines(count);
    pasteWithSideWindows(state, reported.text, reported.lines, reported.entering, Both);
    fw::SetMessageHandler(previous);
    state.counters["messages"] = benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PasteReportedLinesWithSideWindows)
    ->ArgsProduct({{10000}, {0, 1}})
    ->ArgNames({"lines", "box"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Memory and time per entry of a paste in the list view (the list shown
// while the paste runs) or the text view; bytes_per_entry is the resident
// memory the paste (and its list refill) left, per entry.
void PasteIntoView(benchmark::State& state, bool listView) {
    const size_t count = static_cast<size_t>(state.range(0));
    const std::string text = smallLines(count);
    class Window1& w = startWith(None);
    w._EditClearEntrees_Action();
    if (listView) {
        w.PBchoice().Push();
        QCoreApplication::processEvents();
    }
    double perEntry = 0;
    double before = residentBytes();
    for (auto _ : state) {
        w.importText(text);
        state.PauseTiming();
        perEntry = (residentBytes() - before) / static_cast<double>(count);
        if (listView && w.ListBox1().ListCount() != static_cast<int>(count))
            state.SkipWithError("not every line was listed");
        w._EditClearEntrees_Action();
        QCoreApplication::processEvents();
        before = residentBytes();
        state.ResumeTiming();
    }
    state.counters["bytes_per_entry"] = perEntry;
    state.counters["us_per_entry"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    stop();
}
void BM_PasteIntoListView(benchmark::State& state) { PasteIntoView(state, true); }
void BM_PasteIntoTextView(benchmark::State& state) { PasteIntoView(state, false); }
BENCHMARK(BM_PasteIntoListView)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
// The text view, for its memory per entry.
BENCHMARK(BM_PasteIntoTextView)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
