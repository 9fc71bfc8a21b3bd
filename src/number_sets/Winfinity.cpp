/*
 * Builds and runs a fixed window that sets four number sets against seven properties; kCells
 * describes every cell, each a read-only text field or, for the two-line cells, a text area.
 * _CreateControls0 makes one control per kCells row, routes each family's enter, down and exit
 * events to the window's methods, and records the controls in fields_ and areas_, so that the
 * accessors and CellFor can find them again by family and index. Entering a cell turns it yellow,
 * puts its explanation in the pane below the table and keeps caption, cell text and explanation in
 * thestring; leaving it turns it white again and empties the pane. A press on the window itself is
 * looked up in kBands and explains a row, a column, a header or, outside every band, the sets in
 * general. Copy puts thestring on the clipboard while the pane has text, and otherwise a picture
 * of the backdrop with the cells drawn over it.
 */
#include "Winfinity.h"

#include <stdexcept>

#include "MenuBar1.h"
#include "Resources.h"
#include "ShellHooks.h"

FW_DEFINE_WINDOW_ACCESSOR(Winfinity)

namespace {

using Family = Winfinity::Family;

// Background of the cell under the pointer; kPlain is what CellExit puts back and what DesignCell
// starts every cell with.
constexpr fw::Color kHovered = fw::Color(255, 255, 0);
constexpr fw::Color kPlain = fw::Color(255, 255, 255);
// Joins caption and explanation in thestring, the same break the two-line cells use in their text.
const std::string kCR = "\r";

// One table cell: the control that shows it, its design, and what explains
// it (the row's set and the column's property in the caption).
struct Cell {
    Family family;
    // CellOf matches field cells on this index, and CellFor passes it to the field accessors; for
    // the area families it is ignored, since each of them has a single cell.
    int32_t index;  // within its array; -1 for a two-line cell
    int left, top, width, height;
    const char* text;  // "\r" breaks the two-line cells
    double size;
    bool bold;
    uint32_t color;
    const char* caption;
    std::string (*explanation)();
};

// In the order the controls are made, which is also their tab order.
const Cell kCells[] = {
    {Family::TextField1, 0, 116, 97, 41, 24, "∞", 18, false, 0xff0000, "INTEGER BOUNDS:   ", TF10},
    {Family::TextField1, 1, 116, 136, 41, 24, "∞", 18, false, 0xff0000, "RATIONAL BOUNDS:   ", TF11},
    {Family::TextField1, 2, 116, 172, 41, 24, "∞", 18, false, 0xff0000, "ALGEBRAIC BOUNDS:   ", TF12},
    {Family::TextField1, 3, 116, 207, 41, 24, "∞", 18, false, 0xff0000, "TRANSCENDENTAL BOUNDS:   ", TF13},
    {Family::TextField2, 0, 168, 97, 32, 24, "no", 14, false, 0x000000, "INTEGER DENSITY:   ", TF20},
    {Family::TextField2, 1, 168, 136, 32, 24, "∞", 18, false, 0xff0000, "RATIONAL DENSITY:  ", TF21},
    {Family::TextField2, 2, 168, 172, 32, 24, "∞", 18, false, 0xff0000, "ALGEBRAIC DENSITY:   ", TF22},
    {Family::TextField2, 3, 168, 207, 32, 24, "∞", 18, false, 0xff0000, "TRANSCENDENTAL DENSITY:   ", TF23},
    {Family::TextField3, 0, 218, 99, 40, 22, "FINITE", 10, false, 0x000000, "INTEGER IDENTITY:   ", TF30},
    {Family::TextField3, 1, 218, 138, 40, 22, "FINITE", 10, false, 0x000000, "RATIONAL IDENTITY:   ", TF31},
    {Family::TextField3, 2, 218, 172, 40, 24, "∞", 18, false, 0xff0000, "ALGEBRAIC IDENTITY:   ", TF32},
    {Family::TextField3, 3, 218, 207, 40, 24, "∞", 18, false, 0xff0000, "TRANSCENDENTAL IDENTITY:   ", TF33},
    {Family::TextField4, 0, 280, 97, 53, 22, "ZERO", 10, false, 0x000000, "INTEGER MEASURE:   ", TF40},
    {Family::TextField4, 1, 280, 138, 53, 22, "ZERO", 10, false, 0x000000, "RATIONAL MEASURE:   ", TF41},
    {Family::TextField4, 2, 281, 175, 53, 22, "ZERO", 10, false, 0x000000, "ALGEBRAIC MEASURE:   ", TF42},
    {Family::TextArea1, -1, 268, 206, 79, 30, "THE\rCONTINUUM", 10, false, 0x0000ff, "TRANSCENDENTAL  MEASURE:   ",
     TF43},
    {Family::TextField5, 0, 359, 96, 53, 22, "FINITE", 12, false, 0x000000, "INTEGER DECIMAL DIGITS:   ", TF50},
    {Family::TextArea2, -1, 352, 133, 67, 30, "FINITE OR\rREPEATING", 10, false, 0x000000,
     "RATIONAL DECIMAL DIGITS:   ", TF51},
    {Family::TextField5, 1, 359, 170, 53, 24, "∞", 18, false, 0xff0000, "ALGEBRAIC DECIMAL DIGITS:   ", TF52},
    {Family::TextField5, 2, 358, 207, 53, 24, "∞", 18, false, 0xff0000, "TRANSCENDENTAL DECIMAL DIGITS:   ", TF53},
    {Family::TextField6, 0, 423, 96, 47, 24, "FINITE", 12, false, 0x000000, "INTEGER CONTINUED FRACTION:   ", TF60},
    {Family::TextField6, 1, 424, 136, 47, 24, "FINITE", 12, false, 0x000000, "RATIONAL CONTINUED FRACTION:   ", TF61},
    {Family::TextField6, 2, 424, 207, 47, 24, "∞", 18, false, 0xff0000, "TRANSCENDENTAL CONTINUED FRACTION:   ", TF63},
    {Family::TextField7, 0, 480, 96, 37, 24, "YES", 12, true, 0x10a477, "INTEGER COUNTABILITY:   ", TF70},
    {Family::TextArea3, -1, 423, 170, 47, 30, "∞\rRepeat", 10, false, 0x69009a, "ALGEBRAIC CONTINUED FRACTION:   ",
     TF62},
    {Family::TextField7, 1, 480, 135, 37, 24, "YES", 12, true, 0x10a477, "RATIONAL COUNTABILITY:   ", TF71},
    {Family::TextField7, 2, 480, 172, 37, 24, "YES", 12, true, 0x10a477, "ALGEBRAIC COUNTABILITY:   ", TF72},
    {Family::TextField7, 3, 480, 206, 37, 24, "NO", 12, true, 0x0600ff, "TRANSCENDENTAL COUNTABILITY:   ", TF73},
};

// IsArea holds only while every TextArea family comes after every TextField family in Family.
constexpr int kFirstArea = static_cast<int>(Family::TextArea1);

bool IsArea(Family f) { return static_cast<int>(f) >= kFirstArea; }

// The cell of a family that a member with this index stands for; null when
// the family has none (then only the cell's colour follows the pointer).
const Cell* CellOf(Family family, int32_t index) {
    for (const Cell& c : kCells) {
        // An area family matches its first cell whatever the index, because each area family has
        // exactly one row in kCells.
        if (c.family == family && (IsArea(family) || c.index == index)) return &c;
    }
    return nullptr;
}

// ---- the areas a press can explain ----------------------------------------------

struct Area {
    // A press counts only where it is strictly inside both the band's bounds and the area's, so a
    // press on a boundary value falls in a gap.
    int low, high;  // strict bounds along the band's run
    const char* caption;
    std::string (*explanation)();
};

// A band of the window, bounds strict; its areas run across it (along x) or
// down it (along y). A press in the band between its areas is passed over.
struct Band {
    int xLow, xHigh, yLow, yHigh;
    bool alongX;
    std::vector<Area> areas;
};

// Tested in this order; the first band that holds the press decides.
const Band kBands[] = {
    {47, 105, 90, 234, false,
     {{90, 125, "INTEGERS:   ", TFRow1},
      {132, 164, "RATIONALS:   ", TFRow2},
      {170, 198, "ALGEBRAICS:   ", TFRow3},
      {205, 234, "TRANSCENDENTALS:   ", TFRow4}}},
    {110, 515, 25, 85, true,
     {{115, 155, "BOUNDS:   ", TFCol1},
      {165, 203, "DENSITY:   ", TFCol2},
      {215, 257, "IDENTITY:   ", TFCol3},
      {270, 340, "MEASURE:   ", TFCol4},
      {357, 415, "DECIMAL DIGITS:   ", TFCol5},
      {425, 471, "CONTINUED FRACTION:   ", TFCol6},
      {478, 517, "COUNTABILITY:   ", TFCol7}}},
    {1, 27, 95, 195, false, {{95, 195, "NUMBER SETS:   ", TFnumbersetsheader}}},
    {213, 378, 0, 20, true, {{213, 378, "INFINITE PROPERTIES:   ", TFinfinitePropertiesHeader}}},
};

// Its bounds are never tested: AreaAt returns it directly when no band holds the press.
const Area kGeneral = {0, 0, "GENERAL INFO FOR INFINITE NUMBER SETS:   ", TFgeneralINFO};

// The area a press at (x, y) explains: a label's, a header's or, outside
// every band, the general one; null in a gap within a band.
const Area* AreaAt(int x, int y) {
    for (const Band& band : kBands) {
        // Worked example: a press at (60, 140) lies in the first band (47 < 60 < 105, 90 < 140 <
        // 234); that band runs down y, and 132 < 140 < 164 picks RATIONALS.
        if (!(band.xLow < x && x < band.xHigh && band.yLow < y && y < band.yHigh)) continue;
        const int along = band.alongX ? x : y;
        for (const Area& area : band.areas) {
            if (area.low < along && along < area.high) return &area;
        }
        // The first band that holds the press decides even when no area in it does: (60, 128)
        // falls between 125 and 132 and gives null rather than the general area.
        return nullptr;
    }
    return &kGeneral;
}

}  // namespace

