/*
 * Runs the entry sheet for a long division: two seven-character fields, a warning label kept
 * hidden until needed, close and OK buttons, and a painted division sign between the fields. Each
 * field's KeyDown stores the key it gets, and the TextChange that follows passes that key to the
 * keystroke filter, which rewrites the text and sets the caret. OK checks both texts and either
 * shows the refusal in the warning or hands the texts to the long-division window. Any edit, and
 * any activation of the sheet, hides the warning again.
 */
#include "LDwindowInput.h"

#include "DivisionSheetRules.h"
#include "LDwindow.h"
#include "MenuBar1.h"

FW_DEFINE_WINDOW_ACCESSOR(LDwindowInput)

LDwindowInput::LDwindowInput(fw::WindowInit init) : fw::Window(init) {}

// ---- construction -----------------------------------------------------------------

void LDwindowInput::Layout() {
    // The application's bar, so its shortcuts are answered while the sheet is in front.
    SetMenuBar(&MenuBar1());
    SetFrame(fw::Frame::Sheet);
    SetTitle("Long Division Input");
    SetSize(344, 111);
    SetResizable(false);
    // The window manager's close box works "close".
    SetMinimizeButton(false);
    SetMaximizeButton(false);
    SetBackColor(std::nullopt);
}

void LDwindowInput::CreateControls() { _CreateControls0(); }

void LDwindowInput::_CreateControls0() {
    auto button = [this](const char* name, int left, const char* caption) -> fw::PushButton& {
        auto& b = AddControl<fw::PushButton>(name);
        b.SetBounds(left, 71, 80, 20);
        b.SetCaption(caption);
        b.SetTextFont("System");
        return b;
    };
    fw::PushButton& close = button("PushButton1", 71, "close");
    close.SetCancel(true);
    close.Action = [this](fw::PushButton&) { PushButton1_Action(); };
    close.GotFocus = [this](fw::Control&) { PushButton1_GotFocus(); };
    fw::PushButton& ok = button("PushButton2", 189, "OK");
    ok.SetDefault(true);
    ok.Action = [this](fw::PushButton&) { PushButton2_Action(); };
    ok.GotFocus = [this](fw::Control&) { PushButton2_GotFocus(); };

    auto field = [this](const char* name, int left, int width, const char* help, fw::TextAlign align) -> fw::TextField& {
        auto& f = AddControl<fw::TextField>(name);
        f.SetBounds(left, 20, width, 22);
        f.SetHelpTag(help);
        // Seven characters per field; the filter below only rewrites what is already within this
        // limit.
        f.SetLimitText(7);
        f.SetAlignment(align);
        f.SetTextFont("System");
        f.SetTextColor(fw::Color::Black());
        f.SetBackColor(fw::Color::White());
        f.SetBorder(true);
        f.SetText("");
        return f;
    };
    fw::TextField& divisor = field("EditField1", 71, 100, "divider", fw::TextAlign::Right);
    divisor.KeyDown = [this](fw::TextField&, const std::string& key) { return EditField1_KeyDown(key); };
    divisor.TextChange = [this](fw::TextField&) { EditField1_TextChange(); };
    fw::TextField& dividend = field("EditField2", 189, 101, "divided", fw::TextAlign::Left);
    dividend.KeyDown = [this](fw::TextField&, const std::string& key) { return EditField2_KeyDown(key); };
    dividend.TextChange = [this](fw::TextField&) { EditField2_TextChange(); };

    auto& warning = AddControl<fw::Label>("StaticText1");
    warning.SetBounds(89, 45, 180, 20);
    warning.SetText("No Zeroes");
    warning.SetTextFont("System");
    warning.SetAlignment(fw::TextAlign::Center);
    warning.SetBold(true);
    warning.SetTextColor(fw::Color::Hex(0xFF0080));
    warning.SetMultiline(false);
    warning.SetSelectable(false);
    warning.SetTransparent(false);
    // The warning starts hidden and is shown only by OK with a refusal's text in place of this
    // caption.
    warning.SetHelpTag("0/x = 0 and NO x/0 \r (for all numbers x)");
    warning.SetVisible(false);

    SetTabOrder({&divisor, &dividend, &close, &ok});
    SetCloseBoxPushes(&close);
}

