// The entry sheets live in a subsystem built on top of the main window; they
// make themselves reachable here when the program starts (a hook that is not
// set does nothing), so the main window can open, pre-fill and close them.
#pragma once

#include <functional>

namespace fw {
class Window;
}

struct EntrySheetHooks {
    // The sheet's accessor: the open sheet, else a fresh one.
    using Accessor = std::function<fw::Window&()>;
    // The open sheet, or null when none is open (closing must not build one).
    using Finder = std::function<fw::Window*()>;

    Accessor FractionInputWindow, decimalInputWindow, ArithmeticWindow, WCFinput;
    Finder openFractionInputWindow, openDecimalInputWindow, openArithmeticWindow, openWCFinput;
};

EntrySheetHooks& EntrySheets();