Winfinity::Winfinity(fw::WindowInit init) : fw::Window(init) {}

// ---- construction -------------------------------------------------------------

void Winfinity::Layout() {
    // The backdrop carries the row labels and headers; without it the
    // window still works, only unlabelled.
    SetBackdrop(NumberProperties());
    SetTitle("Number Sets and Infinity Properties");
    SetFrame(fw::Frame::Document);
    // The size is 414 high because the pane below the table starts at 242 and is 172 high, so it
    // reaches the bottom edge.
    SetMinSize(520, 353);
    SetMaxSize(32000, 32000);
    SetResizable(false);
    SetLiveResize(false);
    SetCloseButton(true);
    SetMinimizeButton(true);
    SetMaximizeButton(false);
    SetBackColor(std::nullopt);
    SetFullScreen(false);
    SetMenuBarVisible(true);
    SetVisible(true);
    SetSize(520, 414);
}

void Winfinity::CreateControls() { _CreateControls0(); }

namespace {

template <class C>
void DesignCell(C& cell, const Cell& c) {
    // Shared by fields and two-line areas. The cells are read-only and centred, and each keeps its
    // position from the left and top edges.
    cell.SetTextSize(c.size);
    cell.SetBounds(c.left, c.top, c.width, c.height);
    cell.SetTextFont("System");
    cell.SetBold(c.bold);
    cell.SetItalic(false);
    cell.SetUnderline(false);
    cell.SetTextColor(fw::Color::Hex(c.color));
    cell.SetBackColor(kPlain);
    cell.SetAlignment(fw::TextAlign::Center);
    cell.SetReadOnly(true);
    cell.SetLimitText(0);
    cell.SetAcceptFocus(true);
    cell.SetText(c.text);
    cell.LockLeft = cell.LockTop = true;
    cell.LockRight = cell.LockBottom = false;
}

template <int Column>
fw::TextField& AddField(class Winfinity& w, const Cell& c) {
    // Each column has its own CellField type, so the column must be known at compile time; the
    // control name uses the 1-based column number and c.index.
    return w.AddControl<Winfinity::CellField<Column>>("TextField" + std::to_string(Column), c.index, c.index);
}

fw::TextField& AddFieldOfFamily(class Winfinity& w, const Cell& c) {
    switch (c.family) {
        case Family::TextField1: return AddField<1>(w, c);
        case Family::TextField2: return AddField<2>(w, c);
        case Family::TextField3: return AddField<3>(w, c);
        case Family::TextField4: return AddField<4>(w, c);
        case Family::TextField5: return AddField<5>(w, c);
        case Family::TextField6: return AddField<6>(w, c);
        case Family::TextField7: return AddField<7>(w, c);
        // Reached only for an area family; _CreateControls0 calls this only for cells that IsArea
        // rejects.
        default: throw std::logic_error("a two-line cell is not a field");
    }
}

}  // namespace

