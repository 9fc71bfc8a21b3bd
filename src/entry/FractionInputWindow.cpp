/*
 * Builds the fraction sheet's controls and runs their events. Both fields are filtered keystroke
 * by keystroke through keyhold, and the sign label toggles on a click. OK reads both fields
 * exactly before handing them to the main window's fractionInput; a refusal shows one of three
 * messages in the red warning and keeps the sheet open. Cancel and the close box retitle the main
 * window and close the sheet, and prefill sets the sign and both fields from numbers.
 */
#include "FractionInputWindow.h"

#include "DigitFilter.h"
#include "EntryMade.h"
#include "EntryRules.h"
#include "MenuBar1.h"
#include "TextFunctions.h"
#include "Window1.h"

FW_DEFINE_WINDOW_ACCESSOR(FractionInputWindow)

namespace {
// Why OK refused; the first is the designed warning, the others tell a
// number the main window could not be handed unchanged.
constexpr const char* kNoDivisionByZero = "No Division by Zero";
constexpr const char* kWholeNumbersOnly = "Whole Numbers Only";
// The magnitude here is kLargestFieldNumber, the bound that readFieldNumber applies.
constexpr const char* kTooLarge = "Largest is 2147483647";
}  // namespace

FractionInputWindow::FractionInputWindow(fw::WindowInit init) : fw::Window(init) {}

// ---- construction -------------------------------------------------------------

void FractionInputWindow::Layout() {
    // The application's bar, so its shortcuts are answered (and the ones of
    // the main window's commands refused) while the sheet is in front.
    SetMenuBar(&MenuBar1());
    SetFrame(fw::Frame::Sheet);
    // showWithin sets the parent's title on the sheet before showing it.
    SetTitle("Untitled");
    SetResizable(false);
    SetSize(372, 97);
    SetBackColor(std::nullopt);
}

void FractionInputWindow::CreateControls() { _CreateControls0(); }

void FractionInputWindow::_CreateControls0() {
    for (int32_t i = 0; i <= 1; ++i) {
        auto& field = AddControl<class EFfraction>("EFfraction", i, i);
        field.SetTextSize(12);
        if (i == 0)
            field.SetBounds(34, 12, 113, 22);
        else
            field.SetBounds(35, 55, 113, 22);  // one point right of the numerator, as designed
        field.SetTextFont("System");
        field.SetBold(true);
        field.SetAlignment(fw::TextAlign::Center);
        // Ten digits can hold 9999999999, which is beyond a 32-bit number, so OK still has to
        // check for TooLarge.
        field.SetLimitText(10);
        field.SetBorder(true);
        field.SetTextColor(fw::Color::Black());
        field.SetBackColor(fw::Color::White());
        field.SetPassword(false);
        field.SetAcceptTabs(false);
        field.TextChange = [this](fw::TextField& f) { EFfraction_TextChange(f); };
        // The key handler only records the key; the filter runs on the TextChange that follows.
        field.KeyDown = [this](fw::TextField& f, const std::string& key) { return EFfraction_KeyDown(f, key); };
    }

    auto& bar = AddControl<fw::Line>("Line1");
    bar.SetPoints(30, 44, 150, 44);
    bar.SetBorderWidth(1);
    bar.SetLineColor(fw::Color::Black());

    auto& ok = AddControl<fw::PushButton>("PushButton1");
    ok.SetBounds(254, 25, 92, 20);
    ok.SetCaption("OK");
    ok.SetTextFont("System");
    ok.SetDefault(true);
    ok.Action = [this](fw::PushButton&) { PushButton1_Action(); };
    // Focus given to OK goes back to the numerator, so Tab from the denominator lands there.
    ok.GotFocus = [this](fw::Control&) { PushButton1_GotFocus(); };

    auto& warning = AddControl<fw::Label>("STwarning");
    warning.SetBounds(162, 57, 168, 20);
    warning.SetText(kNoDivisionByZero);
    warning.SetTextFont("System");
    warning.SetAlignment(fw::TextAlign::Left);
    warning.SetBold(true);
    warning.SetTextColor(fw::Color::Hex(0xFF0000));
    warning.SetMultiline(false);
    warning.SetSelectable(false);
    warning.SetTransparent(false);
    // Hidden and disabled until OK refuses; its text is then replaced by whichever refusal
    // applies.
    warning.SetVisible(false);
    warning.SetEnabled(false);

    auto& cancel = AddControl<fw::PushButton>("PushButton2");
    cancel.SetBounds(176, 24, 60, 20);
    cancel.SetCaption("cancel");
    cancel.SetTextFont("System");
    cancel.SetCancel(true);
    cancel.Action = [this](fw::PushButton&) { PushButton2_Action(); };
    cancel.GotFocus = [this](fw::Control&) { PushButton2_GotFocus(); };

    auto& sign = AddControl<fw::Label>("StaticText1");
    sign.SetBounds(5, 14, 25, 20);
    sign.SetText("+");
    sign.SetTextFont("System");
    sign.SetAlignment(fw::TextAlign::Center);
    sign.SetTextColor(fw::Color::Black());
    sign.SetMultiline(false);
    sign.SetSelectable(false);
    sign.SetTransparent(false);
    sign.MouseDown = [this](fw::Label&, int x, int y) { return StaticText1_MouseDown(x, y); };

    SetTabOrder({&EFfraction(0), &EFfraction(1), &ok, &cancel});
    // The close box pushes cancel, so it retitles the main window just as cancel does.
    SetCloseBoxPushes(&cancel);
}

