// The toolkit of the X11 tests, started once for the whole test program as
// the program starts it (fw::Toolkit, with the selection server): every
// suite asks for it here, whichever runs first, so that there is one
// application object and one connection to the display.
#pragma once

#include "Toolkit.h"

inline void StartTheToolkitOnce() {
    static int argc = 1;
    static char name[] = "framework_x11_tests";
    static char* argv[] = {name, nullptr};
    static fw::Toolkit* toolkit = new fw::Toolkit(argc, argv, name);
    (void)toolkit;
}