void Winfinity::_CreateControls0() {
    using Enter = void (Winfinity::*)(fw::Control&);
    using Down = bool (Winfinity::*)(fw::Control&, int32_t, int32_t);
    using Exit = void (Winfinity::*)(fw::Control&);
    struct Handlers {
        Enter enter;
        Down down;
        Exit exit;
    };
    // Each family's events go to the window's methods named after it.
    const Handlers handlers[] = {
        {&Winfinity::TextField1_MouseEnter, &Winfinity::TextField1_MouseDown, &Winfinity::TextField1_MouseExit},
        {&Winfinity::TextField2_MouseEnter, &Winfinity::TextField2_MouseDown, &Winfinity::TextField2_MouseExit},
        {&Winfinity::TextField3_MouseEnter, &Winfinity::TextField3_MouseDown, &Winfinity::TextField3_MouseExit},
        {&Winfinity::TextField4_MouseEnter, &Winfinity::TextField4_MouseDown, &Winfinity::TextField4_MouseExit},
        {&Winfinity::TextField5_MouseEnter, &Winfinity::TextField5_MouseDown, &Winfinity::TextField5_MouseExit},
        {&Winfinity::TextField6_MouseEnter, &Winfinity::TextField6_MouseDown, &Winfinity::TextField6_MouseExit},
        {&Winfinity::TextField7_MouseEnter, &Winfinity::TextField7_MouseDown, &Winfinity::TextField7_MouseExit},
        {&Winfinity::TextArea1_MouseEnter, &Winfinity::TextArea1_MouseDown, &Winfinity::TextArea1_MouseExit},
        {&Winfinity::TextArea2_MouseEnter, &Winfinity::TextArea2_MouseDown, &Winfinity::TextArea2_MouseExit},
        {&Winfinity::TextArea3_MouseEnter, &Winfinity::TextArea3_MouseDown, &Winfinity::TextArea3_MouseExit},
    };

    for (const Cell& c : kCells) {
        // The handlers array is indexed by Family's value, so its rows must stay in the order of
        // Family's enumerators.
        const Handlers& h = handlers[static_cast<int>(c.family)];
        fw::Control* made = nullptr;
        if (IsArea(c.family)) {
            // TextArea1 gets 0, so the name comes out as "TextArea1" and the pointer lands in
            // areas_[0].
            const int which = static_cast<int>(c.family) - kFirstArea;
            auto& area = AddControl<fw::TextArea>("TextArea" + std::to_string(which + 1));
            DesignCell(area, c);
            area.SetBorder(true);
            area.SetScrollbarVertical(false);
            area.SetScrollbarHorizontal(false);
            area.SetStyled(true);
            area.SetHideSelection(true);
            area.SetSpellChecking(true);
            // MouseDown is set on the concrete control because the down handler takes its
            // coordinates; each lambda copies h, so it remains valid after the local array is
            // gone.
            area.MouseDown = [this, h](fw::TextArea& a, int x, int y) { return (this->*h.down)(a, x, y); };
            areas_[which] = &area;
            made = &area;
        } else {
            // Unlike the control name, which uses the 1-based template argument, fields_ is
            // indexed by Family's value, which is 0 for TextField1 going by the accessors.
            const int column = static_cast<int>(c.family);
            fw::TextField& field = AddFieldOfFamily(*this, c);
            DesignCell(field, c);
            field.SetBorder(true);
            field.SetPassword(false);
            field.MouseDown = [this, h](fw::TextField& f, int x, int y) { return (this->*h.down)(f, x, y); };
            auto& members = fields_[column];
            // Grows the family's vector when an index comes in out of order; slots not yet filled
            // hold null, and Member rejects them.
            if (members.size() <= static_cast<size_t>(c.index)) members.resize(c.index + 1, nullptr);
            members[c.index] = &field;
            made = &field;
        }
        // Enter and exit take only the control, so they are set once through the base Control for
        // both kinds.
        made->MouseEnter = [this, h](fw::Control& ctl) { (this->*h.enter)(ctl); };
        made->MouseExit = [this, h](fw::Control& ctl) { (this->*h.exit)(ctl); };
    }

    // The explanation pane fills the window below the table (y 242 to 414). It is locked to all
    // four edges and starts with a greeting that thestring does not hold.
    auto& pane = AddControl<fw::TextArea>("TAvexaChat");
    pane.SetBounds(0, 242, 520, 172);
    pane.LockLeft = pane.LockTop = pane.LockRight = pane.LockBottom = true;
    pane.SetTextFont("System");
    pane.SetTextSize(0);
    pane.SetBold(false);
    pane.SetItalic(false);
    pane.SetUnderline(false);
    pane.SetTextColor(fw::Color::Hex(0x000000));
    pane.SetBackColor(fw::Color::Hex(0xffffff));
    pane.SetAlignment(fw::TextAlign::Default);
    pane.SetReadOnly(true);
    pane.SetBorder(true);
    pane.SetScrollbarVertical(false);
    pane.SetScrollbarHorizontal(false);
    pane.SetStyled(true);
    pane.SetHideSelection(true);
    pane.SetSpellChecking(true);
    pane.SetAcceptFocus(true);
    pane.SetText("HI");
    pane_ = &pane;

    auto& canvas = AddControl<fw::Canvas>("Canvas1");
    // Its rectangle is the one the INFINITE PROPERTIES header band in kBands covers (x 213 to 378,
    // y 0 to 20).
    canvas.SetBounds(213, 0, 165, 19);
    canvas.LockLeft = canvas.LockTop = true;
    canvas.SetAcceptFocus(false);
    canvas.SetDoubleBuffer(false);
    canvas.SetEraseBackground(true);
    canvas_ = &canvas;
}

