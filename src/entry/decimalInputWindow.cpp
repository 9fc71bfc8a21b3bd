/*
 * Builds the decimal entry sheet: an integer part held at "0", then up to ten non-repeating and
 * ten repeating digits, each field filtered through keyhold. OK checks that both digit fields hold
 * only digits, and not only zeros, before handing all three texts to the main window's
 * decimalInput. A failed check returns without a message. Each activation shows the main window's
 * dec_original in the blue guide.
 */
#include "decimalInputWindow.h"

#include "DigitFilter.h"
#include "EntryMade.h"
#include "EntryRules.h"
#include "TextFunctions.h"
#include "Window1.h"

FW_DEFINE_WINDOW_ACCESSOR(decimalInputWindow)

decimalInputWindow::decimalInputWindow(fw::WindowInit init) : fw::Window(init) {}

// ---- construction -------------------------------------------------------------

void decimalInputWindow::Layout() {
    SetFrame(fw::Frame::Sheet);
    SetTitle("Untitled");
    SetResizable(false);
    SetSize(348, 157);
    SetBackColor(std::nullopt);
}

void decimalInputWindow::CreateControls() { _CreateControls0(); }

void decimalInputWindow::_CreateControls0() {
    // Each field gets its text before its handlers, so the starting "0" is set without running
    // EditField1_TextChange.
    auto field = [this](int32_t index, int left, int top, int width, int32_t limit, fw::TextAlign align,
                        const std::string& text) -> fw::TextField& {
        auto& f = AddControl<class EditField1>("EditField1", index, index);
        f.SetBounds(left, top, width, 22);
        f.SetTextFont("System");
        f.SetLimitText(limit);
        f.SetAlignment(align);
        f.SetBorder(true);
        f.SetTextColor(fw::Color::Black());
        f.SetBackColor(fw::Color::White());
        f.SetPassword(false);
        f.SetAcceptTabs(false);
        f.SetText(text);
        f.KeyDown = [this](fw::TextField& tf, const std::string& key) { return EditField1_KeyDown(tf, key); };
        f.TextChange = [this](fw::TextField& tf) { EditField1_TextChange(tf); };
        return f;
    };
    auto button = [this](const char* name, int left, const char* caption) -> fw::PushButton& {
        auto& b = AddControl<fw::PushButton>(name);
        b.SetBounds(left, 11, 61, 20);
        b.SetCaption(caption);
        b.SetTextFont("System");
        return b;
    };

    // One character, right-aligned against the "." caption.
    fw::TextField& integerPart = field(0, 22, 10, 80, 1, fw::TextAlign::Right, "0");
    fw::PushButton& ok = button("PushButton1", 267, "OK");
    ok.SetDefault(true);
    ok.Action = [this](fw::PushButton&) { PushButton1_Action(); };
    ok.GotFocus = [this](fw::Control&) { PushButton1_GotFocus(); };
    fw::PushButton& cancel = button("PushButton2", 194, "cancel");
    cancel.SetCancel(true);
    cancel.Action = [this](fw::PushButton&) { PushButton2_Action(); };
    cancel.GotFocus = [this](fw::Control&) { PushButton2_GotFocus(); };
    fw::TextField& nonRepeating = field(1, 22, 43, 141, 10, fw::TextAlign::Left, "");
    fw::TextField& repeating = field(2, 22, 77, 141, 10, fw::TextAlign::Left, "");

    struct Caption {
        int left, top, width;
        const char* text;
        bool bold;
    };
    // The captions become StaticText1(0) to (4) in this order: the point, the "<" and ">" around
    // the repeating field, and the two field names.
    const Caption captions[] = {
        {106, 10, 32, ".", true},
        {6, 77, 15, "<", true},
        {167, 77, 15, ">", true},
        {196, 46, 125, "(non repeat digits)", false},
        {194, 77, 125, "( repeating digits)", false},
    };
    // Index of the next caption within the StaticText1 array.
    int32_t index = 0;
    for (const Caption& c : captions) {
        auto& label = AddControl<class StaticText1>("StaticText1", index, index);
        ++index;
        label.SetBounds(c.left, c.top, c.width, 20);
        label.SetText(c.text);
        label.SetTextFont("System");
        label.SetBold(c.bold);
        label.SetAlignment(fw::TextAlign::Left);
        label.SetTextColor(fw::Color::Black());
        label.SetMultiline(false);
        label.SetSelectable(false);
        label.SetTransparent(false);
    }

    auto& guide = AddControl<fw::Label>("StaticText2");
    guide.SetTextSize(10);
    guide.SetBounds(2, 102, 337, 41);
    // Event_Activate replaces this text with the main window's dec_original.
    guide.SetText("Untitled");
    guide.SetTextFont("System");
    guide.SetAlignment(fw::TextAlign::Left);
    guide.SetTextColor(fw::Color::Hex(0x0000FF));
    guide.SetMultiline(true);
    guide.SetSelectable(false);
    guide.SetTransparent(false);

    // Tab runs through the fields and then the buttons, whose GotFocus sends the focus back to the
    // integer part.
    SetTabOrder({&integerPart, &nonRepeating, &repeating, &cancel, &ok});
    SetCloseBoxPushes(&cancel);
}

