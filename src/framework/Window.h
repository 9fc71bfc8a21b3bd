// The window base class.
//
// A window class derives from fw::Window, gets its design in Layout, makes
// its controls in CreateControls, registers its menu handlers in
// AddMenuHandlers and handles its events by overriding the Event_ methods.
// At most one window of a class is open at a time: the accessor
// Window::Accessor<T>() returns the open window of class T or makes a new
// one (never a closed one). A program declares one accessor function per
// window class, named after the class:
//
//     class Window1 : public fw::Window { public: explicit Window1(fw::WindowInit i) : Window(i) {} ... };
//     FW_WINDOW_ACCESSOR(Window1)          // in the header: class Window1& Window1();
//     FW_DEFINE_WINDOW_ACCESSOR(Window1)   // in one .cpp file
//
// Afterwards Window1() is the window and `class Window1` the type.
//
// Close runs Event_Close once, makes the accessor forget the window at once
// and hides it; the object itself is destroyed later, when no event handler
// is running any more, so a window may close itself from its own handler.
// A window whose Layout, CreateControls or AddMenuHandlers throws is closed
// (without Event_Close) and the accessor passes the exception on.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <QPointer>
#include <QSize>

#include "Color.h"
#include "Control.h"
#include "Graphics.h"

class QWidget;
class QMenuBar;
class QEventLoop;

