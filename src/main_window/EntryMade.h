// What follows an entry that a sheet handed to the main window.
#pragma once

// Called by a sheet after it has handed an entry to the main window. When
// the environment variable RATIOCRAFT_SMOKE_DUMP names a file, the main
// window's output text is written to it (whole, replacing what was there),
// so a test driving the real program can read the result; otherwise
// nothing happens.
void entryMade();
