#include "WCFinput.h"

#include "DigitFilter.h"
#include "EntryMade.h"
#include "EntryRules.h"
#include "Window1.h"

FW_DEFINE_WINDOW_ACCESSOR(WCFinput)

namespace {
// Why "enter" refused a term, as the fraction sheet says it.
constexpr const char* kTooLarge = "Largest is 2147483647";
constexpr const char* kWholeNumbersOnly = "Whole Numbers Only";

bool isCommandD(const std::string& key) { return (key == "d" || key == "D") && fw::Keyboard::CommandKeyDown(); }
}  // namespace

WCFinput::WCFinput(fw::WindowInit init) : fw::Window(init) {}

// ---- construction -------------------------------------------------------------

void WCFinput::Layout() {
    // No menu bar of its own: the application's bar would take Ctrl+D for
    // its decimal command before the sheet saw it. Without one, every key
    // typed in the sheet reaches the sheet, and Ctrl+D works its "OK".
    SetFrame(fw::Frame::Sheet);
    SetTitle("input");
    SetResizable(false);
    SetMinSize(64, 64);
    // The whole sheet: the guide line reaches down to 105.
    SetMaxSize(460, 117);
    SetSize(460, 117);
}

void WCFinput::CreateControls() { _CreateControls0(); }

void WCFinput::_CreateControls0() {
    auto& term = AddControl<fw::TextField>("EditField2");
    term.SetTextSize(12);
    term.SetBounds(329, 14, 41, 22);
    term.SetTextFont("System");
    term.SetBorder(true);
    term.SetReadOnly(false);
    term.SetLimitText(0);
    term.SetAlignment(fw::TextAlign::Left);
    term.KeyDown = [this](fw::TextField& f, const std::string& key) { return EditField2_KeyDown(f, key); };
    term.TextChange = [this](fw::TextField& f) { EditField2_TextChange(f); };

    auto& collected = AddControl<fw::TextField>("EditField3");
    collected.SetTextSize(12);
    collected.SetBounds(10, 14, 280, 22);
    collected.SetTextFont("System");
    collected.SetBorder(true);
    collected.SetReadOnly(true);

    auto& arrows = AddControl<fw::Label>("StaticText1");
    arrows.SetTextSize(12);
    // Between the two fields, wide enough for its three arrows.
    arrows.SetBounds(292, 15, 35, 20);
    arrows.SetText("<<<");
    arrows.SetTextFont("System");
    arrows.SetAlignment(fw::TextAlign::Center);

    auto button = [this](const char* name, int left, int width, const char* caption) -> fw::PushButton& {
        auto& b = AddControl<fw::PushButton>(name);
        b.SetTextSize(12);
        b.SetBounds(left, 47, width, 20);
        b.SetCaption(caption);
        b.SetTextFont("System");
        return b;
    };
    fw::PushButton& enter = button("PushButton1", 315, 69, "enter");
    enter.SetDefault(true);
    enter.Action = [this](fw::PushButton&) { PushButton1_Action(); };
    enter.GotFocus = [this](fw::Control&) { PushButton1_GotFocus(); };
    fw::PushButton& ok = button("PushButton2", 115, 88, "OK");
    ok.Action = [this](fw::PushButton&) { PushButton2_Action(); };
    ok.GotFocus = [this](fw::Control&) { PushButton2_GotFocus(); };
    fw::PushButton& cancel = button("PushButton3", 215, 88, "cancel");
    cancel.SetCancel(true);
    cancel.Action = [this](fw::PushButton&) { PushButton3_Action(); };
    cancel.GotFocus = [this](fw::Control&) { PushButton3_GotFocus(); };

    auto& guide = AddControl<fw::Label>("StaticText2");
    guide.SetTextSize(10);
    guide.SetBounds(7, 90, 446, 15);
    guide.SetTextFont("System");
    guide.SetTextColor(fw::Color(0, 0, 255));
    guide.SetMultiline(false);

    // The shortcut of "OK", centred under it.
    auto& shortcut = AddControl<fw::Label>("Label1");
    shortcut.SetBounds(129, 69, 60, 20);
    shortcut.SetText("Ctrl+D");
    shortcut.SetTextFont("System");
    shortcut.SetAlignment(fw::TextAlign::Center);

    // Why "enter" left a term standing, under "enter" (hidden until then).
    auto& warning = AddControl<fw::Label>("STwarning");
    warning.SetBounds(200, 69, 184, 20);
    warning.SetText(kTooLarge);
    warning.SetTextFont("System");
    warning.SetAlignment(fw::TextAlign::Right);
    warning.SetBold(true);
    warning.SetTextColor(fw::Color::Hex(0xFF0000));
    warning.SetMultiline(false);
    warning.SetVisible(false);

    SetTabOrder({&term, &ok, &cancel, &enter, &collected});
    SetCloseBoxPushes(&cancel);
}

