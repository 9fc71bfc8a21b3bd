// Makes the four entry sheets reachable from the main window (its entry
// buttons open and pre-fill them, its entry methods close them). Called once
// at start-up, before the main window is used.
#pragma once

void RegisterEntrySheets();

// Called by a sheet after it has handed an entry to the main window. When
// the environment variable RATIOCRAFT_SMOKE_DUMP names a file, the main
// window's output text is written to it (whole, replacing what was there),
// so a test driving the real program can read the result; otherwise
// nothing happens.
void entryMade();
