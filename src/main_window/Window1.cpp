#include "Window1.h"

#include "App.h"
#include "MenuBar1.h"
#include "BigNumber.h"
#include "Module1.h"
#include "Resources.h"

FW_DEFINE_WINDOW_ACCESSOR(Window1)

Window1::Window1(fw::WindowInit init) : fw::Window(init) {
    CFPICisOpen = false;
    IsPicFontDefault = true;
}

// ---- design -------------------------------------------------------------------

void Window1::Layout() {
    SetFrame(fw::Frame::Document);
    SetTitle("Ratiocraft");
    SetMinSize(472, 303);
    SetMaxSize(32000, 32000);
    SetSize(472, 309);
    SetResizable(true);
    SetCloseButton(false);  // the main window stays for the whole run
    SetMinimizeButton(true);
    SetMaximizeButton(false);
    SetBackColor(std::nullopt);
    SetVisible(true);
}

void Window1::CreateControls() { _CreateControls0(); }

void Window1::_CreateControls0() {
    auto& output = AddControl<fw::TextArea>("EditField1");
    output.SetBounds(0, 62, 466, 217);
    output.SetTextFont("System");
    output.SetReadOnly(true);
    output.SetScrollbarVertical(true);
    output.SetScrollbarHorizontal(false);
    output.SetBorder(false);
    output.SetStyled(false);
    output.SetTextColor(fw::Color::Black());
    output.SetBackColor(fw::Color::White());
    output.SetAlignment(fw::TextAlign::Left);
    output.SetLimitText(0);
    output.SetAcceptTabs(false);
    output.SetHideSelection(true);
    output.LockLeft = output.LockTop = output.LockRight = output.LockBottom = true;

    struct ButtonDesign {
        const char* name;
        int left, top, width, height;
        const char* caption;
    };
    auto button = [this](const ButtonDesign& d) -> fw::PushButton& {
        auto& b = AddControl<fw::PushButton>(d.name);
        b.SetBounds(d.left, d.top, d.width, d.height);
        b.SetCaption(d.caption);
        b.SetTextFont("System");
        return b;
    };
    auto& b1 = button({"PushButton1", 14, 8, 60, 20, "a/b"});
    auto& b2 = button({"PushButton2", 86, 8, 65, 20, "a.bcd..."});
    auto& b3 = button({"PushButton3", 163, 8, 57, 20, "+-X\u00f7"});
    auto& b4 = button({"PushButton4", 232, 8, 57, 20, "CF[ ]"});

    auto& list = AddControl<fw::ListBox>("ListBox1");
    list.SetBounds(-20, 277, 413, 212);
    list.SetColumnCount(5);
    list.SetColumnWidths("0,0,33%, 34%, 33%");
    list.SetHasHeading(true);
    list.SetTextFont("System");
    list.SetBorder(true);
    list.SetScrollBars(true, true);
    list.SetGridLines(true);
    list.SetDragReorderRows(true);
    list.SetColumnsResizable(true);
    list.SetVisible(false);

    auto& b5 = button({"PushButton5", 313, 8, 54, 20, "CF Pic"});

    auto& wheel = AddControl<fw::ProgressWheel>("ProgressWheel1");
    wheel.SetBounds(20, 40, 16, 16);
    wheel.SetVisible(false);
    wheel.SetEnabled(false);

    auto& status = AddControl<fw::Label>("StaticText1");
    status.SetBounds(43, 37, 287, 20);
    status.SetText("Untitled");
    status.SetTextFont("System");
    status.SetAlignment(fw::TextAlign::Left);
    status.SetMultiline(false);
    status.SetTextColor(fw::Color::Black());
    status.SetSelectable(false);
    status.SetTransparent(false);
    status.SetVisible(false);
    status.SetEnabled(false);

    auto& choice = button({"PBchoice", 347, 34, 57, 20, "List"});

    auto& division = AddControl<fw::BevelButton>("BBLongDivision");
    division.SetBounds(396, 8, 30, 20);
    division.SetCaption("");
    division.SetButtonType(fw::BevelButton::Type::Normal);
    division.SetAcceptFocus(false);
    division.SetIcon(Divisionsymbol());  // asked for once; none when the file is missing

    // Events.
    b1.Action = [this](fw::PushButton&) { PushButton1_Action(); };
    b1.Open = [this](fw::Control&) { PushButton1_Open(); };
    b2.Action = [this](fw::PushButton&) { PushButton2_Action(); };
    b2.Open = [this](fw::Control&) { PushButton2_Open(); };
    b3.Action = [this](fw::PushButton&) { PushButton3_Action(); };
    b3.Open = [this](fw::Control&) { PushButton3_Open(); };
    b4.Action = [this](fw::PushButton&) { PushButton4_Action(); };
    b4.Open = [this](fw::Control&) { PushButton4_Open(); };
    list.Open = [this](fw::Control&) { ListBox1_Open(); };
    list.CellBackgroundPaint = [this](fw::ListBox&, fw::Graphics& g, int row, int column) {
        return ListBox1_CellBackgroundPaint(g, row, column);
    };
    list.SortColumn = [this](fw::ListBox&, int column) { return ListBox1_SortColumn(column); };
    list.HeaderPressed = [this](fw::ListBox&, int column) { return ListBox1_HeaderPressed(column); };
    b5.Action = [this](fw::PushButton&) { PushButton5_Action(); };
    choice.Action = [this](fw::PushButton&) { PBchoice_Action(); };
    division.Action = [this](fw::BevelButton&) { BBLongDivision_Action(); };
}

