// Paste Input of one line far beyond the size limits (a number of 1,000 to
// 1,000,000 digits) from the clipboard into the main window (offscreen), to
// its "input too large for program" message built and laid out. The line's
// size is found early and the message quotes only its start: a million
// digits should cost only a few times a thousand.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>

#include "Framework.h"
#include "MessageDialog.h"
#include "MainWindowRegistration.h"
#include "Startup.h"
#include "Window1.h"

namespace {

// The three forms a line is read as, each far too long: a fraction and a
// decimal with a number of that many digits, a continued fraction with that
// many characters of terms.
std::string longLine(int64_t form, size_t digits) {
    const std::string number(digits, '7');
    switch (form) {
        case 0: return number + "/3";
        case 1: return "0." + number;
        default: {
            std::string terms;  // more than 12 terms
            while (terms.size() < digits) terms += ", 2";
            return "[1; 2" + terms + "]";
        }
    }
}

void BM_PasteOneLongLine(benchmark::State& state) {
    const std::string line = longLine(state.range(0), static_cast<size_t>(state.range(1)));
    RegisterMainWindow();
    StartProgram([] { Window1(); });
    class Window1& w = Window1();
    // The message is built and laid out as it would be shown (showing it
    // would wait for the user).
    int64_t reported = 0;
    fw::MessageHandler previous =
        fw::SetMessageHandler([&](fw::Window* window, const std::string& message, const std::string& explanation) {
            fw::detail::MessageDialog dialog(window, message, explanation);
            benchmark::DoNotOptimize(dialog.width());
            ++reported;
        });
    fw::Clipboard::SetText(line + "\r");
    for (auto _ : state) w._EditPasteInput_Action();
    if (reported != state.iterations() || w.entryCount() != 0) state.SkipWithError("the line was not reported");
    fw::SetMessageHandler(previous);
    StopProgram();
}
BENCHMARK(BM_PasteOneLongLine)
    ->ArgsProduct({{0, 1, 2}, {1000, 1000000}})
    ->ArgNames({"form", "digits"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
