// Makes the picture window reachable from the main window (its "CF Pic"
// command and the redraw after every entry) and from the application's font
// and size commands. Called once at start-up, before the main window is used.
#pragma once

void RegisterPictureWindow();
