// The few pieces of toolkit behaviour the entry sheets need beyond what the
// framework's controls offer.
#pragma once

#include <initializer_list>
#include <string>

namespace fw {
class Control;
class PushButton;
class TextField;
class Window;
}  // namespace fw

// A close from the window manager (the title bar's close button, Alt+F4)
// pushes the sheet's cancel button, so it ends the sheet exactly as
// "cancel" does.
void closeBoxPushes(fw::Window& sheet, fw::PushButton& cancel);

// Tab moves the focus through the controls in this order.
void setTabOrder(std::initializer_list<fw::Control*> chain);

// Whether the Command (Ctrl) key is down for the key being handled: held on
// the keyboard now, or pressed with that key. The key press itself counts
// because a quick Ctrl+D may be let go before the program asks the keyboard.
bool commandKeyDown();

// The digit filter run on a field after a change of its text, with the
// caret kept among the characters that stay.
void applyDigitFilter(fw::TextField& field, const std::string& keyhold);
