#include "PictureWindowRegistration.h"

#include "ShellHooks.h"
#include "SideWindows.h"
#include "Wpicture.h"

void RegisterPictureWindow() {
    SideWindows().showPicture = [](std::shared_ptr<const Fraction> value, HandOff how) {
        if (!value) return;
        Wpicture().wakeup(std::move(value), how);
    };
    SideWindows().pictureHolds = [] {
        const class Wpicture* window = fw::Window::Find<class Wpicture>();
        return window ? window->PixelBytesHeld() : uint64_t{0};
    };
    // The same value again in the fonts chosen now, under the same title.
    // The font or size was chosen in the options menu of the window that
    // has the keyboard (the main window, or this one), which keeps it.
    Shell().redrawPicture = [] {
        class Wpicture* window = fw::Window::Find<class Wpicture>();
        if (!window || !window->myFF) return;
        window->isMenu = true;
        window->wakeup(window->myFF, HandOff::Refreshed);
    };
}
