/*
 * Keeps one shared set of side-window hooks and shows side windows by hand-off kind.
 */
#include "SideWindows.h"

#include "Framework.h"

SideWindowHooks& SideWindows() {
    static SideWindowHooks hooks;
    return hooks;
}

void ShowSideWindow(fw::Window& window, HandOff how) {
    // Opened calls Show; any other hand-off only brings the window into view.
    if (how == HandOff::Opened)
        window.Show();
    else
        window.BringIntoView();
}
