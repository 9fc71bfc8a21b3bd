// Where a window can stand on the screen: the part of the screen windows may
// use, what a window takes around its content area, the width its menu bar
// needs, moving its frame, and keeping a window, frame included, within the
// usable area.
#pragma once

namespace fw {

class Window;

// A rectangle on the screen, in pixels.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The part of the main screen windows may use (without panels and docks).
ScreenArea AvailableScreenArea();

// What a window takes on the screen around its content area: the window
// manager's frame and the menu bar. A window not yet framed by the window
// manager is reckoned with the frame of the program's other shown windows
// (the same window manager frames them all alike).
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
Margins OuterMargins(const Window& window);

// Moves the window so that the top left corner of its frame stands at (x, y)
// on the screen.
void MoveFrameTo(Window& window, int x, int y);

// The width the window needs for its menu bar to show every menu whole,
// none folded behind the bar's extension mark (0 for a window that shows no
// menu bar). The content area is as wide as the window.
int MenuBarWidth(const Window& window);

// The largest content area the window can have on the screen: the usable
// area less its frame and menu bar, but never less than its smallest size.
ScreenArea ContentRoom(const Window& window);

// Moves the window so that its frame lies within the usable area; a window
// that is already within it stays where it is, one that reaches beyond an
// edge is moved only so far (and, larger than the area, to its top left).
void KeepOnScreen(Window& window);

// Makes the window no larger than ContentRoom, then keeps it on the screen.
void FitOnScreen(Window& window);

}  // namespace fw
