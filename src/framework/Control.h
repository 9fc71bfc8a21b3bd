// What every control of a window has: a name (and an index when it belongs
// to a control array), its place, visibility, focus, help tag, the edges it
// follows when its container is resized, and the events shared by all kinds.
//
// Controls are made by Window::AddControl and live until their window goes
// or until Close. Event handlers are plain function objects; an unset
// handler means the event has no handler. Events only reach handlers while
// the window is open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Color.h"
#include "Dispatch.h"

class QWidget;
class QMouseEvent;
class QKeyEvent;

namespace fw {

class Window;

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    // The member's index in its control array; -1 for a single control.
    int32_t Index() const { return index_; }
    void SetIndex(int32_t i) { index_ = i; }
    fw::Window* Window() const { return window_; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int x);
    void SetTop(int y);
    void SetWidth(int w);
    void SetHeight(int h);
    void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void SetVisible(bool b);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool b);
    const std::string& HelpTag() const { return helpTag_; }
    void SetHelpTag(const std::string& text);
    // Whether the control can take the keyboard focus (by Tab or click).
    void SetAcceptFocus(bool b);
    bool AcceptFocus() const;
    void SetFocus();
    bool HasFocus() const;
    // Redraws now (not at the next turn of the event loop).
    void Refresh(bool eraseBackground = true);
    void Invalidate();

    // Edges the control keeps its distance to when its container resizes;
    // both edges of a direction stretch it.
    bool LockLeft = true;
    bool LockTop = true;
    bool LockRight = false;
    bool LockBottom = false;

    // Removes the control from its window. Its memory is given back once no
    // handler runs any more (the outermost handler has ended) and no event
    // of the control or of a control inside it is in progress, so whatever
    // closed it may go on using it until then.
    void Close();
    bool IsClosed() const { return closed_; }
    // Whether one of the control's events (a handler, or the toolkit's
    // handling of an event of its widget) is in progress.
    bool InUse() const { return inUse_ > 0; }

    QWidget* Widget() const { return widget_; }
    // Where controls placed inside this one go.
    virtual QWidget* ContainerWidget() { return widget_; }

    // ---- events shared by the kinds of control ---------------------------
    std::function<void(Control&)> Open;  // once, when the window opens
    std::function<void(Control&)> GotFocus;
    std::function<void(Control&)> LostFocus;
    std::function<void(Control&)> MouseEnter;
    std::function<void(Control&)> MouseExit;
    // Menu enabling while this control has the focus.
    std::function<void(Control&)> EnableMenuItems;

protected:
    explicit Control(QWidget* widget);

    // Marks the control as in use while it lives: a closed control (or one
    // of a closed window) is not freed under its own event, but once its
    // last use has ended.
    class UseScope {
    public:
        explicit UseScope(Control& c) : c_(c) { ++c_.inUse_; }
        ~UseScope() {
            if (--c_.inUse_ == 0 && !c_.Live()) detail::RequestCollection();
        }
        UseScope(const UseScope&) = delete;
        UseScope& operator=(const UseScope&) = delete;

    private:
        Control& c_;
    };

    // Runs a handler if the window is open; the result is fallback otherwise.
    bool Live() const;
    template <class F>
    void Fire(F&& f) {
        UseScope use(*this);
        if (Live()) DispatchVoid(std::forward<F>(f));
    }
    template <class F>
    bool FireBool(F&& f) {
        UseScope use(*this);
        return Live() ? Dispatch(false, std::forward<F>(f)) : false;
    }

    // How a control came by the focus: from the keyboard (Tab, Shift+Tab, a
    // shortcut), from a press of the pointer, or otherwise (the program, the
    // window becoming active).
    enum class FocusCame { Keyboard, Pointer, Other };
    // A control entered from the keyboard, or as its window opened (the first
    // focus after the window was shown): a text field selects its text then,
    // so that typing replaces it, as in a desktop dialog.
    virtual void EnteredByKeyboard(bool opening) { (void)opening; }

    // For the toolkit overrides of each kind of control (see ControlWidget).
    void HandleFocusIn(FocusCame came = FocusCame::Other);
    void HandleFocusOut();
    void HandleEnter();
    void HandleLeave();

private:
    friend class Window;
    void Attach(fw::Window& window, QWidget* parent, std::string name, int32_t index);

    QWidget* widget_;
    fw::Window* window_ = nullptr;
    std::string name_;
    int32_t index_ = -1;
    bool visible_ = true;
    bool enabled_ = true;
    bool closed_ = false;
    int inUse_ = 0;
    std::string helpTag_;
};

}  // namespace fw
