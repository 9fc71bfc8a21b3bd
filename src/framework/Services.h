// Desktop services the windows use: messages, the web browser, the keyboard
// state, the screen, the installed fonts, the clipboard and where the
// program's files lie. Each service that would block, leave the program or
// depend on the machine can be replaced (tests do so; see testing/).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class Window;
class Picture;
using PicturePtr = std::shared_ptr<Picture>;

// ---- messages -------------------------------------------------------------

// A message with the note icon, the message, the explanation under it (may
// be empty) and one "OK" button (see MessageDialog.h). While it is up nothing
// else in the program can be used; the call returns when the user has
// dismissed it. window is where it is shown (may be null). On the offscreen
// platform, with no handler set, the message is only written to the log.
void ShowMessage(Window* window, const std::string& message, const std::string& explanation);

using MessageHandler = std::function<void(Window* window, const std::string& message, const std::string& explanation)>;
// Replaces the message box (an empty handler restores it); returns the old
// one. An exception that leaves the handler is told as one that left the
// message's loop (detail::RunNestedLoop).
MessageHandler SetMessageHandler(MessageHandler handler);

// ---- web browser ----------------------------------------------------------

// Opens the address in the default web browser; gives no feedback.
void ShowURL(const std::string& url);
using UrlOpener = std::function<void(const std::string& url)>;
UrlOpener SetUrlOpener(UrlOpener opener);

// ---- the program's icon -----------------------------------------------------

// Every window of the program shows the picture of this SVG file (a path or
// a ":/" resource) as its icon, drawn at the sizes window managers ask for.
// False, and the icon unchanged, when the file cannot be read as SVG.
bool SetProgramIcon(const std::string& svgFile);

// ---- keyboard -------------------------------------------------------------

namespace Keyboard {
// The live state of the keys (the Command key of the designs is Ctrl here).
bool AsyncCommandKey();
bool AsyncShiftKey();
bool AsyncOptionKey();
// Whether the Command key is down for the key being handled: held on the
// keyboard now, or pressed together with that key. The key press counts
// because a quick Ctrl+D may be let go before the program asks the keyboard.
bool CommandKeyDown();
// Tests fix the state; nullopt goes back to the real keyboard.
void SetCommandKeyOverride(std::optional<bool> held);
void SetShiftKeyOverride(std::optional<bool> held);
}  // namespace Keyboard

// ---- screen ---------------------------------------------------------------

namespace Screen {
// Width and height of the main screen less the space the desktop keeps.
int AvailableWidth();
int AvailableHeight();
void SetAvailableSizeOverride(std::optional<std::pair<int, int>> size);
}  // namespace Screen

// ---- fonts ----------------------------------------------------------------

namespace Fonts {
// The installed font families, in the desktop's order. Read afresh each
// time, so the list can change while the program runs.
std::vector<std::string> List();
int Count();
// The name of font i, or nullopt when i does not name a font (any more).
std::optional<std::string> Name(int i);
void SetFontListOverride(std::optional<std::vector<std::string>> fonts);
}  // namespace Fonts

// ---- clipboard ------------------------------------------------------------

namespace Clipboard {
// The program's lines end with a carriage return (or CR-LF); on the
// clipboard each ends with a line feed, as other programs expect. Text is
// read back exactly as the clipboard holds it.
void SetText(const std::string& text);
bool TextAvailable();
// The empty text when the clipboard holds none, or it cannot be read. It
// asks for no room: a paste, which must, reads with ReadText
// (ClipboardRead.h).
std::string Text();
// The picture, as PNG; nothing changes where it cannot be encoded (no
// memory for it, above all: see PictureCopyBytes).
void SetPicture(const Picture& picture);
// The bytes SetPicture takes for the picture at its peak, beyond the
// picture itself: a look before the copy.
uint64_t PictureCopyBytes(const Picture& picture);
// The same with the picture, of width x height, still to be drawn (filled,
// so opaque) for the copy.
uint64_t PictureCopyBytes(int width, int height);
bool PictureAvailable();
PicturePtr GetPicture();  // null when the clipboard holds none
}  // namespace Clipboard

// ---- this build -------------------------------------------------------------

// The toolkit and the processor architecture the running program was built
// for, such as "Qt 6.4.2 x86_64".
std::string BuildName();

// ---- files ------------------------------------------------------------------

// The running program's file. Tests may pretend it lies elsewhere.
std::filesystem::path ExecutableFile();
void SetExecutableFileOverride(std::optional<std::filesystem::path> path);
// The folder "Resources" beside the program's folder (build tree:
// <build>/Resources next to <build>/bin), or, in an installed tree,
// <prefix>/share/ratiocraft/Resources. nullopt when neither exists.
std::optional<std::filesystem::path> ResourcesFolder();

// ---- letter case ------------------------------------------------------------

namespace Text {
// The text with every letter in one case, in any script, so that two texts
// that differ only in letter case ("É" and "é") fold to the same text.
std::string CaseFolded(const std::string& text);
}  // namespace Text

}  // namespace fw
