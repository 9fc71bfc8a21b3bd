// The toolkit side that every kind of control shares: the control's widget
// class derives from this, which passes the focus and pointer events on to
// the control's GotFocus, LostFocus, MouseEnter and MouseExit after the
// widget has handled them itself.
#pragma once

#include <QEnterEvent>
#include <QFocusEvent>

#include "Control.h"

namespace fw::detail {

template <class Widget>
class ControlWidget : public Widget, public Control {
protected:
    ControlWidget() : Control(this) {}

    // Every event of the widget passes here: while it is handled the control
    // counts as in use (see Control::Close).
    bool event(QEvent* e) override {
        UseScope use(*this);
        return Widget::event(e);
    }

    void focusInEvent(QFocusEvent* e) override {
        Widget::focusInEvent(e);
        switch (e->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason: HandleFocusIn(FocusCame::Keyboard); break;
            case Qt::MouseFocusReason: HandleFocusIn(FocusCame::Pointer); break;
            default: HandleFocusIn(FocusCame::Other); break;
        }
    }
    void focusOutEvent(QFocusEvent* e) override {
        Widget::focusOutEvent(e);
        HandleFocusOut();
    }
    void enterEvent(QEnterEvent* e) override {
        Widget::enterEvent(e);
        HandleEnter();
    }
    void leaveEvent(QEvent* e) override {
        Widget::leaveEvent(e);
        HandleLeave();
    }
};

}  // namespace fw::detail
