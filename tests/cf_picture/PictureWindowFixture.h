// The program started as at launch with the entry sheets and the picture
// window registered; values are entered through the main window's entry
// methods and the picture is opened by its "CF Pic" button.
#pragma once

#include <stdexcept>
#include <string>

#include <QImage>

#include "../app/ShellFixture.h"
#include "EntrySheets.h"
#include "EntrySheetsRegistration.h"
#include "PictureWindowRegistration.h"
#include "SideWindows.h"
#include "Wpicture.h"

class PictureWindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterEntrySheets();
        RegisterPictureWindow();
        fw::test::Settle();
    }
    void TearDown() override {
        ShellTest::TearDown();
        EntrySheets() = EntrySheetHooks{};
        SideWindows() = SideWindowHooks{};
    }

    class Window1& main() { return Window1(); }
    bool pictureOpen() { return fw::Window::Find<class Wpicture>() != nullptr; }
    class Wpicture& picture() {
        class Wpicture* w = fw::Window::Find<class Wpicture>();
        if (!w) throw std::logic_error("the picture window is not open");
        return *w;
    }

    // Entries as the sheets hand them over.
    void fraction(int32_t n, int32_t d, bool negative = false) { main().fractionInput(n, d, negative); }
    void continuedFraction(const std::string& text) { main().continiuedFractionInput(text); }
    void decimal(const std::string& fixed, const std::string& repeating) { main().decimalInput("0", fixed, repeating); }

    // "CF Pic".
    void showPicture() {
        main().PushButton5().Push();
        fw::test::Settle();
    }
    // A menu command as the user chooses it (the enabling pass first).
    bool choose(fw::MenuItem* item) {
        if (!item) throw std::logic_error("no such menu item");
        return fw::Application::DoMenuCommand(*item);
    }
    void unfold() { choose(MenuCFunfold()); }
    void collapse() { choose(MenuCFcollapse()); }

    // The state of a menu item after the enabling pass.
    bool enabled(fw::MenuItem* item) {
        fw::Application::RunEnablingPass();
        return item->Enabled();
    }
    bool checked(fw::MenuItem* item) {
        fw::Application::RunEnablingPass();
        return item->Checked();
    }

    static QImage Region(const fw::Picture& p, int x, int y, int w, int h) { return p.Image().copy(x, y, w, h); }
};
