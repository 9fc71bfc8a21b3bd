/*
 * Runs the fraction calculator sheet. The six fields form one control array whose shared change
 * handler keeps ef and efKind current; the operator buttons, reached by a click or by an operator
 * key in a field or the window, check those arrays, compute through add or multiply, and write the
 * result into fields 4 and 5. Every write made by the sheet goes through write, which sets
 * writing_ so the change handler skips the keystroke filter. The carry button moves the result
 * into the first fraction, and OK passes it to the main window as a magnitude with a sign flag.
 */
#include "ArithmeticWindow.h"

#include <utility>

#include "CalculatorServices.h"
#include "DigitFilter.h"
#include "EntryMade.h"
#include "TextFunctions.h"
#include "Window1.h"

FW_DEFINE_WINDOW_ACCESSOR(ArithmeticWindow)

namespace {
// Shown when any operand field is 0 or empty.
constexpr const char* kNoZeroes = "No Zeroes!";
// Operands and results are 32-bit numbers in the fields and in the entry
// the main window takes; anything else is refused, never cut to fit.
constexpr const char* kTooLarge = "Too large!";
constexpr const char* kIntegersOnly = "Integers only!";

// The operator keys, in the order of the buttons.
constexpr const char* kKeys[] = {"+", "-", "*", "/", "<"};
// What the operator label shows after each operation.
constexpr const char* kSigns[] = {"+", "-", "X", "\u00f7"};
}  // namespace

ArithmeticWindow::ArithmeticWindow(fw::WindowInit init) : fw::Window(init) {}

// ---- construction -------------------------------------------------------------

void ArithmeticWindow::Layout() {
    SetFrame(fw::Frame::Sheet);
    SetTitle("Untitled");
    SetResizable(false);
    SetSize(390, 147);
}

void ArithmeticWindow::CreateControls() { _CreateControls0(); }

