#include "Window1.h"

#include <cstring>
#include <new>
#include <string_view>

#include "Analysis.h"
#include "App.h"
#include "MenuBar1.h"
#include "BigNumber.h"
#include "Module1.h"
#include "Resources.h"
#include "EntrySheets.h"
#include "SideWindows.h"
#include "TextFunctions.h"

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
    // The main window stays for the whole run: closing it (its close box,
    // Alt+F4) ends the program as Quit does.
    SetCloseButton(true);
    SetCloseBoxQuits(true);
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
    // The output only grows at its top; the area loads older blocks as they are scrolled to.
    output.SetLogSource([this] { return shownBlockCount(); }, [this](size_t i) { return shownBlock(i); },
                        [this](size_t i) { return shownBlockLines(i); });
    // Copying a selection takes its text again: of the whole output (Select
    // All), in proportion to the entries.
    output.SelectionCopying = [this](fw::TextArea&, const fw::TextMemory& need, bool byUser) {
        return roomToCopyOutput({need.bytes, need.largestBlock}, byUser);
    };
    output.SelectionCopyFailed = [this](fw::TextArea&) { tellMemoryRanOutFor(kNoMemoryToCopyOutput); };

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

// ---- entry commands (the four entry buttons) -----------------------------------

void Window1::PushButton1_Action() {
    if (!roomToOpen()) return;
    SetTitle("Fraction Input");
    auto& hooks = EntrySheets();
    if (!hooks.showFractionInputWindow) return;
    // Only numbers the sheet's 32-bit fields can hold are put in.
    if (auto numbers = prefillNumbers(); numbers && hooks.prefillFractionInputWindow)
        hooks.prefillFractionInputWindow(numbers->first, numbers->second, isnegative);
    hooks.showFractionInputWindow(*this);
}

void Window1::PushButton2_Action() {
    if (!roomToOpen()) return;
    SetTitle("Decimal Input");
    if (EntrySheets().showDecimalInputWindow) EntrySheets().showDecimalInputWindow(*this);
}

void Window1::PushButton3_Action() {
    auto& hooks = EntrySheets();
    if (!hooks.showArithmeticWindow || !roomToOpen()) return;
    if (auto numbers = prefillNumbers(); numbers && hooks.prefillArithmeticWindow)
        hooks.prefillArithmeticWindow(numbers->first, numbers->second);
    hooks.showArithmeticWindow(*this);
}

void Window1::PushButton4_Action() {
    if (!roomToOpen()) return;
    SetTitle("Continued Fraction Input");
    if (EntrySheets().showWCFinput) EntrySheets().showWCFinput(*this);
}

// ---- the entries list and the view switch ------------------------------------------

