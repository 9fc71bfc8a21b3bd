#include "Startup.h"

#include <cstdlib>
#include <memory>

#include <QApplication>

#include "App.h"
#include "Framework.h"
#include "MenuBar1.h"
#include "Resources.h"
#include "ToolkitThreads.h"

namespace {
// The icon installed with the desktop entry, built into the program.
constexpr const char* kProgramIcon = ":/ratiocraft/ratiocraft.svg";

std::unique_ptr<class App>& TheApp() {
    static std::unique_ptr<class App> app;
    return app;
}

// The application object with its menu bar; the bar is complete before the
// object is registered, and building it must not need the object.
void _NewAppInstance() {
    auto& app = TheApp();
    app = std::make_unique<class App>();
    app->SetMenuBar(&MenuBar1());
    fw::Application::Register(app.get());
}
}  // namespace

void StartProgram(const std::function<void()>& makeMainWindow) {
    fw::Application::ResetQuitRequest();
    fw::SetProgramIcon(kProgramIcon);
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
    if (makeMainWindow) makeMainWindow();
    class App* app = TheApp().get();
    fw::DispatchVoid([app] { app->Event_Open(); });
}

void StopProgram() {
    fw::Window::DestroyAll();
    ReleaseResourceTexts();
    fw::Application::Register(nullptr);
    TheApp().reset();
    ReleaseMenuBar1();
}

int ProgramMain(int argc, char** argv, const std::function<void()>& makeMainWindow) {
    fw::ShareOneHeapAmongThreads();
    QApplication toolkit(argc, argv);
    fw::KeepToolkitThreads();
    fw::EndWithTheDisplay();
    fw::ServeSelections();
    QApplication::setApplicationName(QStringLiteral("Ratiocraft"));
    QApplication::setQuitOnLastWindowClosed(false);
    int status = 0;
    try {
        StartProgram(makeMainWindow);
        status = fw::Application::Run();
    } catch (...) {
        // Whatever escaped start-up or the loop is told (as a handler's
        // failure is, also when memory is out); the run still ends in order,
        // and the exit status says that it failed.
        fw::detail::ReportCurrentException();
        status = EXIT_FAILURE;
    }
    StopProgram();
    return status;
}
