/*
 * Fills the main window's entry-sheet hooks: a show hook for each of the four sheets, a close hook
 * for three of them and a prefill hook for two.
 */
#include "EntrySheetsRegistration.h"

#include "ArithmeticWindow.h"
#include "EntrySheets.h"
#include "FractionInputWindow.h"
#include "WCFinput.h"
#include "decimalInputWindow.h"

namespace {
// A sheet carries the title its main window has when it opens ("Fraction
// Input", ...), which is what a window manager shows for it.
template <class Sheet>
void showWithin(fw::Window& parent) {
    Sheet& sheet = fw::Window::Accessor<Sheet>();
    sheet.SetTitle(parent.Title());
    sheet.ShowWithin(parent);
}

template <class Sheet>
void closeIfOpen() {
    // Nothing happens when Find returns null.
    if (Sheet* sheet = fw::Window::Find<Sheet>()) sheet->Close();
}
}  // namespace

void RegisterEntrySheets() {
    EntrySheetHooks& hooks = EntrySheets();
    hooks.showFractionInputWindow = showWithin<class FractionInputWindow>;
    hooks.showDecimalInputWindow = showWithin<class decimalInputWindow>;
    hooks.showArithmeticWindow = showWithin<class ArithmeticWindow>;
    hooks.showWCFinput = showWithin<class WCFinput>;
    hooks.closeFractionInputWindow = closeIfOpen<class FractionInputWindow>;
    hooks.closeDecimalInputWindow = closeIfOpen<class decimalInputWindow>;
    hooks.closeWCFinput = closeIfOpen<class WCFinput>;
    hooks.prefillFractionInputWindow = [](int32_t numerator, int32_t denominator, bool negative) {
        // FractionInputWindow() here is the sheet's accessor, since the constructor needs a
        // WindowInit.
        FractionInputWindow().prefill(numerator, denominator, negative);
    };
    hooks.prefillArithmeticWindow = [](int32_t numerator, int32_t denominator) {
        // Same as above for the arithmetic sheet, whose prefill takes no sign.
        ArithmeticWindow().prefill(numerator, denominator);
    };
}
