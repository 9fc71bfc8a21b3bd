// The continued-fraction picture and the long-division window live in
// subsystems built on top of the main window; they make themselves reachable
// here when the program starts. A hook that is not set does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Fraction.h"

namespace fw {
class Window;
}

// How a side window is to appear.
enum class HandOff {
    // By its own button or menu command: it comes to the front and takes
    // the keyboard.
    Opened,
    // Following a new entry, or a font or size chosen in the options menu:
    // it comes into view (restored when minimised, raised beneath the window
    // the user is typing in) while the keyboard stays there.
    Refreshed,
};

// Shows a side window the way how says; every side window's showing goes
// through here, so the keyboard rule is the same for all of them.
void ShowSideWindow(fw::Window& window, HandOff how);

struct SideWindowHooks {
    // Shows the value's continued-fraction picture (making the window when
    // none is open).
    std::function<void(std::shared_ptr<const Fraction>, HandOff)> showPicture;
    // Shows the long-division window and works divisor into dividend.
    std::function<void(const std::string& divisor, const std::string& dividend, HandOff)> showDivision;
    // Shows the long-division entry sheet within the long-division window.
    // Returns at once, without waiting for the sheet: an entry that hands
    // off on its way out ends before the sheet's OK can enter the next.
    std::function<void()> showDivisionSheet;
    // What the open picture and long-division windows hold that closing
    // them gives back: their pictures' pixels.
    std::function<uint64_t()> pictureHolds;
    std::function<uint64_t()> divisionHolds;
};

SideWindowHooks& SideWindows();
