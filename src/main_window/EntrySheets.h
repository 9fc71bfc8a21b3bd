// The entry sheets live in a subsystem built on top of the main window; they
// make themselves reachable here when the program starts (a hook that is not
// set does nothing), so the main window can open, pre-fill and close them.
#pragma once

#include <cstdint>
#include <functional>

namespace fw {
class Window;
}

struct EntrySheetHooks {
    // Shows the sheet within parent (made when none is open).
    using Show = std::function<void(fw::Window& parent)>;
    // Closes the sheet when one is open (never makes one).
    using Close = std::function<void()>;

    Show showFractionInputWindow, showDecimalInputWindow, showArithmeticWindow, showWCFinput;
    Close closeFractionInputWindow, closeDecimalInputWindow, closeWCFinput;
    // Puts a starting fraction into the sheet before it shows (made when
    // none is open): the fraction sheet's numerator, denominator and sign,
    // the calculator's first fraction.
    std::function<void(int32_t numerator, int32_t denominator, bool negative)> prefillFractionInputWindow;
    std::function<void(int32_t numerator, int32_t denominator)> prefillArithmeticWindow;
};

EntrySheetHooks& EntrySheets();
