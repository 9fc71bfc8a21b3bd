/*
 * Keeps one entry-sheet hook set and one side-window hook set, each made on first call. A newly
 * opened side window is shown; any other is brought into view.
 */
#include "EntrySheets.h"
#include "Framework.h"
#include "SideWindows.h"

EntrySheetHooks& EntrySheets() {
    static EntrySheetHooks hooks;
    return hooks;
}

SideWindowHooks& SideWindows() {
    static SideWindowHooks hooks;
    return hooks;
}

void ShowSideWindow(fw::Window& window, HandOff how) {
    if (how == HandOff::Opened)
        window.Show();
    else
        window.BringIntoView();
}