bool Window1::ListBox1_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t column) {
    fw::ListBox& list = ListBox1();
    if (row > list.ListCount() - 1 || row < 0) return false;
    auto k = tryToInt32(Val(list.Cell(row, 0)));
    if (!k || *k < 0 || static_cast<size_t>(*k) >= Fr.size() || !Fr[static_cast<size_t>(*k)]) return false;
    const Fraction& F = *Fr[static_cast<size_t>(*k)];
    if ((column == 3 && F.decimalapproximate) || (column == 4 && F.cfapproximate)) {
        g.SetForeColor(fw::Color(255, 150, 150));
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    return false;
}

bool Window1::ListBox1_HeaderPressed(int32_t) {
    refillList();
    return false;
}

bool Window1::refillList() {
    if (!roomToList()) return false;
    try {
        FillListNow();
        return true;
    } catch (const std::bad_alloc&) {
        // The list shows no rows, and is filled again at its next sync.
        listDirty_ = true;
        tellMemoryRanOutFor(kNoMemoryToList);
        return false;
    }
}

void Window1::FillListNow() {
    settleEntries();
    fw::ListBox& list = ListBox1();
    // The rows are Fr as it stands now: its entries, read when a cell is
    // shown, and no text of them kept. (Fr is either the empty slot alone
    // or entries only.) A slot without an entry shows only its index.
    auto entries = std::make_shared<const std::vector<std::shared_ptr<const Fraction>>>(Fr);
    const auto count = static_cast<int64_t>(entryCount());
    list.SetRowSource(count, [entries](int64_t K, int column) -> std::string {
        if (column == 0) return Str(K);
        const auto k = static_cast<size_t>(K);
        const Fraction* entry = k < entries->size() ? (*entries)[k].get() : nullptr;
        if (!entry) return {};
        switch (column) {
            case 2: return listFractionCell(*entry);
            case 3: return listDecimalCell(*entry);
            case 4: return listCfCell(*entry);
            default: return {};
        }
    });
    listDirty_ = false;
    ++listFills_;
    list.Refresh(true);
}

void Window1::syncList() {
    if (listDirty_) FillListNow();
}

void Window1::FillList() {
    listDirty_ = true;
    if (ListBox1().Visible() && !importing()) syncList();
}

void Window1::importFinished() {
    present(true);
    if (ListBox1().Visible()) syncList();
}

void Window1::PBchoice_Action() {
    fw::PushButton& choice = PBchoice();
    if (choice.Caption() == "List") {
        // The list is filled with every entry before it shows; without room
        // for that the text stays.
        if (listDirty_ && !refillList()) return;
        isList = true;
        choice.SetCaption("Text");
    } else {
        isList = false;
        choice.SetCaption("List");
    }
    if (fw::MenuItem* item = optionsList()) item->SetText(choice.Caption());
    UpdateWindow();
}

void Window1::UpdateWindow() {
    fw::TextArea& output = EditField1();
    fw::ListBox& list = ListBox1();
    // The view not shown gives back what it holds (the list's rows, the
    // output's loaded text), so that what grows with the entries is held
    // once; it is made again when it shows.
    if (isList) {
        syncList();
        output.SetVisible(false);
        output.SetEnabled(false);
        output.UnloadLog();
        output.Refresh(true);
        list.SetVisible(true);
        list.SetEnabled(true);
        list.Refresh(true);
    } else {
        list.SetVisible(false);
        list.SetEnabled(false);
        if (list.ListCount() > 0) {
            list.DeleteAllRows();
            listDirty_ = true;
        }
        list.Refresh(true);
        output.ReloadLog();
        output.SetVisible(true);
        output.SetEnabled(true);
        output.Refresh(true);
    }
    // The view shown takes the keyboard, as a click into it would give it:
    // hiding the other one sent the keyboard on to a button, where Select
    // All and Copy (Ctrl+A, Ctrl+C and the Edit menu) would find no text.
    // In a window in the background it has the keyboard once the window
    // comes to the front.
    if (isList)
        list.SetFocus();
    else
        output.SetFocus();
}

// ---- fonts -----------------------------------------------------------------------

std::optional<uint64_t> Window1::sideWindowHolds(PictureSource which) const {
    const SideWindowHooks& hooks = SideWindows();
    const auto& holds = which == PictureSource::PictureWindow ? hooks.pictureHolds : hooks.divisionHolds;
    if (!holds) return std::nullopt;
    return holds();
}

namespace {
template <class Apply>
void restyle(fw::TextArea& output, fw::ListBox& list, Apply apply) {
    // Selected whole, as far as the output holds it now: building the whole
    // text of all the entries only to count it would take memory in
    // proportion to them.
    output.SetSelStart(0);
    output.SetSelLength(output.ShownTextLength());
    apply(output);
    output.SetSelLength(0);
    output.Refresh(true);
    apply(list);
    list.Refresh(true);
}
}  // namespace

void Window1::SetOutputFont(const std::string& font) {
    restyle(EditField1(), ListBox1(), [&](auto& control) { control.SetTextFont(font); });
}

void Window1::SetOutputFontSize(int32_t size) {
    restyle(EditField1(), ListBox1(), [&](auto& control) { control.SetTextSize(size); });
}

std::string Window1::OutputFont() { return EditField1().TextFont(); }

// ---- side windows ----------------------------------------------------------------

std::shared_ptr<const Fraction> Window1::valueToHandOver() {
    if (EditField1().Visible()) return f;
    // A refill clears the selection, as it does right after an entry. While a
    // paste runs the refill waits for its end (or a message), so each line
    // need not rebuild the whole list to find that nothing is selected.
    if (listDirty_ && importing()) return nullptr;
    syncList();
    fw::ListBox& list = ListBox1();
    const int row = list.ListIndex();
    if (row < 0) return nullptr;
    auto k = tryToInt32(Val(list.Cell(row, 0)));
    if (!k || *k < 0 || static_cast<size_t>(*k) >= Fr.size()) return nullptr;
    return Fr[static_cast<size_t>(*k)];
}

void Window1::PushButton5_Action() { PictureSetUp(HandOff::Opened); }

void Window1::PictureSetUp(HandOff how) {
    if (!SideWindows().showPicture) return;
    auto value = valueToHandOver();
    if (!value || (how == HandOff::Opened && !CFPICisOpen && !roomToOpen())) return;
    SideWindows().showPicture(value, how);
}

void Window1::DivisionSetUp(HandOff how) {
    auto& hooks = SideWindows();
    if (!hooks.showDivision) return;
    if (how == HandOff::Opened && !LDisOpen && !roomToOpen()) return;
    if (auto value = valueToHandOver()) {
        // Before the window shows, so that it does not ask for its own entry.
        App().LDisOpened = true;
        hooks.showDivision(Str(value->d), Str(value->n), how);
    } else if (hooks.showDivisionSheet) {
        hooks.showDivisionSheet();
    }
}

void Window1::BBLongDivision_Action() { DivisionSetUp(HandOff::Opened); }

void Window1::CFwindowCheck() {
    if (!CFPICisOpen) return;
    // Run as the button's press runs it: a picture that fails is told, and
    // the entry still goes on to the long-division window.
    fw::DispatchVoid([this] { PictureSetUp(HandOff::Refreshed); });
}

void Window1::LDwindowCheck() {
    if (LDisOpen) DivisionSetUp(HandOff::Refreshed);
}

// ---- the entry road ------------------------------------------------------------------

void Window1::present(bool now) {
    // About one screen frame: a forced redraw sooner than that could not be
    // seen, so the state waits for the next one (or for a message, or the end
    // of the entry or paste, which always show it).
    constexpr auto kFrame = std::chrono::milliseconds(16);
    // Progress comes far more often than frames: look at the clock only now
    // and then (the texts come well under a microsecond apart).
    if (!now && presentedOnce_ && (++presentCalls_ & 15) != 0) return;
    const auto time = std::chrono::steady_clock::now();
    if (!now && presentedOnce_ && time - lastPresent_ < kFrame) return;
    presentedOnce_ = true;
    lastPresent_ = time;
    // An entry or a paste keeps the event loop waiting, and with it the
    // toolkit's look at the display: a display gone meanwhile ends the
    // program here, not once the work is done.
    fw::EndIfTheDisplayIsGone();

    fw::ProgressWheel& wheel = ProgressWheel1();
    fw::Label& status = StaticText1();
    if (wheel.Visible() != shown_.busy) {
        wheel.SetVisible(shown_.busy);
        wheel.SetEnabled(shown_.busy);
        wheel.Refresh(true);
    }
    const std::string statusText = shown_.fromProgress ? shown_.progress.str() : shown_.status;
    if (status.Text() != statusText || status.Visible() != shown_.busy) {
        status.SetText(statusText);
        status.SetVisible(shown_.busy);
        status.SetEnabled(shown_.busy);
        status.Refresh(true);
    }
    if (shown_.pendingBlocks != 0) {
        shown_.pendingBlocks = 0;
        EditField1().LogChanged();
        EditField1().Refresh(true);
    }
}

void Window1::closeSheet(SheetKind kind) {
    auto& hooks = EntrySheets();
    const EntrySheetHooks::Close* close = nullptr;
    switch (kind) {
        case FractionSheet: close = &hooks.closeFractionInputWindow; break;
        case DecimalSheet: close = &hooks.closeDecimalInputWindow; break;
        case ContinuedFractionSheet: close = &hooks.closeWCFinput; break;
    }
    if (close && *close) (*close)();
}

void Window1::startCalc() {
    listBefore_ = {listFills_, listDirty_};
    shown_.busy = true;
    shown_.status = "Calculating: ";
    shown_.fromProgress = false;
    present(false);
}

void Window1::showNotBusy() {
    shown_.busy = false;
    shown_.status = "Calculating: ";
    shown_.fromProgress = false;
    if (!importing()) present(true);
}

void Window1::EndCalc() {
    showNotBusy();
    Window1State::EndCalc();
}

void Window1::calcUndone(bool blockRemoved) {
    // First, as nothing after it may take memory the failed entry did not leave.
    showNotBusy();
    if (blockRemoved) {
        if (shown_.pendingBlocks > 0)
            --shown_.pendingBlocks;  // never shown
        else
            EditField1().LogChanged();  // shown: the output area reads its blocks anew
    }
    // Refilling the list takes as much as the entry itself: where the list
    // had shown the entry, it is refilled when next synced and memory allows;
    // else it shows what it showed before.
    if (listFills_ == listBefore_.fills)
        listDirty_ = listBefore_.dirty;
    else
        listDirty_ = true;
}

void Window1::showStatus(const std::string& text) {
    shown_.status = text;
    shown_.fromProgress = false;
    present(false);
}

void Window1::showProgress(const ProgressText& text) {
    shown_.progress = text;  // put into words only when shown
    shown_.fromProgress = true;
    present(false);
}

void Window1::message(const std::string& text, const std::string& explanation) {
    // The message lets the screen be drawn: show everything as it stands.
    present(true);
    if (ListBox1().Visible()) {
        try {
            syncList();
        } catch (const std::bad_alloc&) {
            // Told all the same; the list is refilled at its next sync.
        }
    }
    Module1::windowmessage(this, text, explanation);
}

void Window1::blockAdded(const std::string&) {
    ++shown_.pendingBlocks;
    present(false);
}

size_t Window1::shownBlockCount() const { return outputBlocks().size() - shown_.pendingBlocks; }

namespace {
// Each block is followed by one empty line, and by two more when an earlier
// block follows below it.
std::string_view linesAfterBlock(size_t index) { return index > 0 ? "\r\r\r\r" : "\r\r"; }
}  // namespace

std::string Window1::shownBlock(size_t newest) const {
    const size_t index = shownBlockCount() - 1 - newest;
    return outputBlocks()[index] + std::string(linesAfterBlock(index));
}

int64_t Window1::shownBlockLines(size_t newest) const {
    const size_t index = shownBlockCount() - 1 - newest;
    const std::string& block = outputBlocks()[index];
    int64_t lines = static_cast<int64_t>(linesAfterBlock(index).size());
    const char* end = block.data() + block.size();
    for (const char* p = block.data(); (p = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)))); ++p)
        ++lines;
    return lines;
}

