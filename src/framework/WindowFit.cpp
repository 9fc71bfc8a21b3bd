/*
 * Fits a window, frame included, into the screen's usable area. ContentRoom subtracts the frame
 * margins from that area, KeepOnScreen moves the frame's corner back inside it, and FitOnScreen
 * shrinks the window to ContentRoom and then moves it.
 */
#include "WindowFit.h"

#include <algorithm>

namespace fw {

ScreenArea ContentRoom(const Window& window) {
    const ScreenArea area = AvailableScreenArea();
    const Margins m = OuterMargins(window);
    // The max with the minimum size can make the room larger than the area, so a window at its
    // minimum may still reach past an edge.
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
    // Example: area left 0 and width 1000, frame at 900 with width 200: 1100 > 1000 gives 800. A
    // frame wider than the area gives a negative value, which the max raises to area.left.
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
