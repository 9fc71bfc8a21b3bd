/*
 * Builds the about box. Layout fixes the window's look and start size. _CreateControls0 then adds
 * four title lines, two buttons, the credits area and a build label, and the accessors find each
 * control again by the name it was added under. The credits area grows to fit its text before the
 * label and the window's height are placed below it, so those steps must keep their order. OK, a
 * press on the background, Ctrl+W and Escape close the box; Updates opens the application's home
 * address and leaves the box open.
 */
#include "AboutBox.h"

#include <algorithm>

#include "App.h"
#include "TextFunctions.h"

FW_DEFINE_WINDOW_ACCESSOR(aboutRCwindow)

namespace {

// Read-only, centred, bordered, black on white: a line of the box.
void StyleLine(fw::TextField& field, const std::string& text, int left, int top, int width) {
    // Every line is 22 pixels high and takes no tabs; a field that should take tabs must turn them
    // on after this call, as the build label does.
    field.SetBounds(left, top, width, 22);
    field.SetTextFont("System");
    field.SetText(text);
    field.SetReadOnly(true);
    field.SetAlignment(fw::TextAlign::Center);
    field.SetBorder(true);
    field.SetTextColor(fw::Color::Hex(0x000000));
    field.SetBackColor(fw::Color::Hex(0xFFFFFF));
    field.SetLimitText(0);
    field.SetAcceptTabs(false);
}

// Every button is 80 by 20 and none is the cancel button; OK is made the default afterwards.
void StyleButton(fw::PushButton& button, const std::string& caption, int left, int top) {
    button.SetBounds(left, top, 80, 20);
    button.SetTextFont("System");
    button.SetCaption(caption);
    button.SetCancel(false);
}

}  // namespace

namespace {
#if defined(__clang__)
// Clang also defines __GNUC__, so it is tested first; otherwise a Clang build would report GCC.
constexpr const char* kCompiler = "Clang";
#elif defined(__GNUC__)
constexpr const char* kCompiler = "GCC";
#else
constexpr const char* kCompiler = "a C++20 compiler";
#endif
}  // namespace

std::string aboutRCwindow::Credits() {
    // Lines end with Chr(13); the last carriage return and space leave a final line holding one
    // space.
    return std::string("Made in C++20 with Qt 6 Widgets and CMake, compiled by ") + kCompiler + "." + Chr(13) +
           "Exact arithmetic by the GNU Multiple Precision Arithmetic Library, by Torbjörn Granlund and "
           "contributors, and the GNU MPFR Library, by the MPFR team." +
           Chr(13) + "Neither party is responsible for Ratiocraft's reliability." + Chr(13) + " ";
}

void aboutRCwindow::Layout() {
    SetFrame(fw::Frame::Document);
    SetTitle("Ratiocraft");
    SetSize(240, 408);
    SetResizable(false);
    SetLiveResize(false);
    SetBackColor(fw::Color::Hex(0xFFFFFF));
    SetCloseButton(true);
    SetMinimizeButton(false);
    SetMaximizeButton(false);
    SetVisible(true);
}

void aboutRCwindow::CreateControls() { _CreateControls0(); }

void aboutRCwindow::_CreateControls0() {
    StyleLine(AddControl<fw::TextField>("TextField1"), "Ratiocraft", 44, 18, 147);
    StyleLine(AddControl<fw::TextField>("TextField2"), "Version 0.9.2.0.0", 44, 52, 147);
    StyleLine(AddControl<fw::TextField>("TextField3"), "by KTV", 44, 91, 147);
    StyleLine(AddControl<fw::TextField>("TextField4"), "OstrelProductions", 44, 132, 147);

    auto& ok = AddControl<fw::PushButton>("PushButton1");
    StyleButton(ok, "OK", 77, 217);
    ok.SetDefault(true);
    ok.Action = [this](fw::PushButton& b) { PushButton1_Action(b); };

    auto& updates = AddControl<fw::PushButton>("PushButton2");
    StyleButton(updates, "Updates", 77, 174);
    updates.Action = [this](fw::PushButton& b) { PushButton2_Action(b); };

    auto& credits = AddControl<fw::TextArea>("TextArea1");
    credits.SetTextSize(10);
    credits.SetBounds(16, 262, 207, 67);
    credits.SetTextFont("System");
    credits.SetText(Credits());
    credits.SetReadOnly(true);
    credits.SetStyled(true);
    credits.SetAlignment(fw::TextAlign::Center);
    credits.SetBorder(true);
    credits.SetTextColor(fw::Color::Hex(0x000000));
    credits.SetBackColor(fw::Color::Hex(0xFFFFFF));
    credits.SetScrollbarVertical(false);
    credits.SetScrollbarHorizontal(false);
    credits.SetSpellChecking(true);
    credits.SetHideSelection(true);
    credits.SetAcceptTabs(false);
    credits.SetLimitText(0);

    // Every credit line and the disclaimer are in view: the credits grow to
    // their text, and the build label and the box's foot move down with them.
    credits.SetHeight(std::max(credits.Height(), credits.FittingHeight()));
    // The label sits 17 pixels below the credits. If the credits keep their 67 pixels, that is 262
    // + 67 + 17 = 346.
    const int labelTop = credits.Top() + credits.Height() + 17;

    auto& build = AddControl<fw::TextField>("TextField5");
    build.SetTextSize(10);
    StyleLine(build, fw::BuildName() + " build", 34, labelTop, 171);
    build.SetBold(true);
    build.SetAcceptTabs(true);
    // The height is the label's 22 pixels plus a 40-pixel foot; with the label at 346 that is 408,
    // the height Layout starts with.
    SetHeight(labelTop + 22 + 40);
}

// Each name must match the one passed to AddControl in _CreateControls0, or the lookup finds no
// such control.
fw::TextField& aboutRCwindow::TextField1() { return ControlNamed<fw::TextField>("TextField1"); }
fw::TextField& aboutRCwindow::TextField2() { return ControlNamed<fw::TextField>("TextField2"); }
fw::TextField& aboutRCwindow::TextField3() { return ControlNamed<fw::TextField>("TextField3"); }
fw::TextField& aboutRCwindow::TextField4() { return ControlNamed<fw::TextField>("TextField4"); }
fw::PushButton& aboutRCwindow::PushButton1() { return ControlNamed<fw::PushButton>("PushButton1"); }
fw::PushButton& aboutRCwindow::PushButton2() { return ControlNamed<fw::PushButton>("PushButton2"); }
fw::TextArea& aboutRCwindow::TextArea1() { return ControlNamed<fw::TextArea>("TextArea1"); }
fw::TextField& aboutRCwindow::TextField5() { return ControlNamed<fw::TextField>("TextField5"); }

void aboutRCwindow::PushButton1_Action(fw::PushButton&) { Close(); }

// App() throws std::logic_error if the application object has not been made yet.
void aboutRCwindow::PushButton2_Action(fw::PushButton&) {
    // The same address as the documents menu's Internet Home; the box stays open.
    fw::ShowURL(App().InternetHome);
}

bool aboutRCwindow::Event_MouseDown(int, int) {
    Close();
    return false;
}

bool aboutRCwindow::Event_KeyDown(const std::string& key) {
    // Ctrl counts when it came with the key, even if let go before the key is handled.
    if (fw::Keyboard::CommandKeyDown() && (key == "w" || key == "W")) Close();
    if (key == Chr(27)) Close();  // Escape, as a small dialog closes
    return false;
}

// The accessor returns the open box or makes one, so repeated calls reuse one window.
void ShowAboutBox() { aboutRCwindow().Show(); }
