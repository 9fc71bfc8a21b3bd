// The windows that the application's commands open live in subsystems built
// on top of this one; they make themselves reachable here. A hook that is
// not set does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The windows whose Copy puts a picture on the clipboard.
enum class PictureCopiedFrom { PictureWindow, DivisionWindow, NumberSetsWindow };

struct ShellHooks {
    // The font commands' hold on the main window (made when none is open):
    // its output area and entries list take a font or a size, and the font
    // the output area shows.
    std::function<void(const std::string& font)> setMainFont;
    std::function<void(int32_t size)> setMainFontSize;
    std::function<std::string()> mainFont;
    // The about box.
    std::function<void()> showAbout;
    // The document window, showing text under title.
    std::function<void(const std::string& title, const std::string& text)> showDocument;
    // The number-sets window.
    std::function<void()> showNumberSets;
    // Draws the open continued-fraction picture again in the current fonts,
    // keeping its title.
    std::function<void()> redrawPicture;
    // Whether there is memory for a copy of a picture, which takes `bytes`
    // (its drawing and its PNG, fw::Clipboard::PictureCopyBytes); when there
    // is not, the user is told what can make room, and the copy is not made.
    // Not set: there is.
    std::function<bool(uint64_t bytes, PictureCopiedFrom from)> roomToCopyPicture;
};

ShellHooks& Shell();