void Window1::entriesCleared() {
    shown_.pendingBlocks = 0;
    EditField1().LogChanged();
    EditField1().Refresh(true);
    ListBox1().DeleteAllRows();
    listDirty_ = false;
}

// ---- window events --------------------------------------------------------------

void Window1::AddMenuHandlers() {
    auto bind = [this](const char* name, bool (Window1::*handler)()) {
        AddMenuHandler(name, std::function<bool()>([this, handler] { return (this->*handler)(); }));
    };
    bind("editfraction", &Window1::_editfraction_Action);
    bind("editdecimal", &Window1::_editdecimal_Action);
    bind("Editarithmetic", &Window1::_Editarithmetic_Action);
    bind("EditContinuedFraction", &Window1::_EditContinuedFraction_Action);
    bind("editshowlist", &Window1::_editshowlist_Action);
    bind("optionsShowPic", &Window1::_optionsShowPic_Action);
    bind("EditClearEntrees", &Window1::_EditClearEntrees_Action);
    bind("EditCopyInput", &Window1::_EditCopyInput_Action);
    bind("EditPasteInput", &Window1::_EditPasteInput_Action);
    bind("optionsList", &Window1::_optionsList_Action);
    bind("picfontDefault", &Window1::_picfontDefault_Action);
    bind("picfontmain", &Window1::_picfontmain_Action);
    bind("LongDivisionShowDivision", &Window1::_LongDivisionShowDivision_Action);
}

