#include "EntrySheetsRegistration.h"

#include "ArithmeticWindow.h"
#include "EntrySheets.h"
#include "FractionInputWindow.h"
#include "WCFinput.h"
#include "decimalInputWindow.h"

namespace {
template <class Sheet>
void closeIfOpen() {
    if (Sheet* sheet = fw::Window::Find<Sheet>()) sheet->Close();
}
}  // namespace

void RegisterEntrySheets() {
    EntrySheetHooks& hooks = EntrySheets();
    hooks.showFractionInputWindow = [](fw::Window& parent) { FractionInputWindow().ShowWithin(parent); };
    hooks.showDecimalInputWindow = [](fw::Window& parent) { decimalInputWindow().ShowWithin(parent); };
    hooks.showArithmeticWindow = [](fw::Window& parent) { ArithmeticWindow().ShowWithin(parent); };
    hooks.showWCFinput = [](fw::Window& parent) { WCFinput().ShowWithin(parent); };
    hooks.closeFractionInputWindow = closeIfOpen<class FractionInputWindow>;
    hooks.closeDecimalInputWindow = closeIfOpen<class decimalInputWindow>;
    hooks.closeWCFinput = closeIfOpen<class WCFinput>;
    hooks.prefillFractionInputWindow = [](int32_t numerator, int32_t denominator, bool negative) {
        FractionInputWindow().prefill(numerator, denominator, negative);
    };
    hooks.prefillArithmeticWindow = [](int32_t numerator, int32_t denominator) {
        ArithmeticWindow().prefill(numerator, denominator);
    };
}
