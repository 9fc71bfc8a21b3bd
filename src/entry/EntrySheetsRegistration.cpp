#include "EntrySheetsRegistration.h"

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
