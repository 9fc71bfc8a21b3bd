// Start-up and shut-down of the program, in a fixed order: the toolkit, the
// program's icon (every window shows it), the menu bar (built before the application object exists), the application
// object, its menu handlers, the main window, the application's open event;
// then the event loop; at the end the windows, the cached resource texts,
// the application object and, last, the menu bar.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The address space the program needs to start and take its first entries.
// Measured on the plain build (x86-64, Debian's Qt 6, the DejaVu fonts) on
// a virtual X display, the program run under `prlimit --as=` at falling
// limits: it maps about 117 MiB once its main window is up (some 82 MiB of
// it the toolkit's and the system's libraries, 24 MiB the stacks of the
// three threads the toolkit starts, at the usual 8 MiB stack limit of
// `ulimit -s`), and it takes an entry from 150 MiB on, where an entry
// finds the room it keeps for one more (memoryReserve). Below 118 MiB the
// toolkit hangs for good or crashes while it starts. The figure grows with
// the libraries the toolkit loads (its version and plugins, an input
// method, fonts) and with the stack limit (each thread reserves that much);
// 30 MiB on top of the 150 is the margin for them.
inline constexpr uint64_t kAddressSpaceToStart = uint64_t{180} << 20;

// Why the program does not start under an address-space limit of `limit`
// bytes (none: no limit), in words for the user that name both figures and
// what to do; "" where the limit leaves the room it needs to start.
std::string StartRefusal(std::optional<uint64_t> limit);

// Everything between the toolkit's start and the event loop. makeMainWindow
// makes the main window (through its accessor).
void StartProgram(const std::function<void()>& makeMainWindow);
// Everything after the event loop, in the order above. Safe to call when
// start-up stopped half-way.
void StopProgram();
// The whole run: returns the exit status (0 after Quit, EXIT_FAILURE when an
// exception escaped start-up or the event loop, or when the address-space
// limit is too small to start: StartRefusal is written to standard error
// then, before the toolkit starts).
int ProgramMain(int argc, char** argv, const std::function<void()>& makeMainWindow);