// ---- controls -----------------------------------------------------------------

fw::TextField& Winfinity::Member(int column, int32_t index) {
    // at() throws out_of_range for a column outside fields_; an index that is negative, past the
    // end or a null slot gets the message below, which names the column 1-based.
    const auto& members = fields_.at(static_cast<size_t>(column));
    if (index < 0 || static_cast<size_t>(index) >= members.size() || !members[index])
        throw std::out_of_range("the window has no control TextField" + std::to_string(column + 1) + "(" +
                                std::to_string(index) + ")");
    return *members[index];
}

// The accessor names are 1-based and the columns 0-based: TextField1 reads column 0.
fw::TextField& Winfinity::TextField1(int32_t index) { return Member(0, index); }
fw::TextField& Winfinity::TextField2(int32_t index) { return Member(1, index); }
fw::TextField& Winfinity::TextField3(int32_t index) { return Member(2, index); }
fw::TextField& Winfinity::TextField4(int32_t index) { return Member(3, index); }
fw::TextField& Winfinity::TextField5(int32_t index) { return Member(4, index); }
fw::TextField& Winfinity::TextField6(int32_t index) { return Member(5, index); }
fw::TextField& Winfinity::TextField7(int32_t index) { return Member(6, index); }
fw::TextArea& Winfinity::TextArea1() { return *areas_[0]; }
fw::TextArea& Winfinity::TextArea2() { return *areas_[1]; }
fw::TextArea& Winfinity::TextArea3() { return *areas_[2]; }
fw::TextArea& Winfinity::TAvexaChat() { return *pane_; }
fw::Canvas& Winfinity::Canvas1() { return *canvas_; }

