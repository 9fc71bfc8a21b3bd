// Keeping a window, frame included, within the screen's usable area.
#pragma once

#include "Framework.h"

namespace fw {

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
