/*
 * Holds the one hook set, made on first call and shared by every caller.
 */
#include "EntrySheets.h"

EntrySheetHooks& EntrySheets() {
    static EntrySheetHooks hooks;
    return hooks;
}
