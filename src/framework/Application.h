// The application object: the program's menu bar, its application-level menu
// handlers and events, and the routing of menu commands.
//
// A command (an item chosen, or its shortcut typed) goes to the handler that
// the front window registered under the item's name (letter case ignored);
// when the window has none, or its handler returns false, to the
// application's handler of that name. Items named EditUndo, EditCut,
// EditCopy, EditPaste, EditClear and EditSelectAll that no handler takes act
// on the focused text control. Quit items end the event loop.
//
// Before a menu opens and before a shortcut acts, an enabling pass runs:
// every item with AutoEnable is enabled exactly when a handler for its name
// exists (front window or application), then the application's, the front
// window's and the focused control's menu-enabling events adjust the items.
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
    // Brings every item's enabled state and check mark up to date.
    static void RunEnablingPass();
    // Chooses an item as the user would: the enabling pass, then the command
    // when the item is enabled. Returns whether the command ran.
    static bool DoMenuCommand(MenuItem& item);
    // Sends the command on its way without the enabling pass.
    static void RouteCommand(MenuItem& item);
    // Ends the event loop (the program then shuts down).
    static void Quit();
    static bool QuitRequested();
    static void ResetQuitRequest();
    // Runs the event loop until Quit; returns the exit status.
    static int Run();

private:
    MenuBar* menuBar_ = nullptr;
    std::map<std::string, std::function<bool(int32_t)>> handlers_;
};

}  // namespace fw