// ---- controls -----------------------------------------------------------------

fw::TextField& decimalInputWindow::EditField1(int32_t index) {
    return ControlNamed<fw::TextField>("EditField1", index);
}
fw::PushButton& decimalInputWindow::PushButton1() { return ControlNamed<fw::PushButton>("PushButton1"); }
fw::PushButton& decimalInputWindow::PushButton2() { return ControlNamed<fw::PushButton>("PushButton2"); }
fw::Label& decimalInputWindow::StaticText1(int32_t index) { return ControlNamed<fw::Label>("StaticText1", index); }
fw::Label& decimalInputWindow::StaticText2() { return ControlNamed<fw::Label>("StaticText2"); }

// ---- events ---------------------------------------------------------------------

bool decimalInputWindow::EditField1_KeyDown(fw::TextField&, const std::string& key) {
    // Only keys that reach a field are stored; returning false lets the key go on.
    if (fw::KeyReachesField(key)) keyhold = key;
    return false;
}

void decimalInputWindow::EditField1_TextChange(fw::TextField& field) {
    // Example: a "5" typed over the integer part's selected "0" passes the filter, and the next
    // line then sets "0" back.
    applyDigitFilter(field, keyhold);
    // The sheet enters numbers between 0 and 1: the integer part stays 0.
    if (field.Index() == 0) field.SetText("0");
}

void decimalInputWindow::PushButton1_Action() {
    // The title is set before any check, so a refused OK still retitles the main window.
    class Window1& main = Window1();
    main.SetTitle("Ratiocraft Output");
    const std::string nonRepeating = EditField1(1).Text();
    const std::string repeating = EditField1(2).Text();
    // Only digit strings go on: a pasted "1.5" or "5abc" would shift how the
    // main window splits the decimal into its parts.
    for (const std::string& digits : {nonRepeating, repeating}) {
        // Empty fields pass, while "1.5" in either field returns at once.
        if (!digits.empty() && !isDigits(digits)) return;
    }
    auto allZero = [](const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; };
    // allZero holds for an empty text too: "" with "000" returns, while "0" with "3" goes on.
    if (allZero(nonRepeating) && allZero(repeating)) return;
    // The main window closes this sheet before it computes.
    main.decimalInput(EditField1(0).Text(), nonRepeating, repeating);
    entryMade();
}

// Focus given to OK goes to the integer part.
void decimalInputWindow::PushButton1_GotFocus() { EditField1(0).SetFocus(); }

void decimalInputWindow::PushButton2_Action() {
    Window1().SetTitle("Ratiocraft Output");
    // Close follows the title reset, as in the other sheets' cancel.
    Close();
}

void decimalInputWindow::PushButton2_GotFocus() { EditField1(0).SetFocus(); }

void decimalInputWindow::Event_Activate() {
    fw::Label& guide = StaticText2();
    // Read on every activation, so the guide follows the value the main window holds at that time.
    guide.SetText(Window1().dec_original);
    guide.Refresh(true);
}
