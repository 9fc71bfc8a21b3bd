/*
 * Connects the main window to hooks that other windows call. Field pasting asks it for room and
 * lets it report a paste that was not read. The shell hooks set and read its output font, and
 * picture copies are checked against it.
 */
#include "MainWindowRegistration.h"

#include <utility>

#include "ClipboardRead.h"
#include "ShellHooks.h"
#include "Window1.h"

void RegisterMainWindow() {
    // A text field's paste (a sheet's, the calculator's) asks the main
    // window, which keeps the memory gauge, for the room its text takes.
    fw::Clipboard::FieldPasting pasting;
    pasting.room = [](const fw::Clipboard::TextCost& cost) { return Window1().roomToReadPastedText(cost); };
    pasting.tell = [](fw::Window* window, const fw::Clipboard::TextRead& read) {
        Window1().tellPastedTextNotRead(window, read);
    };
    fw::Clipboard::SetFieldPasting(std::move(pasting));
    ShellHooks& shell = Shell();
    shell.setMainFont = [](const std::string& font) { Window1().SetOutputFont(font); };
    shell.setMainFontSize = [](int32_t size) { Window1().SetOutputFontSize(size); };
    shell.mainFont = [] { return Window1().OutputFont(); };
    // Maps the shell's copy source onto the main window's own enum. Any source other than the
    // picture and division windows counts as OtherWindow.
    shell.roomToCopyPicture = [](uint64_t bytes, PictureCopiedFrom from) {
        using Source = Window1State::PictureSource;
        return Window1().roomToCopyPicture(bytes, from == PictureCopiedFrom::PictureWindow    ? Source::PictureWindow
                                                  : from == PictureCopiedFrom::DivisionWindow ? Source::DivisionWindow
                                                                                              : Source::OtherWindow);
    };
}
