// What Select All and Copy of the main window's output, and Copy Input,
// take, measured on the real window (offscreen) after a paste of mixed
// lines: the peak of resident memory each adds (the kernel's high-water
// mark, reset before each) and the address space it keeps, per line and per
// character of the output, and the time of each; and what a reader of the
// copy takes (another program reading it as UTF-8, served as the X11
// clipboard serves it). The memory check of Copy counts from these
// figures, with a margin. Select All alone, at 100,000 and 400,000
// entries: a state of the output, it takes the same time and memory
// however many entries there are.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>

#include "MainWindowRegistration.h"
#include "ProcessStatus.h"
#include "Startup.h"
#include "Window1.h"

namespace {

std::string mixedLines(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        switch (i % 3) {
            case 0: text += std::to_string(i % 99991 + 1) + "/" + std::to_string(i % 99989 + 100000); break;
            case 1: text += "0." + std::to_string(i % 997) + "<" + std::to_string(i % 89 + 1) + ">"; break;
            default:
                text += "[" + std::to_string(i % 7) + "; " + std::to_string(i % 13 + 1) + ", " + std::to_string(i % 5 + 1) +
                        ", " + std::to_string(i % 11 + 2) + "]";
        }
        text += "\n";
    }
    return text;
}

// Starts a measure: freed heap given back, so that what the work takes
// faults in pages anew, and the high-water mark of resident memory reset.
void startMeasure() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// What the work took at its peak since startMeasure, in bytes.
double peakBytes(long residentBeforeKb) { return 1024.0 * static_cast<double>(statusKb("VmHWM:") - residentBeforeKb); }

// The program started, with the main window's output of count mixed lines pasted.
class Window1& pastedWindow(size_t count) {
    RegisterMainWindow();
    StartProgram([] { Window1(); });
    class Window1& w = Window1();
    w.importText(mixedLines(count));
    QCoreApplication::processEvents();
    return w;
}

void BM_SelectAllAndCopyTheOutput(benchmark::State& state) {
    class Window1& w = pastedWindow(static_cast<size_t>(state.range(0)));
    fw::TextArea& output = w.EditField1();
    for (auto _ : state) {
        output.SetSelStart(0);
        output.SetSelLength(0);
        startMeasure();
        long before = statusKb("VmRSS:");
        const long mappedBefore = statusKb("VmSize:");
        auto started = std::chrono::steady_clock::now();
        output.SelectAll();
        const double selectSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double select = peakBytes(before);
        const double selectMapped = 1024.0 * static_cast<double>(statusKb("VmSize:") - mappedBefore);
        const double lines = static_cast<double>(output.LogLines());
        // The characters selected, as the document counts them.
        const double chars = static_cast<double>(output.SelLength());
        startMeasure();
        before = statusKb("VmRSS:");
        long mapped = statusKb("VmSize:");
        started = std::chrono::steady_clock::now();
        output.Copy();
        const double copySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double copy = peakBytes(before);
        const double copyMapped = 1024.0 * static_cast<double>(statusKb("VmSize:") - mapped);
        // Each reader, as the X11 clipboard serves one: the form's bytes,
        // held until it has read them all; four at once.
        startMeasure();
        before = statusKb("VmRSS:");
        mapped = statusKb("VmSize:");
        QByteArray readers[4];
        for (QByteArray& reader : readers) reader = QApplication::clipboard()->mimeData()->data("text/plain");
        const double read = peakBytes(before) / 4;
        const double readMapped = 1024.0 * static_cast<double>(statusKb("VmSize:") - mapped) / 4;
        for (QByteArray& reader : readers) reader = QByteArray();
        // Copy Input of the text view: the entries' lines.
        startMeasure();
        before = statusKb("VmRSS:");
        mapped = statusKb("VmSize:");
        started = std::chrono::steady_clock::now();
        w._EditCopyInput_Action();
        const double inputSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double input = peakBytes(before);
        const double inputMapped = 1024.0 * static_cast<double>(statusKb("VmSize:") - mapped);
        const auto inputBytes = static_cast<double>(w.inputstring.size());
        state.counters["lines"] = lines;
        state.counters["chars"] = chars;
        state.counters["select_ms"] = 1000 * selectSeconds;
        state.counters["select_bytes"] = select;
        state.counters["select_bytes_per_line"] = select / lines;
        state.counters["select_mapped_bytes"] = selectMapped;
        state.counters["copy_ms"] = 1000 * copySeconds;
        state.counters["copy_bytes"] = copy;
        state.counters["copy_kept_mapped_bytes"] = copyMapped;
        state.counters["copy_bytes_per_char"] = copy / chars;
        state.counters["copy_kept_mapped_per_char"] = copyMapped / chars;
        state.counters["read_bytes_per_char"] = read / chars;
        state.counters["read_mapped_per_char"] = readMapped / chars;
        state.counters["input_ms"] = 1000 * inputSeconds;
        state.counters["input_bytes_per_byte"] = input / inputBytes;
        state.counters["input_kept_mapped_per_byte"] = inputMapped / inputBytes;
    }
    StopProgram();
}
BENCHMARK(BM_SelectAllAndCopyTheOutput)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Select All alone, a view at the top of the output and one in its middle:
// the time, the peak of resident memory it adds and the address space it
// keeps.
void BM_SelectAllTheOutput(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    fw::TextArea& output = pastedWindow(count).EditField1();
    output.setFocus();
    // What the toolkit makes once in a run for its first selection is not
    // Select All's.
    output.SelectAll();
    double most = 0, mostBytes = 0, mostMapped = 0;
    for (auto _ : state) {
        for (const int place : {0, output.ShownScrollBar()->maximum() / 2}) {
            output.ShownScrollBar()->setValue(place);
            output.SetSelStart(0);
            QCoreApplication::processEvents();
            startMeasure();
            const long before = statusKb("VmRSS:");
            const long mappedBefore = statusKb("VmSize:");
            const auto started = std::chrono::steady_clock::now();
            output.SelectAll();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            most = std::max(most, seconds);
            mostBytes = std::max(mostBytes, peakBytes(before));
            mostMapped = std::max(mostMapped, 1024.0 * static_cast<double>(statusKb("VmSize:") - mappedBefore));
        }
    }
    state.counters["entries"] = static_cast<double>(count);
    state.counters["select_ms"] = 1000 * most;
    state.counters["select_bytes"] = mostBytes;
    state.counters["select_mapped_bytes"] = mostMapped;
    StopProgram();
}
BENCHMARK(BM_SelectAllTheOutput)->Arg(100000)->Arg(400000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
