// The program ends when its display does.
//
// When the X server goes away under the running program (a logout, a
// dropped remote desktop, the server ended), nothing can be shown or asked
// any more. The toolkit then ends the process itself, from its event loop,
// with exit status 1. Left at that, the end can come late or never:
// - work that keeps the event loop waiting (a paste of many lines, a long
//   entry) goes on to its end first, minutes on a large paste, as the
//   toolkit looks at the connection only from its event loop;
// - exit() runs every exit handler and static destructor with the program
//   interrupted at any point of its work, and some of them wait without a
//   bound: the toolkit's D-Bus connection manager waits for its thread, its
//   global thread pool for its threads; under the sanitizers the leak check
//   walks the whole heap first, seconds per hundred thousand entries;
// - the toolkit's reader thread tells the event loop once, by a wake-up,
//   that the connection broke; should the loop miss it, it sleeps on for
//   good, as no event can come from a display that is gone;
// - a request written to the display's socket after the server closed it
//   raises SIGPIPE, which ends the program by that signal (a paste, drawing
//   its progress, meets it now and then).
// The same holds when the connection was closed for another reason than the
// display's end (a request larger than the display takes, which the program
// never makes): the words on standard error say which.
// So the program watches the connection itself, through the toolkit's
// public X11 interface, and ends at once (status 1, as the toolkit ends
// it, with the toolkit's words or its own on standard error, without the
// exit handlers) wherever the broken connection is seen first. While the
// display is there none of this changes anything.
#pragma once

namespace fw {

// Call once the application object exists, on the main thread. Does nothing
// where the program does not run on an X11 display (offscreen, Wayland).
// From then on the end comes at once when the toolkit tells of the broken
// connection, when the event loop is about to wait on a display that is
// gone, and when a write to the display's closed socket breaks the pipe;
// the application object's end stops the watch.
void EndWithTheDisplay();

// For work on the main thread that keeps the event loop waiting: ends the
// program here when its display has gone. It costs a look at one field of
// the connection: call it as often as the work shows its progress.
void EndIfTheDisplayIsGone();

// Why a connection with that error (the X library's) ended, in words: the
// display gone, or what else closed it (a request larger than the display
// takes, say), which the program ends for all the same, as the connection
// can carry nothing more.
const char* ConnectionEndWords(int error);

}  // namespace fw