// ---- controls -----------------------------------------------------------------

fw::TextField& WCFinput::EditField2() { return ControlNamed<fw::TextField>("EditField2"); }
fw::TextField& WCFinput::EditField3() { return ControlNamed<fw::TextField>("EditField3"); }
fw::Label& WCFinput::StaticText1() { return ControlNamed<fw::Label>("StaticText1"); }
fw::PushButton& WCFinput::PushButton1() { return ControlNamed<fw::PushButton>("PushButton1"); }
fw::PushButton& WCFinput::PushButton2() { return ControlNamed<fw::PushButton>("PushButton2"); }
fw::PushButton& WCFinput::PushButton3() { return ControlNamed<fw::PushButton>("PushButton3"); }
fw::Label& WCFinput::StaticText2() { return ControlNamed<fw::Label>("StaticText2"); }
fw::Label& WCFinput::Label1() { return ControlNamed<fw::Label>("Label1"); }
fw::Label& WCFinput::STwarning() { return ControlNamed<fw::Label>("STwarning"); }

// ---- events ---------------------------------------------------------------------

bool WCFinput::EditField2_KeyDown(fw::TextField&, const std::string& key) {
    if (isCommandD(key)) {
        // The key is used up here: it reaches neither the field (where Ctrl+D
        // deletes) nor the window, which would push "OK" a second time. OK may
        // have closed the sheet; nothing of it is touched after the push.
        PushButton2().Push();
        return true;
    }
    if (fw::KeyReachesField(key)) keyhold = key;
    return false;
}

void WCFinput::EditField2_TextChange(fw::TextField& field) { applyDigitFilter(field, keyhold); }

void WCFinput::PushButton1_Action() {
    fw::TextField& term = EditField2();
    const std::string text = term.Text();
    // A term must be a whole number the main window can take; anything else
    // (a pasted sign, point or separator, or more than 32 bits) is left
    // standing in the field to be mended, and the warning says why.
    const FieldNumber number = readFieldNumber(text, false);
    fw::Label& warning = STwarning();
    if (number.kind != FieldNumber::Number) {
        warning.SetText(number.kind == FieldNumber::TooLarge ? kTooLarge : kWholeNumbersOnly);
        warning.SetVisible(true);
        warning.Refresh(true);
        return;
    }
    warning.SetVisible(false);
    const bool nonZero = number.value != 0;
    const int32_t n = cfinputcount;
    fw::TextField& collected = EditField3();
    if (n == 1 && nonZero) collected.SetText(collected.Text() + "; ");
    if (n >= 2 && nonZero) collected.SetText(collected.Text() + ", ");
    if (nonZero || n == 0) {
        ++cfinputcount;
        collected.SetText(collected.Text() + text);
        term.SetText("");
        term.SetFocus();
    }
}

void WCFinput::PushButton1_GotFocus() { EditField2().SetFocus(); }

void WCFinput::PushButton2_Action() {
    const std::string collected = EditField3().Text();
    if (collected.find(';') == std::string::npos) return;  // no second term yet
    class Window1& main = Window1();
    main.SetTitle("Ratiocraft Output");
    // The main window closes this sheet before it computes.
    main.continiuedFractionInput(collected);
    entryMade();
}

void WCFinput::PushButton2_GotFocus() { EditField2().SetFocus(); }

void WCFinput::PushButton3_Action() {
    Window1().SetTitle("Ratiocraft Output");
    Close();
}

void WCFinput::PushButton3_GotFocus() { EditField2().SetFocus(); }

void WCFinput::Event_Activate() {
    fw::Label& guide = StaticText2();
    guide.SetText(Window1().cf_original);
    guide.Refresh(true);
}

bool WCFinput::Event_KeyDown(const std::string& key) {
    if (!isCommandD(key)) return false;
    PushButton2().Push();
    return true;  // once: the key goes no further
}
