#include "MainWindowRegistration.h"

#include "ShellHooks.h"
#include "Window1.h"

void RegisterMainWindow() {
    ShellHooks& shell = Shell();
    shell.setMainFont = [](const std::string& font) { Window1().SetOutputFont(font); };
    shell.setMainFontSize = [](int32_t size) { Window1().SetOutputFontSize(size); };
    shell.mainFont = [] { return Window1().OutputFont(); };
    shell.roomToCopyPicture = [](uint64_t bytes, PictureCopiedFrom from) {
        using Source = Window1State::PictureSource;
        return Window1().roomToCopyPicture(bytes, from == PictureCopiedFrom::PictureWindow    ? Source::PictureWindow
                                                  : from == PictureCopiedFrom::DivisionWindow ? Source::DivisionWindow
                                                                                              : Source::OtherWindow);
    };
}