// ---- cells --------------------------------------------------------------------

namespace {

// A cell as either kind of control shows it.
struct CellControl {
    fw::TextField* field = nullptr;
    fw::TextArea* area = nullptr;
    void SetBackColor(fw::Color c) {
        if (field) field->SetBackColor(c);
        if (area) area->SetBackColor(c);
    }
    // Reads the field when there is one, and the area otherwise.
    std::string Text() const { return field ? field->Text() : area->Text(); }
};

// The cell of the family that a control with this index stands for, reached
// through the window's accessors.
CellControl CellFor(class Winfinity& w, Family family, int32_t index) {
    // For field families, index goes to Member and throws when no such control exists; for area
    // families it is ignored.
    switch (family) {
        case Family::TextField1: return {&w.TextField1(index)};
        case Family::TextField2: return {&w.TextField2(index)};
        case Family::TextField3: return {&w.TextField3(index)};
        case Family::TextField4: return {&w.TextField4(index)};
        case Family::TextField5: return {&w.TextField5(index)};
        case Family::TextField6: return {&w.TextField6(index)};
        case Family::TextField7: return {&w.TextField7(index)};
        case Family::TextArea1: return {nullptr, &w.TextArea1()};
        case Family::TextArea2: return {nullptr, &w.TextArea2()};
        case Family::TextArea3: return {nullptr, &w.TextArea3()};
    }
    // Reached only for a Family value outside the listed enumerators.
    throw std::logic_error("no such cell family");
}

}  // namespace

