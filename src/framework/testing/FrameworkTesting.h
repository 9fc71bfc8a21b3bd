// Helpers for tests of windows built on the framework. Nothing here waits on
// time or blocks: messages and modal windows are answered by recorders, keys
// and clicks are delivered at once.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <Qt>

#include <gtest/gtest.h>

class QMenu;

#include "Framework.h"

namespace fw::test {

// The application object of the toolkit for tests (offscreen), made once.
void EnsureApplication();
// How many exceptions have come out of the toolkit's delivery of an event
// (QCoreApplication::notify) in this process, where the program must catch
// every one of its own. Counted by the application object EnsureApplication
// makes.
int ExceptionsThroughToolkit();
// Delivers what the window system and posted calls have queued (no waiting)
// and destroys the windows and controls closed meanwhile.
void Settle();

struct Message {
    Window* window;
    std::string message;
    std::string explanation;
};

// Takes the place of the message box while it lives.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    const std::vector<Message>& Messages() const { return messages_; }
    size_t Count() const { return messages_.size(); }
    void Clear() { messages_.clear(); }
    // Runs for each message while it is "up" (to check what else happens then).
    std::function<void(const Message&)> OnMessage;

private:
    std::vector<Message> messages_;
    MessageHandler previous_;
};

// Takes the place of the web browser while it lives.
class UrlRecorder {
public:
    UrlRecorder();
    ~UrlRecorder();
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;
    const std::vector<std::string>& Urls() const { return urls_; }

private:
    std::vector<std::string> urls_;
    UrlOpener previous_;
};

// Answers every ShowModal/ShowModalWithin while it lives: answer gets the
// window just shown (and typically pushes its buttons or closes it); the
// modal call returns when answer returns.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(Window&)> answer = {});
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;
    int Count() const { return count_; }
    const std::vector<Window*>& Shown() const { return shown_; }

private:
    std::function<void(Window&)> answer_;
    int count_ = 0;
    std::vector<Window*> shown_;
    Window::ModalRunner previous_;
};

// Holds the Command (Ctrl) key down, as Keyboard::AsyncCommandKey sees it.
class ScopedCommandKey {
public:
    explicit ScopedCommandKey(bool held = true) { Keyboard::SetCommandKeyOverride(held); }
    ~ScopedCommandKey() { Keyboard::SetCommandKeyOverride(std::nullopt); }
};

class ScopedScreenSize {
public:
    ScopedScreenSize(int width, int height) { Screen::SetAvailableSizeOverride(std::make_pair(width, height)); }
    ~ScopedScreenSize() { Screen::SetAvailableSizeOverride(std::nullopt); }
};

class ScopedFontList {
public:
    explicit ScopedFontList(std::vector<std::string> fonts) { Fonts::SetFontListOverride(std::move(fonts)); }
    ~ScopedFontList() { Fonts::SetFontListOverride(std::nullopt); }
};

// Makes the program believe its file lies at path (for the resources folder).
class ScopedExecutable {
public:
    explicit ScopedExecutable(const std::filesystem::path& path) { SetExecutableFileOverride(path); }
    ~ScopedExecutable() { SetExecutableFileOverride(std::nullopt); }
};

// Types text into a control, one key press per character: KeyDown sees each
// key first, then the text changes (TextChange).
void Type(Control& control, const std::string& text);
// One key press (and release) on a control: key is a Qt::Key, text what the
// key types (empty for editing keys).
void PressKey(Control& control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const std::string& text = {});
// A key press on the window: to its focused control if it has one, else to
// the window itself. Menu shortcuts are looked up first, as for real keys.
void PressKey(Window& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const std::string& text = {});
// Types a menu shortcut ("Cmd+Q", "Cmd+Option+c", "1") in the window.
void PressShortcut(Window& window, const std::string& shortcut);
// Opens one of the bar's menus (menu: an item of the bar itself) in the
// window's own menu bar, as a click on its title there does; returns it.
QMenu* OpenMenu(Window& window, MenuItem& menu);
// Chooses an item of a menu open in a window's bar by the keyboard: an item
// of a submenu through that submenu, opened from the menu.
void ChooseInMenu(QMenu& open, MenuItem& item);
// A click (press and release) at x, y of the control; its centre by default.
void Click(Control& control, int x = -1, int y = -1);
// A press and release at x, y of the window's content area, delivered to
// whatever lies there.
void ClickWindow(Window& window, int x, int y);
// The pointer entering and leaving a control.
void Enter(Control& control);
void Leave(Control& control);
// What the window or control looks like now.
QImage Grab(Window& window);
QImage Grab(Control& control);

// Whether the window's menu bar shows every menu whole: each within the
// bar, none folded behind the extension mark (nor the mark shown).
::testing::AssertionResult EveryMenuShown(Window& window);
// Whether window is in view (shown, not minimised) while front is the front
// window and has the keyboard.
::testing::AssertionResult InViewBehind(Window& window, Window& front);
// Whether every pixel of the image is white.
bool AllWhite(const QImage& image);
// Whether the whole text of the area shows at once, laid out at the area's
// present width and font: the bottom of its last line lies within the
// visible part, so nobody has to scroll to read it.
bool TextFitsWithoutScrolling(TextArea& area);

}  // namespace fw::test