// Each repeated control kind is built by a small lambda that returns the added control, so the
// references can be kept for the tab order below.
void ArithmeticWindow::_CreateControls0() {
    // Every field is an EditField1 with its index, and all six share the same handlers, which tell
    // them apart by Index().
    auto field = [this](int32_t index, int left, int top) -> fw::TextField& {
        auto& f = AddControl<class EditField1>("EditField1", index, index);
        f.SetBounds(left, top, 94, 22);
        f.SetTextFont("System");
        f.SetAlignment(fw::TextAlign::Center);
        f.SetLimitText(0);
        f.SetBorder(true);
        f.SetTextColor(fw::Color::Black());
        f.SetBackColor(fw::Color::White());
        f.SetPassword(false);
        f.SetAcceptTabs(false);
        f.KeyDown = [this](fw::TextField& tf, const std::string& key) { return EditField1_KeyDown(tf, key); };
        f.TextChange = [this](fw::TextField& tf) { EditField1_TextChange(tf); };
        // GotFocus gets the field itself rather than the plain control it receives, so the handler
        // can read its index.
        f.GotFocus = [this, &f](fw::Control&) { EditField1_GotFocus(f); };
        f.KeyUp = [this](fw::TextField& tf, const std::string& key) { EditField1_KeyUp(tf, key); };
        return f;
    };
    auto label = [this](const char* name, int left, int top, int width, const char* text, double size) -> fw::Label& {
        auto& l = AddControl<fw::Label>(name);
        // A size of 0 keeps the default text size.
        if (size > 0) l.SetTextSize(size);
        l.SetBounds(left, top, width, 20);
        l.SetText(text);
        l.SetTextFont("System");
        l.SetBold(true);
        l.SetAlignment(fw::TextAlign::Left);
        l.SetTextColor(fw::Color::Black());
        l.SetMultiline(false);
        l.SetSelectable(false);
        return l;
    };
    auto bar = [this](const char* name, int x1, int x2) {
        auto& l = AddControl<fw::Line>(name);
        // Every bar lies at height 45, between a fraction's numerator and denominator fields.
        l.SetPoints(x1, 45, x2, 45);
        l.SetBorderWidth(1);
        l.SetLineColor(fw::Color::Black());
    };
    // Buttons 0 to 3 are the operations, in kKeys order, and 4 is the carry; all route to the same
    // Action and GotFocus handlers.
    auto operatorButton = [this](int32_t index, int left, const char* caption) -> fw::PushButton& {
        auto& b = AddControl<class PushButton1>("PushButton1", index, index);
        b.SetBounds(left, 81, 37, 20);
        b.SetCaption(caption);
        b.SetTextFont("System");
        b.Action = [this](fw::PushButton& pb) { PushButton1_Action(pb); };
        b.GotFocus = [this, &b](fw::Control&) { PushButton1_GotFocus(b); };
        return b;
    };

    fw::TextField& f0 = field(0, 18, 17);
    fw::TextField& f1 = field(1, 18, 51);
    fw::TextField& f2 = field(2, 155, 17);
    fw::TextField& f3 = field(3, 155, 51);
    label("StaticText1", 256, 37, 14, "=", 16);
    bar("Line1", 18, 110);
    bar("Line2", 155, 247);
    fw::PushButton& add = operatorButton(0, 63, "+");
    fw::PushButton& subtract = operatorButton(1, 112, "-");
    fw::PushButton& multiply = operatorButton(2, 161, "*");
    fw::PushButton& divide = operatorButton(3, 210, "/");
    label("StaticText2", 127, 37, 14, "?", 16);
    fw::PushButton& carryButton = operatorButton(4, 311, "<");
    fw::TextField& f4 = field(4, 276, 19);  // two pixels below the operand numerators, as designed
    fw::TextField& f5 = field(5, 276, 51);

    auto& ok = AddControl<fw::PushButton>("PBOK");
    ok.SetBounds(268, 113, 80, 20);
    ok.SetCaption("OK");
    ok.SetTextFont("System");
    ok.SetDefault(true);
    ok.Action = [this](fw::PushButton&) { PBOK_Action(); };

    auto& cancel = AddControl<fw::PushButton>("PBCANCEL");
    cancel.SetBounds(167, 113, 80, 20);
    cancel.SetCaption("cancel");
    cancel.SetTextFont("System");
    cancel.SetCancel(true);
    cancel.Action = [this](fw::PushButton&) { PBCANCEL_Action(); };
    cancel.GotFocus = [this](fw::Control&) { PBCANCEL_GotFocus(); };

    // The warning starts hidden and disabled; warn shows it and a successful operation hides it
    // again.
    fw::Label& warning = label("StaticText3", 31, 113, 100, kNoZeroes, 0);
    warning.SetTextColor(fw::Color::Hex(0xFF0000));
    warning.SetVisible(false);
    warning.SetEnabled(false);

    bar("Line3", 277, 369);

    // The result fields 4 and 5 are in the tab order, though focusing them sends focus back to
    // field 0.
    SetTabOrder({&f0, &f1, &f2, &f3, &add, &subtract, &multiply, &divide, &carryButton, &f4, &f5, &ok, &cancel});
    SetCloseBoxPushes(&cancel);
}

// ---- controls -----------------------------------------------------------------

fw::TextField& ArithmeticWindow::EditField1(int32_t index) { return ControlNamed<fw::TextField>("EditField1", index); }
fw::Label& ArithmeticWindow::StaticText1() { return ControlNamed<fw::Label>("StaticText1"); }
fw::Line& ArithmeticWindow::Line1() { return ControlNamed<fw::Line>("Line1"); }
fw::Line& ArithmeticWindow::Line2() { return ControlNamed<fw::Line>("Line2"); }
fw::PushButton& ArithmeticWindow::PushButton1(int32_t index) {
    return ControlNamed<fw::PushButton>("PushButton1", index);
}
fw::Label& ArithmeticWindow::StaticText2() { return ControlNamed<fw::Label>("StaticText2"); }
fw::PushButton& ArithmeticWindow::PBOK() { return ControlNamed<fw::PushButton>("PBOK"); }
fw::PushButton& ArithmeticWindow::PBCANCEL() { return ControlNamed<fw::PushButton>("PBCANCEL"); }
fw::Label& ArithmeticWindow::StaticText3() { return ControlNamed<fw::Label>("StaticText3"); }
fw::Line& ArithmeticWindow::Line3() { return ControlNamed<fw::Line>("Line3"); }