bool Window1::_editfraction_Action() {
    PushButton1().Push();
    return false;
}

bool Window1::_editdecimal_Action() {
    PushButton2().Push();
    return false;
}

bool Window1::_Editarithmetic_Action() {
    PushButton3().Push();
    return false;
}

bool Window1::_EditContinuedFraction_Action() {
    PushButton4().Push();
    return false;
}

bool Window1::_editshowlist_Action() {
    ::Window1().Show();
    return false;
}

bool Window1::_optionsShowPic_Action() {
    PushButton5().Push();
    return true;
}

bool Window1::_EditClearEntrees_Action() {
    clearEntries();
    return true;
}

bool Window1::_EditCopyInput_Action() {
    const bool textView = EditField1().Visible();
    // With no entries the copy takes nothing: no room to look for.
    if (entryCount() > 0 && !roomToCopy(textView, !textView && listDirty_)) return true;
    try {
        std::vector<int64_t> rows;
        if (!textView) {
            syncList();
            fw::ListBox& list = ListBox1();
            rows.reserve(static_cast<size_t>(list.ListCount()));
            for (int i = 0; i < list.ListCount(); ++i) {
                auto k = tryToInt32(Val(list.Cell(i, 0)));
                rows.push_back(k ? *k : -1);
            }
        }
        if (auto text = copyInputText(textView, rows)) fw::Clipboard::SetText(*text);
    } catch (const std::bad_alloc&) {
        // The clipboard keeps what it held.
        tellMemoryRanOutFor(kNoMemoryToCopy);
    }
    return true;
}

