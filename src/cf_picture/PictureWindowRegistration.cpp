#include "PictureWindowRegistration.h"

#include <optional>

#include "ShellHooks.h"
#include "SideWindows.h"
#include "Wpicture.h"

void RegisterPictureWindow() {
    SideWindows().showPicture = [](std::shared_ptr<const Fraction> value, HandOff how) {
        if (!value) return;
        // Redrawn for a new entry: the keyboard stays with the entry's window.
        std::optional<fw::KeepActiveWindow> keep;
        if (how == HandOff::Refreshed) keep.emplace();
        Wpicture().wakeup(std::move(value));
    };
    // The same value again in the fonts chosen now, under the same title.
    Shell().redrawPicture = [] {
        class Wpicture* window = fw::Window::Find<class Wpicture>();
        if (!window || !window->myFF) return;
        window->isMenu = true;
        window->wakeup(window->myFF);
    };
}