// ---- events ---------------------------------------------------------------------

bool ArithmeticWindow::EditField1_KeyDown(fw::TextField&, const std::string& key) {
    for (const char* k : kKeys) {
        if (key == k) {
            Calculate(key);
            // An operator is no part of an operand: kept out of the field, it
            // cannot replace the digits selected there, and the caret and
            // selection stay where the user left them. Nor is it the field's
            // last key, so a negative operand pasted next keeps its minus.
            return true;
        }
    }
    // Other keys that reach the field are remembered, for the digit filter that TextChange applies
    // with keyhold.
    if (fw::KeyReachesField(key)) keyhold = key;
    return false;
}

// Runs after every change of a field's text, including the writes the sheet makes itself.
void ArithmeticWindow::EditField1_TextChange(fw::TextField& field) {
    // What the user brings in is filtered; what the sheet writes stays as written.
    if (!writing_) applyDigitFilter(field, keyhold);
    const int32_t i = field.Index();
    // Only the six calculator fields have slots in ef and efKind.
    if (i < 0 || i > 5) return;
    const FieldNumber number = readFieldNumber(field.Text(), true);
    // Anything but a usable number is stored as 0 in ef; efKind keeps the kind so operation can
    // choose its warning.
    ef[static_cast<size_t>(i)] = number.kind == FieldNumber::Number ? number.value : 0;
    efKind[static_cast<size_t>(i)] = number.kind;
}

// Fields 4 and 5 cannot keep focus, so the user never types into the result.
void ArithmeticWindow::EditField1_GotFocus(fw::TextField& field) {
    // The result is written by the operations only.
    if (field.Index() >= 4) EditField1(0).SetFocus();
}

void ArithmeticWindow::EditField1_KeyUp(fw::TextField&, const std::string&) {}

// Index 4 is the carry; 0 to 3 select the operation.
void ArithmeticWindow::PushButton1_Action(fw::PushButton& button) {
    if (button.Index() == 4)
        carry();
    else
        operation(button.Index());
}

// A clicked operator button hands focus back to the first field.
void ArithmeticWindow::PushButton1_GotFocus(fw::PushButton&) { EditField1(0).SetFocus(); }

void ArithmeticWindow::PBOK_Action() {
    // Nothing happens until an operation has filled both result fields with numbers; after a carry
    // they are empty and so 0.
    if (ef[4] == 0 || ef[5] == 0 || efKind[4] != FieldNumber::Number || efKind[5] != FieldNumber::Number) return;
    // Every number in a field has a magnitude that fits, so the sign can go
    // to the flag without overflow.
    int32_t numerator = ef[4];
    const bool negative = numerator < 0;
    if (negative) numerator = -numerator;
    // The denominator passes as written; operation writes one only when it is positive.
    Window1().fractionInput(numerator, ef[5], negative);
    entryMade();
    Close();
}

void ArithmeticWindow::PBCANCEL_Action() { Close(); }

void ArithmeticWindow::PBCANCEL_GotFocus() { EditField1(0).SetFocus(); }

// An operator key pressed at window level pushes its button; false is returned for every key.
bool ArithmeticWindow::Event_KeyDown(const std::string& key) {
    for (int32_t i = 0; i < 5; ++i) {
        if (key == kKeys[i]) PushButton1(i).Push();
    }
    return false;
}

// Reached from a field's KeyDown, so an operator typed in a field acts like a click on its button.
void ArithmeticWindow::Calculate(const std::string& key) {
    for (int32_t i = 0; i < 5; ++i) {
        if (key == kKeys[i]) PushButton1(i).Push();
    }
}

