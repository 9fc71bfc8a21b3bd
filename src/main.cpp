// The program: every subsystem makes its windows reachable through the
// hooks of the subsystems below it, then the run starts with the main window.
#include "AboutBox.h"
#include "DocumentWindow.h"
#include "EntrySheetsRegistration.h"
#include "LongDivisionRegistration.h"
#include "MainWindowRegistration.h"
#include "NumberSetsRegistration.h"
#include "PictureWindowRegistration.h"
#include "ShellHooks.h"
#include "Startup.h"
#include "Window1.h"

int main(int argc, char** argv) {
    Shell().showAbout = ShowAboutBox;
    Shell().showDocument = ShowDocumentWindow;
    RegisterMainWindow();
    RegisterEntrySheets();
    RegisterPictureWindow();
    RegisterLongDivision();
    RegisterNumberSets();
    return ProgramMain(argc, argv, [] { Window1(); });
}
