#include "LongDivisionRegistration.h"

#include "LDwindow.h"
#include "LDwindowInput.h"
#include "SideWindows.h"

void RegisterLongDivision() {
    SideWindowHooks& hooks = SideWindows();
    hooks.showDivision = [](const std::string& divisor, const std::string& dividend, HandOff how) {
        class LDwindow& window = LDwindow();
        // Following a new entry, the keyboard stays with the entry's window.
        if (how == HandOff::Opened)
            window.Show();
        else
            window.BringIntoView();
        window.NewDivision(divisor, dividend);
    };
    hooks.showDivisionSheet = [] { showDivisionSheet(LDwindow()); };
}