// ---- controls -----------------------------------------------------------------

fw::TextArea& Window1::EditField1() { return ControlNamed<fw::TextArea>("EditField1"); }
fw::PushButton& Window1::PushButton1() { return ControlNamed<fw::PushButton>("PushButton1"); }
fw::PushButton& Window1::PushButton2() { return ControlNamed<fw::PushButton>("PushButton2"); }
fw::PushButton& Window1::PushButton3() { return ControlNamed<fw::PushButton>("PushButton3"); }
fw::PushButton& Window1::PushButton4() { return ControlNamed<fw::PushButton>("PushButton4"); }
fw::ListBox& Window1::ListBox1() { return ControlNamed<fw::ListBox>("ListBox1"); }
fw::PushButton& Window1::PushButton5() { return ControlNamed<fw::PushButton>("PushButton5"); }
fw::ProgressWheel& Window1::ProgressWheel1() { return ControlNamed<fw::ProgressWheel>("ProgressWheel1"); }
fw::Label& Window1::StaticText1() { return ControlNamed<fw::Label>("StaticText1"); }
fw::PushButton& Window1::PBchoice() { return ControlNamed<fw::PushButton>("PBchoice"); }
fw::BevelButton& Window1::BBLongDivision() { return ControlNamed<fw::BevelButton>("BBLongDivision"); }

// ---- control events -------------------------------------------------------------

void Window1::PushButton1_Open() { PushButton1().SetHelpTag("a/b input"); }
void Window1::PushButton2_Open() { PushButton2().SetHelpTag("decimal input"); }
void Window1::PushButton3_Open() { PushButton3().SetHelpTag("a/b calculator"); }
void Window1::PushButton4_Open() { PushButton4().SetHelpTag("Continued Fraction Input"); }

void Window1::ListBox1_Open() {
    fw::ListBox& list = ListBox1();
    list.SetHeadings("\t\tfraction\tDecimal\tCF");
    for (int column = 2; column <= 4; ++column) list.SetColumnSortDirection(column, 0);
    // The list lies exactly over the output area; the two share one rectangle from now on.
    fw::TextArea& output = EditField1();
    list.SetBounds(output.Left(), output.Top(), output.Width(), output.Height());
    list.SetHelpTag("red decimals are approximate");
}

bool Window1::ListBox1_SortColumn(int32_t) { return true; }  // the rows keep the order of their values

// Filled in with the entry commands, the list and the side windows (issue 4).
void Window1::PushButton1_Action() {}
void Window1::PushButton2_Action() {}
void Window1::PushButton3_Action() {}
void Window1::PushButton4_Action() {}
bool Window1::ListBox1_CellBackgroundPaint(fw::Graphics&, int32_t, int32_t) { return false; }
bool Window1::ListBox1_HeaderPressed(int32_t) { return false; }
void Window1::PushButton5_Action() {}
void Window1::PBchoice_Action() {}
void Window1::BBLongDivision_Action() {}

// ---- window events --------------------------------------------------------------

// The menu handlers of the main window come with its commands (issue 4).
void Window1::AddMenuHandlers() {}

void Window1::Event_Open() {
    Module1::PrecisionOutput = 100;
    mpSetOutputPrecision(Module1::PrecisionOutput);
    mpSetPrecision(4 * Module1::PrecisionOutput);
    EditField1().SetTextSize(12);
    App().fontNow = EditField1().TextFont();
    App().fontsizeNow = static_cast<int32_t>(EditField1().TextSize());
}

void Window1::Event_EnableMenuItems() {
    for (fw::MenuItem* item :
         {EditClearEntrees(), Editfraction(), Editdecimal(), editarithmetic(), optionsShowPic(), editshowlist(),
          EditContinuedFraction(), EditCopyInput(), EditPasteInput(), optionsList(), LongDivisionShowDivision(),
          optionsPicFont(), PicFontDefault(), PicFontMain()}) {
        if (item) item->Enable();
    }
    if (fw::MenuItem* item = PicFontDefault()) item->SetChecked(IsPicFontDefault);
    if (fw::MenuItem* item = PicFontMain()) item->SetChecked(!IsPicFontDefault);
}

void Window1::Event_Resized() {
    const int h = Height();
    const int w = Width();
    EditField1().SetHeight(h - 82);
    EditField1().SetWidth(w);
    EditField1().Refresh(true);
    ListBox1().SetHeight(h - 82);
    ListBox1().SetWidth(w);
    ListBox1().Refresh(true);
}
