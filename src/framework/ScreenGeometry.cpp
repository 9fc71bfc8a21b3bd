#include "ScreenGeometry.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "Services.h"
#include "Window.h"

namespace fw {

ScreenArea AvailableScreenArea() {
    ScreenArea area;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        area.left = s->availableGeometry().x();
        area.top = s->availableGeometry().y();
    }
    area.width = Screen::AvailableWidth();
    area.height = Screen::AvailableHeight();
    return area;
}

namespace {

// The window manager's frame around the window (nothing while it has none).
Margins FrameOf(const QWidget& top) {
    const QRect frame = top.frameGeometry();
    const QRect inner = top.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

}  // namespace

Margins OuterMargins(const Window& window) {
    Margins m;
    const QWidget* top = window.Widget();
    if (!top) return m;
    m = FrameOf(*top);
    if (m.left == 0 && m.top == 0 && m.right == 0 && m.bottom == 0) {
        for (Window* other : Window::List()) {
            if (other == &window || !other->Widget() || !other->Widget()->isVisible()) continue;
            const Margins f = FrameOf(*other->Widget());
            m.left = std::max(m.left, f.left);
            m.top = std::max(m.top, f.top);
            m.right = std::max(m.right, f.right);
            m.bottom = std::max(m.bottom, f.bottom);
        }
    }
    // The menu bar stands above the content area.
    if (const QWidget* content = window.Content()) m.top += content->y();
    return m;
}

void MoveFrameTo(Window& window, int x, int y) {
    if (QWidget* top = window.Widget()) top->move(x, y);
}

}  // namespace fw
