#include "EntrySheetsRegistration.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "ArithmeticWindow.h"
#include "EntrySheets.h"
#include "FractionInputWindow.h"
#include "WCFinput.h"
#include "Window1.h"
#include "decimalInputWindow.h"

void RegisterEntrySheets() {
    EntrySheetHooks& hooks = EntrySheets();
    hooks.FractionInputWindow = []() -> fw::Window& { return FractionInputWindow(); };
    hooks.decimalInputWindow = []() -> fw::Window& { return decimalInputWindow(); };
    hooks.ArithmeticWindow = []() -> fw::Window& { return ArithmeticWindow(); };
    hooks.WCFinput = []() -> fw::Window& { return WCFinput(); };
    hooks.openFractionInputWindow = []() -> fw::Window* { return fw::Window::Find<class FractionInputWindow>(); };
    hooks.openDecimalInputWindow = []() -> fw::Window* { return fw::Window::Find<class decimalInputWindow>(); };
    hooks.openArithmeticWindow = []() -> fw::Window* { return fw::Window::Find<class ArithmeticWindow>(); };
    hooks.openWCFinput = []() -> fw::Window* { return fw::Window::Find<class WCFinput>(); };
}

void entryMade() {
    const char* path = std::getenv("RATIOCRAFT_SMOKE_DUMP");
    if (!path || !*path) return;
    // Written beside the file and renamed over it, so a reader never sees half of it.
    const std::filesystem::path target(path);
    std::filesystem::path partial = target;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out << Window1().outputText();
        if (!out) return;
    }
    std::error_code ignored;
    std::filesystem::rename(partial, target, ignored);
}
