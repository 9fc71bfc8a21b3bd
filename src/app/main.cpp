// The program: start-up, the event loop until Quit, shut-down.
#include "AboutBox.h"
#include "App.h"
#include "DocumentWindow.h"
#include "EntrySheetsRegistration.h"
#include "ShellHooks.h"
#include "Startup.h"
#include "Window1.h"

int main(int argc, char** argv) {
    // The windows that the application's commands open make themselves
    // reachable here (the about box, the document window, the number-sets
    // window, the picture window's redraw), as their subsystems arrive.
    Shell().mainWindow = []() -> fw::Window& { return Window1(); };
    Shell().showAbout = ShowAboutBox;
    Shell().showDocument = ShowDocumentWindow;
    RegisterEntrySheets();
    return ProgramMain(argc, argv, [] { Window1(); });
}