// ---- controls -----------------------------------------------------------------

fw::TextField& FractionInputWindow::EFfraction(int32_t index) {
    return ControlNamed<fw::TextField>("EFfraction", index);
}
fw::Line& FractionInputWindow::Line1() { return ControlNamed<fw::Line>("Line1"); }
fw::PushButton& FractionInputWindow::PushButton1() { return ControlNamed<fw::PushButton>("PushButton1"); }
fw::Label& FractionInputWindow::STwarning() { return ControlNamed<fw::Label>("STwarning"); }
fw::PushButton& FractionInputWindow::PushButton2() { return ControlNamed<fw::PushButton>("PushButton2"); }
fw::Label& FractionInputWindow::StaticText1() { return ControlNamed<fw::Label>("StaticText1"); }

// ---- control events -------------------------------------------------------------

void FractionInputWindow::EFfraction_TextChange(fw::TextField& field) { applyDigitFilter(field, keyhold); }

bool FractionInputWindow::EFfraction_KeyDown(fw::TextField&, const std::string& key) {
    // Keys that do not reach the field are not stored; returning false lets every key go on to the
    // field.
    if (fw::KeyReachesField(key)) keyhold = key;
    return false;
}

void FractionInputWindow::PushButton1_Action() {
    // The fields are read exactly: a paste can bring in "0.5" or "-3", and
    // ten digits can exceed what the main window takes; none of these may
    // reach it as some other number.
    const FieldNumber numerator = readFieldNumber(EFfraction(0).Text(), false);
    const FieldNumber denominator = readFieldNumber(EFfraction(1).Text(), false);
    const char* refusal = nullptr;
    // A zero denominator is checked first, and an empty denominator reads as Number 0, so "" gives
    // "No Division by Zero". NotWhole then wins over TooLarge: numerator "-3" (no sign allowed)
    // with denominator "9999999999" shows "Whole Numbers Only".
    if (denominator.kind == FieldNumber::Number && denominator.value == 0)
        refusal = kNoDivisionByZero;
    else if (numerator.kind == FieldNumber::NotWhole || denominator.kind == FieldNumber::NotWhole)
        refusal = kWholeNumbersOnly;
    else if (numerator.kind == FieldNumber::TooLarge || denominator.kind == FieldNumber::TooLarge)
        refusal = kTooLarge;
    fw::Label& warning = STwarning();
    // A refusal leaves the sheet open and the main window untouched.
    if (refusal) {
        warning.SetText(refusal);
        warning.SetVisible(true);
        warning.SetEnabled(true);
        return;
    }
    warning.SetVisible(false);
    warning.SetEnabled(false);
    warning.Refresh(true);
    // Both readings are Number here, so their values are the fields' own numbers.
    class Window1& main = Window1();
    main.SetTitle("Ratiocraft Output");
    // The sign comes from the label, because readFieldNumber reads both fields without one.
    const bool negative = StaticText1().Text() == "-";
    // The main window closes this sheet before it computes.
    main.fractionInput(numerator.value, denominator.value, negative);
    entryMade();
}

// Focus given to OK is sent to the numerator.
void FractionInputWindow::PushButton1_GotFocus() { EFfraction(0).SetFocus(); }

void FractionInputWindow::PushButton2_Action() {
    // The main window's title is reset before the sheet closes.
    Window1().SetTitle("Ratiocraft Output");
    Close();
}

// Cancel likewise hands its focus to the numerator.
void FractionInputWindow::PushButton2_GotFocus() { EFfraction(0).SetFocus(); }

bool FractionInputWindow::StaticText1_MouseDown(int32_t, int32_t) {
    fw::Label& sign = StaticText1();
    // Any text other than "+" becomes "+", so the label holds only these two.
    sign.SetText(sign.Text() == "+" ? "-" : "+");
    sign.Refresh(true);
    return false;
}

void FractionInputWindow::prefill(int32_t numerator, int32_t denominator, bool negative) {
    // The sign goes to the label, and the magnitudes go to the fields as decimal text.
    StaticText1().SetText(negative ? "-" : "+");
    EFfraction(0).SetText(Str(numerator));
    EFfraction(1).SetText(Str(denominator));
}