fw::PushButton& LDwindowInput::PushButton1() { return ControlNamed<fw::PushButton>("PushButton1"); }
fw::PushButton& LDwindowInput::PushButton2() { return ControlNamed<fw::PushButton>("PushButton2"); }
fw::TextField& LDwindowInput::EditField1() { return ControlNamed<fw::TextField>("EditField1"); }
fw::TextField& LDwindowInput::EditField2() { return ControlNamed<fw::TextField>("EditField2"); }
fw::Label& LDwindowInput::StaticText1() { return ControlNamed<fw::Label>("StaticText1"); }

// ---- events ------------------------------------------------------------------------

void LDwindowInput::hideWarning() {
    fw::Label& warning = StaticText1();
    warning.SetVisible(false);
    warning.Refresh(true);
}

// Every change hides the warning, so a refusal stays on screen only until the next edit.
void LDwindowInput::filter(fw::TextField& field, const std::string& key) {
    hideWarning();
    const std::string text = field.Text();
    const std::string filtered = longdiv::filterDivisionField(text, key, fw::Text::CaseFolded);
    // When the filter accepts the text as typed, the field and its caret are left alone.
    if (filtered == text) return;
    // The caret is worked out from the text before filtering, the key and the old caret, so it
    // must be read before SetText replaces the text.
    const int64_t caret = longdiv::caretAfterDivisionFilter(text, key, field.Caret(), fw::Text::CaseFolded);
    field.SetText(filtered);
    field.SetCaret(static_cast<int32_t>(caret));
}

bool LDwindowInput::EditField1_KeyDown(const std::string& key) {
    // Only keys that reach the field are stored, so a key the field never sees cannot stand in for
    // the one that caused the next change. Returning false lets the field take the key.
    if (fw::KeyReachesField(key)) keyhold = key;
    return false;
}

bool LDwindowInput::EditField2_KeyDown(const std::string& key) {
    if (fw::KeyReachesField(key)) keyhold2 = key;
    return false;
}

void LDwindowInput::EditField1_TextChange() { filter(EditField1(), keyhold); }
void LDwindowInput::EditField2_TextChange() { filter(EditField2(), keyhold2); }

void LDwindowInput::PushButton2_Action() {
    const std::string divisor = EditField1().Text();
    const std::string dividend = EditField2().Text();
    // An empty refusal means both texts are accepted.
    const std::string refusal = longdiv::divisionSheetRefusal(divisor, dividend);
    if (!refusal.empty()) {
        fw::Label& warning = StaticText1();
        warning.SetText(refusal);
        warning.SetVisible(true);
        warning.Refresh(true);
        return;
    }
    class LDwindow& window = LDwindow();
    // This flag must be set before NewDivision, which reads it to decide whether the division is
    // also entered in the main window.
    window.isSelfinput = true;
    // The window closes this sheet as it starts the division.
    window.NewDivision(divisor, dividend);
}

void LDwindowInput::PushButton1_Action() { Close(); }
// Focus never rests on a button: either one sends it straight back to the divisor field.
void LDwindowInput::PushButton1_GotFocus() { EditField1().SetFocus(); }
void LDwindowInput::PushButton2_GotFocus() { EditField1().SetFocus(); }

void LDwindowInput::Event_Activate() { hideWarning(); }

void LDwindowInput::Event_Paint(fw::Graphics& g) {
    // The division sign: the divisor stands left of its stem, the dividend under its bar.
    g.SetPenWidth(2);
    g.SetPenHeight(2);
    // The bar runs from x 180 to 290 at y 15, over the dividend field (189 to 290). The stem drops
    // from 15 to 42, where both fields end (20 + 22), and stands in the gap between the divisor
    // field (ending at 171) and the dividend field.
    g.DrawLine(180, 15, 290, 15);
    g.DrawLine(180, 15, 180, 42);
}

void showDivisionSheet(class LDwindow& window) {
    class LDwindowInput& sheet = LDwindowInput();
    // A sheet already showing over this window is only brought forward. A sheet that is hidden, or
    // attached to another parent, is shown again within this window.
    if (sheet.Visible() && sheet.ParentWindow() == &window) {
        sheet.Show();
        return;
    }
    sheet.ShowWithin(window);
}
