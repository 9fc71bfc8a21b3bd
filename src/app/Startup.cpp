#include "Startup.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "App.h"
#include "Framework.h"
#include "MemoryRoom.h"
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

std::string StartRefusal(std::optional<uint64_t> limit) {
    if (!limit || *limit >= kAddressSpaceToStart) return {};
    // Whole MiB, the limit rounded down: never more than there is.
    const std::string have = std::to_string(*limit >> 20) + " MiB";
    const std::string need = std::to_string(kAddressSpaceToStart >> 20) + " MiB";
    return "Ratiocraft cannot start: its address-space limit is " + have + ", and it needs about " + need +
           " to start. Raise the limit (ulimit -v, prlimit --as) to " + need + " or more and start it again.";
}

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
    // Told before the toolkit starts: in too small an address space it
    // hangs for good or crashes before any window shows, with nothing said.
    // (A sanitizer build reserves terabytes of address space for itself
    // before this runs, and under a limit it never gets here.)
    if (const std::string refusal = StartRefusal(addressSpaceLimit()); !refusal.empty()) {
        std::fprintf(stderr, "%s\n", refusal.c_str());
        return EXIT_FAILURE;
    }
    fw::ShareOneHeapAmongThreads();
    fw::Toolkit toolkit(argc, argv, "Ratiocraft");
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
