// Makes the four entry sheets reachable from the main window (its entry
// buttons open and pre-fill them, its entry methods close them). Called once
// at start-up, before the main window is used.
#pragma once

void RegisterEntrySheets();
