// The windows that the application's commands open live in subsystems built
// on top of this one; they make themselves reachable here. A hook that is
// not set does nothing.
#pragma once

#include <functional>
#include <string>

namespace fw {
class Window;
}

struct ShellHooks {
    // The main window (made when none is open). Needed by the font commands.
    std::function<fw::Window&()> mainWindow;
    // The about box.
    std::function<void()> showAbout;
    // The document window, showing text under title.
    std::function<void(const std::string& title, const std::string& text)> showDocument;
    // The number-sets window.
    std::function<void()> showNumberSets;
    // Draws the open continued-fraction picture again in the current fonts,
    // keeping its title.
    std::function<void()> redrawPicture;
};

ShellHooks& Shell();