bool Window1::_EditPasteInput_Action() {
    using Outcome = fw::Clipboard::TextRead::Outcome;
    // The text is read by the program itself, each block with room asked for
    // first (ClipboardRead.h); it is held while its lines are entered.
    const fw::Clipboard::TextRead read =
        fw::Clipboard::ReadText(fw::Clipboard::Source::Clipboard,
                                [this](const fw::Clipboard::TextCost& cost) { return roomToReadPastedText(cost); });
    if (read.outcome == Outcome::Read) importText(read.text.View());
    if (read.outcome == Outcome::Refused || read.outcome == Outcome::RanOut) tellPastedTextNotRead(this, read);
    return true;
}

bool Window1::roomToReadPastedText(const fw::Clipboard::TextCost& cost) {
    return Window1State::roomToReadPastedText(MemoryCost{cost.bytes, cost.largestBlock});
}

void Window1::tellPastedTextNotRead(fw::Window* in, const fw::Clipboard::TextRead& read) {
    const auto [text, explanation] = pastedTextNotReadWords(read.cost.size, read.cost.atLeast,
                                                            read.outcome == fw::Clipboard::TextRead::Outcome::RanOut);
    if (!in || in == this) return message(text, explanation);
    Module1::windowmessage(in, text, explanation);
}

bool Window1::_optionsList_Action() {
    PBchoice().Push();
    if (fw::MenuItem* item = optionsList()) item->SetText(PBchoice().Caption());
    return true;
}

bool Window1::_picfontDefault_Action() {
    IsPicFontDefault = true;
    return true;
}

bool Window1::_picfontmain_Action() {
    IsPicFontDefault = false;
    return true;
}

bool Window1::_LongDivisionShowDivision_Action() {
    DivisionSetUp(HandOff::Opened);
    return true;
}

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
