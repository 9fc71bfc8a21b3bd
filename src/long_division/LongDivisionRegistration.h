// Makes the long-division window reachable from the main window (its
// long-division button and menu item, and the hand-off after every entry).
// Called once at start-up, before the main window is used.
#pragma once

void RegisterLongDivision();
