// Makes the main window reachable from the application's font commands.
// Called once at start-up, before the application's menus are used.
#pragma once

void RegisterMainWindow();
