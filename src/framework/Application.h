// The application object: the program's menu bar, its application-level menu
// handlers and events, and the routing of menu commands.
//
// A command goes to the handler that its window registered under the item's
// name (letter case ignored); when the window has none, or its handler
// returns false, to the application's handler of that name. Its window is
// the one whose own menu bar it was chosen in, with or without a window
// manager telling which window is in front; a shortcut's is the window it
// was typed in. Items named EditUndo, EditCut, EditCopy, EditPaste, EditClear and
// EditSelectAll that no handler takes act on that window's focused text
// control (a key catcher is none). Quit items end the event loop.
//
// Before a menu opens and before a shortcut acts, an enabling pass runs for
// the command's window: every item with AutoEnable is enabled exactly when a
// handler for its name exists (that window or the application), then the
// application's, the window's and its focused control's menu-enabling
// events adjust the items; last, a submenu that holds an enabled item is
// enabled.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

class MenuBar;
class MenuItem;
class Window;

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application object, or null.
    static Application* Instance();
    // Makes app the application object (null unregisters).
    static void Register(Application* app);

    void SetMenuBar(MenuBar* bar) { menuBar_ = bar; }
    MenuBar* GetMenuBar() const { return menuBar_; }

    void AddMenuHandler(const std::string& name, std::function<bool()> handler);
    // For item arrays: the handler gets the chosen member's index.
    void AddMenuHandler(const std::string& name, std::function<bool(int32_t index)> handler);
    bool HasMenuHandler(std::string_view name) const;
    std::optional<bool> RunMenuHandler(std::string_view name, int32_t index);

    virtual void Event_Open() {}
    virtual void Event_EnableMenuItems() {}

    // ---- services ----------------------------------------------------------
    // In the three below, window is the window whose menu bar the command
    // comes from; null stands for the front window.
    // Brings every item's enabled state and check mark up to date.
    static void RunEnablingPass(Window* window = nullptr);
    // Chooses an item as the user would: the enabling pass, then the command
    // when the item is enabled. Returns whether the command ran.
    static bool DoMenuCommand(MenuItem& item, Window* window = nullptr);
    // Sends the command on its way without the enabling pass.
    static void RouteCommand(MenuItem& item, Window* window = nullptr);
    // Ends the event loop (the program then shuts down).
    static void Quit();
    static bool QuitRequested();
    // A new run: no quit asked for, no error through the toolkit yet.
    static void ResetQuitRequest();
    // Runs the event loop until Quit; returns the exit status. An error in
    // the toolkit's own work, outside every handler of the program (from the
    // event loop or a nested one: a modal window's, a message's), has left
    // the toolkit in a state nobody knows: it is told, with the advice to
    // keep the entries and restart, and the loop goes on so that the
    // entries can be kept; a second one ends the run. After either the
    // status is 1, however the run ends.
    static int Run();

private:
    MenuBar* menuBar_ = nullptr;
    std::map<std::string, std::function<bool(int32_t)>> handlers_;
};

}  // namespace fw
