// The program started as at launch with the long-division window registered;
// the window is opened the way the user opens it, through the main window.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <QImage>

#include "../app/ShellFixture.h"
#include "LDwindow.h"
#include "LDwindowInput.h"
#include "LongDivisionRegistration.h"
#include "SideWindows.h"

class LongDivisionTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterLongDivision();
        fw::test::Settle();
    }
    void TearDown() override {
        ShellTest::TearDown();
        SideWindows() = SideWindowHooks{};
    }

    class Window1& main() { return Window1(); }
    static class LDwindow* window() { return fw::Window::Find<class LDwindow>(); }
    static class LDwindowInput* sheet() { return fw::Window::Find<class LDwindowInput>(); }

    // The long-division button of the main window.
    class LDwindow& pushDivisionButton() {
        main().BBLongDivision().Push();
        fw::test::Settle();
        if (!window()) throw std::logic_error("no long-division window opened");
        return *window();
    }
    // Enters numerator/denominator in the main window and hands it to the
    // long-division window.
    class LDwindow& divide(int32_t numerator, int32_t denominator) {
        main().fractionInput(numerator, denominator, false);
        return pushDivisionButton();
    }
    // The same for an entry of any kind ("0; 2, 3" for [0; 2, 3]), whose
    // numbers may pass 32 bits.
    class LDwindow& divideEntry(const char* entry, Fraction::InputType kind) {
        Fraction f;
        f.FractionGenerate(entry, kind);
        main().exactFractionInput(f.n, f.d, false);
        return pushDivisionButton();
    }
    // A decimal entry ("0.1234567890.1234567891" for 0.1234567890<1234567891>).
    class LDwindow& divideDecimal(const char* entry) { return divideEntry(entry, Fraction::DecimalEntry); }

    // The click targets shown, by rising index: the template and one per
    // step of the division on the paper (those of longer divisions before
    // are kept hidden).
    static std::vector<fw::Control*> shownClickTargets(const class LDwindow& w) {
        std::vector<fw::Control*> shown;
        for (fw::Control* target : w.ControlArray("RectSelect"))
            if (target->Visible()) shown.push_back(target);
        return shown;
    }

    // A pixel of the paper as drawn (the paper only, without the boxes).
    static QColor paperPixel(const class LDwindow& w, int x, int y) { return w.thepic->Image().pixelColor(x, y); }
    static bool isDark(const QColor& c) { return c.red() < 110 && c.green() < 110 && c.blue() < 110; }
    // Whether anything dark stands in the rectangle of the paper.
    static bool inkIn(const class LDwindow& w, int left, int top, int width, int height) {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                if (isDark(paperPixel(w, x, y))) return true;
        return false;
    }
    // The top band as shown.
    static QImage bandImage(class LDwindow& w) { return fw::test::Grab(w.Band()); }
    // Whether anything dark stands in the rectangle of the band shown.
    static bool inkInBand(class LDwindow& w, int left, int top, int width, int height) {
        const QImage band = bandImage(w);
        for (int y = std::max(0, top); y < std::min(band.height(), top + height); ++y)
            for (int x = std::max(0, left); x < std::min(band.width(), left + width); ++x)
                if (isDark(band.pixelColor(x, y))) return true;
        return false;
    }
    // The cell of column c and row r on the paper.
    static bool inkInCell(const class LDwindow& w, int c, int r) { return inkIn(w, 13 * c + 1, 20 * r + 21, 11, 18); }
};
