// Start-up and shut-down of the program, in a fixed order: the toolkit, the
// program's icon (every window shows it), the menu bar (built before the application object exists), the application
// object, its menu handlers, the main window, the application's open event;
// then the event loop; at the end the windows, the cached resource texts,
// the application object and, last, the menu bar.
#pragma once

#include <functional>

// Everything between the toolkit's start and the event loop. makeMainWindow
// makes the main window (through its accessor).
void StartProgram(const std::function<void()>& makeMainWindow);
// Everything after the event loop, in the order above. Safe to call when
// start-up stopped half-way.
void StopProgram();
// The whole run: returns the exit status (0 after Quit, EXIT_FAILURE when an
// exception escaped start-up or the event loop).
int ProgramMain(int argc, char** argv, const std::function<void()>& makeMainWindow);