namespace fw {

class MenuBar;
class PushButton;

namespace detail {
class WindowWidget;
class ContentWidget;
}  // namespace detail

// Only the framework makes windows, so no window exists outside its accessor.
class WindowInit {
    friend class Window;
    WindowInit() = default;
};

enum class Frame { Document, MovableModal, ModalDialog, Floating, PlainBox, Sheet };

class Window {
public:
    explicit Window(WindowInit);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The open window of class T, made (designed, built, opened and, when
    // its design says so, shown) when none is open.
    template <class T>
    static T& Accessor();
    // The open window of class T, or null; never makes one.
    template <class T>
    static T* Find();

    // ---- design (normally set in Layout) ---------------------------------
    void SetFrame(Frame f);
    Frame GetFrame() const { return frame_; }
    void SetCloseButton(bool b);
    bool CloseButton() const { return closeButton_; }
    void SetMinimizeButton(bool b);
    void SetMaximizeButton(bool b);
    void SetResizable(bool b);
    bool Resizable() const { return resizable_; }
    void SetLiveResize(bool) {}
    void SetFullScreen(bool) {}
    // Whether the window shows the program's menu bar (document windows do).
    void SetMenuBarVisible(bool b);
    bool MenuBarVisible() const { return menuBarVisible_; }
    // A sheet or dialog that sets the application's bar answers its
    // shortcuts without showing it.
    void SetMenuBar(MenuBar* bar);
    MenuBar* GetMenuBar() const;
    void SetMinSize(int width, int height);
    void SetMaxSize(int width, int height);
    int MinWidth() const { return minW_; }
    int MinHeight() const { return minH_; }
    int MaxWidth() const { return maxW_; }
    int MaxHeight() const { return maxH_; }
    void SetBackColor(std::optional<Color> c);
    std::optional<Color> BackColor() const { return backColor_; }
    // What the content area shows where nothing is drawn: BackColor, or
    // without one the desktop's window background.
    Color ShownBackColor() const;
    void SetBackdrop(PicturePtr picture);
    PicturePtr Backdrop() const { return backdrop_; }
    // Before the window has opened: whether it shows itself then. Later:
    // shows or hides it.
    void SetVisible(bool b);
    bool Visible() const;

    // ---- state -----------------------------------------------------------
    std::string Title() const;
    void SetTitle(const std::string& title);
    // The content area (below the menu bar) on the screen.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    // A minimised window moved or sized (also by new size limits) comes back
    // from its icon, as Qt brings it back, but without taking the keyboard.
    void SetLeft(int x);
    void SetTop(int y);
    void SetWidth(int w);
    void SetHeight(int h);
    // Within the minimum and maximum size.
    void SetSize(int width, int height);

    // Makes the window visible and brings it to the front: raised, restored
    // when minimised, and the active window, which takes the keyboard.
    void Show();
    // Makes the window visible, restored when minimised and raised above the
    // others, but leaves the active window and the keyboard where they are,
    // all along (a window manager never gets to give it the keyboard, not
    // even for a moment): the window that has the keyboard (with the window
    // its sheet belongs to) stays above it, this one coming right behind.
    void BringIntoView();
    // Shows the window attached to parent, modal to that window only; does
    // not wait.
    void ShowWithin(Window& parent, int32_t = -1);
    // Shows it modally (to the whole program / to parent) and returns when
    // it has closed or been hidden (at once on the offscreen platform, where
    // nobody could close it, unless a modal runner is set).
    void ShowModal();
    void ShowModalWithin(Window& parent);
    void Hide();
    void Close();
    bool IsClosed() const { return closed_; }
    bool IsOpen() const { return opened_ && !closed_; }
    // Redraws the window and its controls now.
    void Refresh(bool eraseBackground = true);
    // Redraws now only that part of the content area (and of the controls
    // in it).
    void RefreshRect(int x, int y, int width, int height);
    Window* ParentWindow() const { return parent_; }
    // The sheet shown within this window (ShowWithin) and still up, the
    // innermost where a sheet has one of its own; null when there is none.
    Window* OpenSheet() const;

    // ---- controls ----------------------------------------------------------
    // Makes a control (of class C, which may be a program's subclass of a
    // control kind) in the content area and registers it under name;
    // index -1 for a single control, 0, 1, ... for members of an array.
    template <class C, class... Args>
    C& AddControl(const std::string& name, int32_t index = -1, Args&&... args);
    // The same inside another control (a canvas).
    template <class C, class... Args>
    C& AddControlIn(Control& container, const std::string& name, int32_t index = -1, Args&&... args);
    Control* FindControl(std::string_view name, int32_t index = -1) const;
    // The control of that name (and index) as C; throws std::out_of_range
    // when there is none.
    template <class C>
    C& ControlNamed(std::string_view name, int32_t index = -1) const;
    // The members of a control array, by rising index.
    std::vector<Control*> ControlArray(std::string_view name) const;
    // One more than the highest index of the array (1 when only member 0 is there).
    int32_t NextIndex(std::string_view name) const;
    std::vector<Control*> Controls() const;
    Control* FocusedControl() const;
    PushButton* DefaultButton() const;
    PushButton* CancelButton() const;
    // Tab moves the focus through these controls in this order (Shift+Tab
    // back); controls left out keep their place after the chain.
    void SetTabOrder(std::initializer_list<Control*> chain);
    // A close request from the window manager (the close box, Alt+F4) pushes
    // this button instead of closing the window, so the window ends exactly
    // as the button ends it (a sheet's "cancel"). Null: the window closes.
    void SetCloseBoxPushes(PushButton* button);
    // A close request from the window manager ends the program, as the Quit
    // command does (the window that stays for the whole run).
    void SetCloseBoxQuits(bool b) { closeBoxQuits_ = b; }

    // ---- menus -------------------------------------------------------------
    // Binds a handler to the menu items of that name (letter case ignored).
    void AddMenuHandler(const std::string& name, std::function<bool()> handler);
    void AddMenuHandler(const std::string& name, std::function<bool(int32_t index)> handler);
    bool HasMenuHandler(std::string_view name) const;
    // Runs the handler bound to name; nullopt when there is none.
    std::optional<bool> RunMenuHandler(std::string_view name, int32_t index);

    // ---- construction steps and events -------------------------------------
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void AddMenuHandlers() {}
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_Resized() {}
    virtual bool Event_KeyDown(const std::string& key);
    // A press on the window that no control took; x, y in the content area.
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_EnableMenuItems() {}
    virtual void Event_Paint(Graphics& g);

    QWidget* Widget() const;
    QWidget* Content() const;

    // ---- the program's windows ---------------------------------------------
    // Open windows, front to back.
    static std::vector<Window*> List();
    static Window* Front();
    // Destroys every window without close events (program end, tests).
    static void DestroyAll();
    // Destroys the windows and controls closed meanwhile, when no handler
    // runs; one with an event of its own (or of a control in it) still in
    // progress stays until that event has ended. The only way closed
    // objects go while the program runs: the event loop calls it after the
    // outermost handler that closed something has ended.
    static void CollectClosed();
    // Replaces the nested event loop of ShowModal/ShowModalWithin: the
    // runner gets the window just shown and returns when it is done with it
    // (tests answer dialogs this way); an exception that leaves it is told as
    // one that left the loop (detail::RunNestedLoop). Returns the previous runner.
    using ModalRunner = std::function<void(Window&)>;
    static ModalRunner SetModalRunner(ModalRunner runner);

private:
    friend class detail::WindowWidget;
    friend class detail::ContentWidget;
    friend class Control;
    friend void detail::ReportFailure(const detail::Failure& failure, Window* paintOf) noexcept;

    static Window* FindInstance(std::type_index type);
    static void Construct(std::unique_ptr<Window> w, std::type_index type);
    void RegisterControl(Control& c, QWidget* parent, const std::string& name, int32_t index);
    void UnregisterControl(Control& c);
    void ApplyDesign();
    void ApplySizeLimits();
    void RefuseFocusWhileIconic();
    void LayoutChildren();
    int MenuBarHeight() const;
    void ContentResized(int oldW, int oldH, int newW, int newH);
    void BecameActive();
    void ActivateNext();
    void RunModal();
    PushButton* CloseBoxButton() const;

    QPointer<detail::WindowWidget> widget_;
    detail::ContentWidget* content_;
    QSize lastContent_;
    QMenuBar* menuBar_ = nullptr;
    MenuBar* explicitBar_ = nullptr;
    PushButton* closeBoxButton_ = nullptr;  // looked for among controls_ before use
    bool closeBoxQuits_ = false;
    bool openingFocus_ = false;  // shown, and no control has had the focus since
    std::type_index type_;
    Frame frame_ = Frame::Document;
    bool closeButton_ = true;
    bool minimizeButton_ = true;
    bool maximizeButton_ = true;
    bool resizable_ = true;
    bool menuBarVisible_ = true;
    bool visibleAtOpen_ = true;
    int minW_ = 64;
    int minH_ = 64;
    int maxW_ = 32000;
    int maxH_ = 32000;
    std::optional<Color> backColor_;
    PicturePtr backdrop_;
    bool opened_ = false;
    bool closed_ = false;
    bool unbuilt_ = false;  // its building failed: it closes without a close event
    bool mouseDownTaken_ = false;
    bool paintFailureTold_ = false;  // while the window shows
    Window* parent_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;
    std::vector<Control*> controls_;
    std::map<std::string, std::function<bool(int32_t)>> menuHandlers_;  // keyed by lower-case name
};

// ---- templates --------------------------------------------------------------

template <class T>
T& Window::Accessor() {
    static_assert(std::is_base_of_v<Window, T>, "a window class derives from fw::Window");
    if (Window* w = FindInstance(typeid(T))) return static_cast<T&>(*w);
    auto made = std::make_unique<T>(WindowInit{});
    T& ref = *made;
    Construct(std::move(made), typeid(T));
    return ref;
}

template <class T>
T* Window::Find() {
    return static_cast<T*>(FindInstance(typeid(T)));
}

template <class C, class... Args>
C& Window::AddControl(const std::string& name, int32_t index, Args&&... args) {
    static_assert(std::is_base_of_v<Control, C>, "a control derives from a control kind");
    C* c = new C(std::forward<Args>(args)...);
    RegisterControl(*c, Content(), name, index);
    return *c;
}

template <class C, class... Args>
C& Window::AddControlIn(Control& container, const std::string& name, int32_t index, Args&&... args) {
    C* c = new C(std::forward<Args>(args)...);
    RegisterControl(*c, container.ContainerWidget(), name, index);
    return *c;
}

template <class C>
C& Window::ControlNamed(std::string_view name, int32_t index) const {
    Control* c = FindControl(name, index);
    auto* typed = dynamic_cast<C*>(c);
    if (!typed)
        throw std::out_of_range("the window has no control " + std::string(name) +
                                (index >= 0 ? "(" + std::to_string(index) + ")" : std::string()));
    return *typed;
}

}  // namespace fw

// Declares the accessor of a window class, named after the class.
#define FW_WINDOW_ACCESSOR(Class) class Class& Class();
#define FW_DEFINE_WINDOW_ACCESSOR(Class) \
    class Class& Class() { return ::fw::Window::Accessor<class Class>(); }