void Winfinity::CellEnter(Family family, fw::Control& raised) {
    // The control's Index() is the index it was created with, so it picks the same kCells row and
    // member.
    CellControl cell = CellFor(*this, family, raised.Index());
    cell.SetBackColor(kHovered);
    if (const Cell* c = CellOf(family, raised.Index())) {
        TAvexaChat().SetText(c->explanation());
        // Worked example: for TextField1(1), thestring becomes "RATIONAL BOUNDS:   " + "∞" + "\r"
        // + the explanation, read back from the pane as the pane holds it.
        thestring = c->caption + cell.Text() + kCR + TAvexaChat().Text();
    }
    // Refreshed even when CellOf finds no row; then only the colour has changed, and the pane
    // keeps its previous text.
    TAvexaChat().Refresh(true);
    raised.Refresh(true);
}

void Winfinity::CellExit(Family family, fw::Control& raised) {
    CellFor(*this, family, raised.Index()).SetBackColor(kPlain);
    // Once the pane is empty, Copy takes the table picture, even though thestring still holds this
    // cell's text.
    TAvexaChat().SetText("");
    TAvexaChat().Refresh(true);
}

// ---- window events and menu ---------------------------------------------------

void Winfinity::AddMenuHandlers() {
    AddMenuHandler("EditCopy", std::function<bool()>([this] { return _EditCopy_Action(); }));
}

bool Winfinity::Event_MouseDown(int x, int y) {
    // A press in a gap within a band leaves the pane and thestring as they were.
    const Area* area = AreaAt(x, y);
    if (!area) return false;
    TAvexaChat().SetText(area->explanation());
    TAvexaChat().Refresh(true);
    // Unlike a cell's, this thestring has no cell text between the caption and the break.
    thestring = area->caption + kCR + TAvexaChat().Text();
    Refresh(true);
    return false;
}

bool Winfinity::Event_KeyDown(const std::string& key) {
    // Either case of w closes the window; every other key passes through untouched, and the method
    // returns false for all keys.
    if (key == "w" || key == "W") Close();
    return false;
}

void Winfinity::Event_EnableMenuItems() {
    // Copy is enabled whenever the menu has the item, because _EditCopy_Action always has
    // something to do or harmlessly does nothing.
    if (fw::MenuItem* copy = EditCopy()) copy->Enable();
}

fw::PicturePtr Winfinity::TablePicture() {
    fw::PicturePtr backdrop = Backdrop();
    if (!backdrop) return nullptr;
    // Same size as the backdrop: the backdrop is drawn first, then every cell in kCells order,
    // each at its own position.
    auto table = fw::Picture::New(backdrop->Width(), backdrop->Height());
    fw::Graphics& g = table->Graphics();
    g.DrawPicture(*backdrop, 0, 0);
    for (const Cell& c : kCells) {
        // Requires the controls to exist; CellFor throws if a field of kCells is missing.
        const CellControl cell = CellFor(*this, c.family, c.index);
        const fw::Control& control = cell.field ? static_cast<fw::Control&>(*cell.field) : *cell.area;
        g.DrawControl(control, control.Left(), control.Top());
    }
    return table;
}

bool Winfinity::_EditCopy_Action() {
    if (TAvexaChat().Text().empty()) {
        // The table stands in for an empty pane: the backdrop with the cells
        // as they are shown. With no backdrop loaded there is no table to
        // copy and whatever the clipboard holds stays.
        const fw::PicturePtr backdrop = Backdrop();
        if (!backdrop) return true;
        // The room check is optional: when no hook is set, the copy goes ahead unchecked. The cost
        // is reckoned from the backdrop's size, which is also the size of the table picture.
        const auto& room = Shell().roomToCopyPicture;
        if (room && !room(fw::Clipboard::PictureCopyBytes(backdrop->Width(), backdrop->Height()),
                          PictureCopiedFrom::NumberSetsWindow))
            return true;
        // Draws the picture only after the room check has passed; if TablePicture returns null,
        // the clipboard keeps what it held.
        if (fw::PicturePtr table = TablePicture()) fw::Clipboard::SetPicture(*table);
    } else if (!thestring.empty()) {
        // Before anything was explained the pane greets the user; that
        // greeting is not worth losing the clipboard for.
        fw::Clipboard::SetText(thestring);
    }
    return true;
}
