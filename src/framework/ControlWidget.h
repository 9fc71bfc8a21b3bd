// The toolkit side that every kind of control shares: the control's widget
// class derives from this, which passes the focus and pointer events on to
// the control's GotFocus, LostFocus, MouseEnter and MouseExit after the
// widget has handled them itself. Each event override of a control runs its
// whole body in Dispatch (see Dispatch.h).
#pragma once

#include <type_traits>

#include <QAbstractScrollArea>
#include <QEnterEvent>
#include <QFocusEvent>

#include "Control.h"

namespace fw::detail {

// Every event the toolkit handles for the control counts as a use of it while
// it is handled (see Control::Close). A scroll area (a list, a text area)
// takes the events of its viewport, the clicks and the painting of what it
// shows, past its own event(): they count the same.
template <class Widget, bool scrollArea = std::is_base_of_v<QAbstractScrollArea, Widget>>
class UseCountingWidget : public Widget, public Control {
protected:
    UseCountingWidget() : Control(this) {}

    bool event(QEvent* e) override {
        UseScope use(*this);
        return Widget::event(e);
    }
};

template <class Widget>
class UseCountingWidget<Widget, true> : public UseCountingWidget<Widget, false> {
protected:
    bool viewportEvent(QEvent* e) override {
        Control::UseScope use(*this);
        return Widget::viewportEvent(e);
    }
};

template <class Widget>
class ControlWidget : public UseCountingWidget<Widget> {
protected:
    void focusInEvent(QFocusEvent* e) override {
        DispatchVoid([&] {
            Widget::focusInEvent(e);
            switch (e->reason()) {
                case Qt::TabFocusReason:
                case Qt::BacktabFocusReason:
                case Qt::ShortcutFocusReason: this->HandleFocusIn(Control::FocusCame::Keyboard); break;
                case Qt::MouseFocusReason: this->HandleFocusIn(Control::FocusCame::Pointer); break;
                default: this->HandleFocusIn(Control::FocusCame::Other); break;
            }
        });
    }
    void focusOutEvent(QFocusEvent* e) override {
        DispatchVoid([&] {
            Widget::focusOutEvent(e);
            this->HandleFocusOut();
        });
    }
    void enterEvent(QEnterEvent* e) override {
        DispatchVoid([&] {
            Widget::enterEvent(e);
            this->HandleEnter();
        });
    }
    void leaveEvent(QEvent* e) override {
        DispatchVoid([&] {
            Widget::leaveEvent(e);
            this->HandleLeave();
        });
    }
};

}  // namespace fw::detail
