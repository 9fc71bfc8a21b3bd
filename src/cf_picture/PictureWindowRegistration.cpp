#include "PictureWindowRegistration.h"

#include "ShellHooks.h"
#include "SideWindows.h"
#include "Wpicture.h"

void RegisterPictureWindow() {
    SideWindows().showPicture = [](std::shared_ptr<const Fraction> value, HandOff how) {
        if (!value) return;
        Wpicture().wakeup(std::move(value), how);
    };
    // The same value again in the fonts chosen now, under the same title.
    // The font was chosen in another window, which keeps the keyboard.
    Shell().redrawPicture = [] {
        class Wpicture* window = fw::Window::Find<class Wpicture>();
        if (!window || !window->myFF) return;
        window->isMenu = true;
        window->wakeup(window->myFF, HandOff::Refreshed);
    };
}
