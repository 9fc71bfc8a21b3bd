/*
 * Fills the long-division side-window hooks: showing a division shows or raises the window before
 * starting the division, and the held-bytes query reports zero while no window exists.
 */
#include "LongDivisionRegistration.h"

#include "LDwindow.h"
#include "LDwindowInput.h"
#include "SideWindows.h"

void RegisterLongDivision() {
    SideWindowHooks& hooks = SideWindows();
    hooks.showDivision = [](const std::string& divisor, const std::string& dividend, HandOff how) {
        // The class keyword is needed because the function LDwindow hides the class name here.
        class LDwindow& window = LDwindow();
        ShowSideWindow(window, how);
        window.NewDivision(divisor, dividend);
    };
    hooks.showDivisionSheet = [] { showDivisionSheet(LDwindow()); };
    hooks.divisionHolds = [] {
        const class LDwindow* window = fw::Window::Find<class LDwindow>();
        return window ? window->PixelBytesHeld() : uint64_t{0};
    };
}
