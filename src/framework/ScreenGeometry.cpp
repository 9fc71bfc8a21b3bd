#include "ScreenGeometry.h"

#include <algorithm>

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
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

int MenuBarWidth(const Window& window) {
    const QWidget* top = window.Widget();
    const QMenuBar* bar = top ? top->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!bar || bar->isHidden()) return 0;
    // The bar lays its menus out in a row from its left edge whatever its
    // width, and folds those that reach past its right edge. It needs the
    // row's right end and, past it, the margin it leaves on the left, inside
    // its panel's border.
    int left = -1;
    int right = 0;
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator()) continue;
        const QRect r = bar->actionGeometry(action);
        if (r.isEmpty()) continue;
        left = left < 0 ? r.left() : std::min(left, r.left());
        right = std::max(right, r.right() + 1);
    }
    if (left < 0) return 0;
    const int border = bar->style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar);
    return right + left + 2 * border;
}

void MoveFrameTo(Window& window, int x, int y) {
    if (QWidget* top = window.Widget()) top->move(x, y);
}

ScreenArea ContentRoom(const Window& window) {
    const ScreenArea area = AvailableScreenArea();
    const Margins m = OuterMargins(window);
    return {area.left + m.left, area.top + m.top, std::max(window.MinWidth(), area.width - m.left - m.right),
            std::max(window.MinHeight(), area.height - m.top - m.bottom)};
}

void KeepOnScreen(Window& window) {
    const ScreenArea area = AvailableScreenArea();
    const Margins m = OuterMargins(window);
    // The frame's corner; only a window that would reach beyond the screen
    // is moved, and only so far.
    const int left = window.Left() - m.left;
    const int top = window.Top() - m.top;
    const int width = m.left + window.Width() + m.right;
    const int height = m.top + window.Height() + m.bottom;
    const int right = area.left + area.width;
    const int bottom = area.top + area.height;
    const int newLeft = std::max(area.left, left + width > right ? right - width : left);
    const int newTop = std::max(area.top, top + height > bottom ? bottom - height : top);
    if (newLeft != left || newTop != top) MoveFrameTo(window, newLeft, newTop);
}

void FitOnScreen(Window& window) {
    const ScreenArea room = ContentRoom(window);
    if (window.Width() > room.width || window.Height() > room.height)
        window.SetSize(std::min(window.Width(), room.width), std::min(window.Height(), room.height));
    KeepOnScreen(window);
}

}  // namespace fw