// ---- operations -----------------------------------------------------------------

void ArithmeticWindow::operation(int32_t index) {
    // The checks run in this order and the first failing one gives the only warning: fields "1.5"
    // and "0" show "Integers only!", not "No Zeroes!".
    for (size_t i = 0; i < 4; ++i) {
        if (efKind[i] == FieldNumber::NotWhole) return warn(kIntegersOnly);
    }
    for (size_t i = 0; i < 4; ++i) {
        if (efKind[i] == FieldNumber::TooLarge) return warn(kTooLarge);
    }
    for (size_t i = 0; i < 4; ++i) {
        // An empty or unusable field is 0 in ef, so this also catches empty operands.
        if (ef[i] == 0) return warn(kNoZeroes);
    }
    // The four operands a/b and c/d are held in 64 bits for the sign changes and for add and
    // multiply.
    int64_t a = ef[0], b = ef[1], c = ef[2], d = ef[3];
    // Example: 1/2 - 1/3 reaches add as a=1, b=2, c=-1, d=3.
    if (index == 1) c = -c;              // subtraction adds the negated second fraction
    // Example: 1/2 ÷ 3/4 reaches multiply as 1/2 * 4/3.
    if (index == 3) std::swap(c, d);     // division multiplies by it turned over
    // A minus sign that reached a denominator (pasted, or a negative second
    // numerator turned over) belongs to the numerator.
    if (b < 0) {
        a = -a;
        b = -b;
    }
    if (d < 0) {
        c = -c;
        d = -d;
    }
    // Indexes 0 and 1 go to add and 2 and 3 to multiply; the result text is split at "/" into
    // numerator and denominator.
    const std::string result = index <= 1 ? add(a, b, c, d) : multiply(a, b, c, d);
    const std::string numerator = NthField(result, "/", 1);
    const std::string denominator = NthField(result, "/", 2);
    const FieldNumber n = readFieldNumber(numerator, true);
    const FieldNumber q = readFieldNumber(denominator, true);
    // The result is refused as too large unless both parts read as numbers and the denominator is
    // positive; no field changes then.
    if (n.kind != FieldNumber::Number || q.kind != FieldNumber::Number || q.value <= 0) return warn(kTooLarge);

    // A successful operation clears any earlier warning before showing the sign and the result.
    fw::Label& warning = StaticText3();
    warning.SetVisible(false);
    warning.SetEnabled(false);
    warning.Refresh(true);
    StaticText2().SetText(kSigns[index]);
    write(4, numerator);
    write(5, denominator);
    StaticText2().Refresh(true);
}

void ArithmeticWindow::carry() {
    // A nonzero ef entry is always a usable number, so both result fields hold numbers here.
    if (ef[4] == 0 || ef[5] == 0) return;
    // The result texts are copied as shown; the second fraction and the result are then cleared
    // and focus goes to the second numerator.
    write(0, EditField1(4).Text());
    write(1, EditField1(5).Text());
    for (int32_t i = 2; i <= 5; ++i) write(i, "");
    EditField1(2).SetFocus();
    StaticText2().SetText("?");
    StaticText2().Refresh(true);
}

void ArithmeticWindow::warn(const std::string& text) {
    fw::Label& warning = StaticText3();
    warning.SetText(text);
    warning.SetVisible(true);
    warning.SetEnabled(true);
    warning.Refresh(true);
}

// Written through write, so the digit filter does not see the text.
void ArithmeticWindow::prefill(int32_t numerator, int32_t denominator) {
    write(0, Str(numerator));
    write(1, Str(denominator));
}

void ArithmeticWindow::write(int32_t index, const std::string& text) {
    // The previous flag is restored rather than cleared, so a write made during another write
    // leaves the outer one still marked.
    const bool before = writing_;
    writing_ = true;
    EditField1(index).SetText(text);
    writing_ = before;
}
