// Keys as the windows see them: the typed key as a text, and menu shortcuts
// written as "Cmd+Q", "Cmd+Option+c" or a key alone ("1", standing for Cmd+1).
// Cmd is the Ctrl key here and Option the Shift key.
#pragma once

#include <optional>
#include <string>

#include <QKeyCombination>

class QKeyEvent;

namespace fw {

// The key of a key press as a text: the typed character; Ctrl or Shift with
// a letter gives the letter (small, or capital with Shift); editing keys give
// their control characters (Backspace Chr(8), Delete Chr(127), Return
// Chr(13), Enter Chr(3), Tab Chr(9), Escape Chr(27), arrows left/right/up/
// down Chr(28) to Chr(31), Home Chr(1), End Chr(4), Page Up Chr(11), Page
// Down Chr(12)). Modifier keys alone give the empty text.
std::string KeyText(const QKeyEvent& event);

// Whether a key pressed in a one-line text field goes into it, to be typed
// or to edit: every key but Return and Enter, which the field passes on to
// its window (the default button). key: as KeyText gives it.
bool KeyReachesField(const std::string& key);

// The key combination of a shortcut text, or nullopt when it is empty or
// not understood.
std::optional<QKeyCombination> ParseShortcut(const std::string& text);
// How the menu shows the shortcut ("Ctrl+Shift+C").
std::string ShortcutDisplayText(QKeyCombination combination);
// Whether a key press is that combination (Ctrl, Shift, Alt and Meta must
// match; the keypad flag is ignored).
bool Matches(const QKeyEvent& event, QKeyCombination combination);

}  // namespace fw
