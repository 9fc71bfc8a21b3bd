// The program: start-up, the event loop until Quit, shut-down.
#include "App.h"
#include "ShellHooks.h"
#include "Startup.h"
#include "Window1.h"

int main(int argc, char** argv) {
    Shell().mainWindow = []() -> fw::Window& { return Window1(); };
    return ProgramMain(argc, argv, [] { Window1(); });
}
