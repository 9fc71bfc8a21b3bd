#include "EntrySheets.h"
#include "SideWindows.h"

EntrySheetHooks& EntrySheets() {
    static EntrySheetHooks hooks;
    return hooks;
}

SideWindowHooks& SideWindows() {
    static SideWindowHooks hooks;
    return hooks;
}
