#include "LDwindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "App.h"
#include "EntryMade.h"
#include "LDwindowInput.h"
#include "MenuBar1.h"
#include "ShellHooks.h"
#include "Window1.h"

FW_DEFINE_WINDOW_ACCESSOR(LDwindow)

using longdiv::kPaperHeight;
using longdiv::kPaperWidth;

LDwindow::LDwindow(fw::WindowInit init) : fw::Window(init) {}

// ---- design -------------------------------------------------------------------------

void LDwindow::Layout() {
    SetTitle("Long Division");
    SetFrame(fw::Frame::Document);
    SetCloseButton(true);
    SetMinimizeButton(true);
    SetMaximizeButton(true);
    SetSize(500, 750);
    SetMinSize(350, 350);
    SetMaxSize(1100, 800);
    SetResizable(true);
    SetLiveResize(false);
    // No colour of its own: right of the paper, a wide window shows the
    // desktop's window background.
    SetBackColor(std::nullopt);
    SetVisible(true);
    SetMenuBarVisible(true);
    SetFullScreen(false);
}

void LDwindow::CreateControls() { _CreateControls0(); }

void LDwindow::_CreateControls0() {
    // The top band stands over the window's width and never scrolls; the
    // paper scrolls below it where the window is smaller than what is drawn
    // on it.
    auto& band = AddControl<fw::Canvas>("Band");
    band.SetBounds(0, 0, 500, longdiv::Offset);
    band.LockLeft = band.LockTop = band.LockRight = true;
    band.SetAcceptFocus(false);
    band.Paint = [this](fw::Canvas& c, fw::Graphics& g) { Band_Paint(c, g); };

    auto& canvas = AddControl<fw::ScrollCanvas>("Canvas1");
    canvas.SetBounds(0, longdiv::Offset, 500, 750 - longdiv::Offset);
    canvas.LockLeft = canvas.LockTop = canvas.LockRight = canvas.LockBottom = true;
    canvas.SetAcceptFocus(false);
    canvas.SetEraseBackground(true);
    canvas.SetDoubleBuffer(false);
    // The paper's rows above the quotient's are the band's: the canvas shows
    // the paper from below them, in the paper's own coordinates.
    canvas.SetContentOrigin(0, longdiv::Offset);
    canvas.Paint = [this](fw::Canvas& c, fw::Graphics& g) { Canvas1_Paint(c, g); };

    addClickTarget(0);  // the template of the click targets

    // Outside the largest window: the only controls that take the keyboard,
    // so the window's keys reach them.
    int tabIndex = 1;
    for (const char* name : {"TextField1", "TextField2"}) {
        auto& field = AddControl<fw::KeyCatcher>(name);
        field.SetBounds(tabIndex == 1 ? 1444 : 1481, tabIndex == 1 ? 303 : 835, 80, 22);
        field.KeyDown = [this, tabIndex](fw::TextField& f, const std::string& key) {
            return tabIndex == 1 ? TextField1_KeyDown(f, key) : TextField2_KeyDown(f, key);
        };
        ++tabIndex;
    }
}

fw::Canvas& LDwindow::addClickTarget(int32_t index) {
    auto& target = AddControlIn<class RectSelect>(Canvas1(), "RectSelect", index, index);
    target.SetBounds(27, 32, 13, 20);
    target.SetAcceptFocus(false);
    target.MouseDown = [this](fw::Canvas& c, int x, int y) { return RectSelect_MouseDown(c, x, y); };
    target.EnableMenuItems = [this](fw::Control& c) { RectSelect_EnableMenuItems(static_cast<fw::Canvas&>(c)); };
    return target;
}

fw::ScrollCanvas& LDwindow::Canvas1() { return ControlNamed<fw::ScrollCanvas>("Canvas1"); }
fw::Canvas& LDwindow::Band() { return ControlNamed<fw::Canvas>("Band"); }
fw::Canvas& LDwindow::RectSelect(int32_t index) { return ControlNamed<fw::Canvas>("RectSelect", index); }
fw::KeyCatcher& LDwindow::TextField1() { return ControlNamed<fw::KeyCatcher>("TextField1"); }
fw::KeyCatcher& LDwindow::TextField2() { return ControlNamed<fw::KeyCatcher>("TextField2"); }

// ---- opening and painting -------------------------------------------------------------

void LDwindow::Event_Open() {
    class App& app = App();
    class Window1& main = Window1();
    if (app.LDwindowOpen) {
        // Where the last long-division window of this run was closed.
        SetTop(app.LDwindowtop);
        SetLeft(app.LDwindowleft);
        SetWidth(app.LDwindowWidth);
        SetHeight(app.LDwindowHeight);
        Refresh(true);
    } else if (auto left = longdiv::leftBesideMainWindow(main.Left(), main.Width(), Width(),
                                                         fw::Screen::AvailableWidth())) {
        SetLeft(*left);
    }
    // Whatever the place and size asked for, title bar and frame on the screen.
    fw::FitOnScreen(*this);
    main.LDisOpen = true;

    thepic = fw::Picture::New(kPaperWidth, kPaperHeight, 16);
    StepPic = fw::Picture::New(kPaperWidth, kPaperHeight, 0);
    t = std::make_shared<fw::StringShape>();
    t->TextSize = 16;
    auto box = [](fw::Color color) {
        auto r = std::make_shared<fw::RectShape>();
        r->Fill = 60;
        r->FillColor = color;
        r->Height = longdiv::gridHeight;
        return r;
    };
    r_answer = box(fw::Color(0, 255, 0));
    r_chose = box(fw::Color(0, 255, 255));
    r_divided = box(fw::Color(50, 50, 255));
    r_subtract = box(fw::Color(255, 0, 0));
    band_ = longdiv::BandLayout{};
    placeBandAndPaper();
    Canvas1().SetContentSize(0, 0);
}

void LDwindow::Canvas1_Paint(fw::Canvas&, fw::Graphics& g) {
    if (thepic) g.DrawPicture(*thepic, 0, 0);
    if (StepPic) g.DrawPicture(*StepPic, 0, 0);
}

void LDwindow::Band_Paint(fw::Canvas&, fw::Graphics& g) { drawBand(g); }

void LDwindow::drawBand(fw::Graphics& g) {
    // White as the paper below it, as far across as the paper goes.
    g.SetForeColor(fw::Color::White());
    g.FillRect(0, 0, std::min(Width(), kPaperWidth), BandHeight());
    if (!t) return;
    fw::StringShape ink;
    ink.TextFont = t->TextFont;
    ink.TextSize = band_.textSize;
    ink.FillColor = fw::Color::Black();
    for (const longdiv::BandLine& line : band_.lines) {
        ink.Text = line.text;
        g.DrawObject(ink, line.x, line.y);
    }
}

// ---- the division -----------------------------------------------------------------------

void LDwindow::NewDivision(const std::string& divisor, const std::string& dividend) {
    if (!thepic) return;
    // The paper is shown as it grows at most once a frame, and as it stands at the end.
    lastShown_ = std::chrono::steady_clock::now();
    longdiv::WorkedDivision worked = longdiv::workDivision(divisor, dividend);
    SetTitle(worked.title);

    // The previous division goes: its steps, the highlight and the paper.
    StringAtDivisionEnd = false;
    CurrentlyPrinted.clear();
    removeBoxes();
    // A fresh paper, ruled.
    if (!thepic->CopyPixelsFrom(ruledPaper())) {
        thepic->Graphics().ClearRect(0, 0, thepic->Width(), thepic->Height());
        thepic->Graphics().DrawPicture(ruledPaper(), 0, 0);
    }
    t->FillColor = fw::Color::Black();
    division_ = std::move(worked);
    dividerOriginal = division_.dividerOriginal;
    dividedOriginal = division_.dividedOriginal;
    myDivider = division_.myDivider;

    if (class LDwindowInput* sheet = fw::Window::Find<class LDwindowInput>()) sheet->Close();

    // The band's text first: its height decides the room left for the
    // paper, and so which quotient digits are in view.
    PrintText(division_.bandText);
    if (division_.StringAtDivisionEnd) {
        StringAtDivisionEnd = true;
        StringatdivisionendSTR = division_.StringatdivisionendSTR;
        CurrentlyPrinted = StringatdivisionendSTR;
    }
    measurePaperExtent();
    scrollToFirstDigits();
    showPaper();
    drawMarks();
    placeClickTargets();
    showPaperNow();
    App().LDisReady = true;
    if (isSelfinput) handOver(divisor, dividend);
}

void LDwindow::placeClickTargets() {
    // Member k over the quotient digit of step k. The members are kept from
    // division to division: those of the earlier divisions are moved and
    // shown again, those beyond the new one's steps are hidden until a
    // longer division needs them. So divisions worked one after the other
    // (a paste of many lines) make no more targets than the longest needs.
    const int32_t steps = static_cast<int32_t>(division_.steps.size());
    for (fw::Control* member : ControlArray("RectSelect")) {
        if (member->Index() > steps) member->SetVisible(false);
    }
    for (int32_t k = 1; k <= steps; ++k) {
        const longdiv::LongDivisionStep& step = division_.steps[static_cast<size_t>(k - 1)];
        fw::Control* member = FindControl("RectSelect", k);
        fw::Control& target = member ? *member : addClickTarget(NextIndex("RectSelect"));
        target.SetLeft(step.col * longdiv::gridWidth);
        target.SetTop(longdiv::Offset);
        target.SetEnabled(true);
        target.SetVisible(true);
    }
}

void LDwindow::measurePaperExtent() {
    int32_t right = 0;
    int32_t bottom = 0;
    for (const longdiv::Mark& m : division_.marks) {
        if (m.kind == longdiv::Mark::Kind::Line) {
            right = std::max({right, m.x + 1, m.x2 + 1});
            bottom = std::max({bottom, m.y + 1, m.y2 + 1});
        } else {
            right = std::max(right, m.x + longdiv::gridWidth / 2 + 1);
            bottom = std::max(bottom, m.y + 2);  // the baseline stands 2 above the row's bottom
        }
    }
    // The paper scrolls as far as the division reaches and no further.
    paperExtent_ = {std::min(kPaperWidth, right + longdiv::gridWidth),
                    std::min(kPaperHeight, bottom + longdiv::gridHeight)};
    fw::ScrollCanvas& paper = Canvas1();
    paper.SetContentSize(paperExtent_.width, std::max(0, paperExtent_.height - paper.ContentTop()));
}

void LDwindow::scrollToFirstDigits() {
    // The quotient digit of the first step and four more columns.
    fw::ScrollCanvas& paper = Canvas1();
    int x = 0;
    if (!division_.steps.empty()) {
        const int32_t firstDigits =
            std::min(paperExtent_.width, (division_.steps.front().col + 5) * longdiv::gridWidth);
        x = std::max(0, firstDigits - paper.VisibleWidth());
    }
    paper.ScrollTo(x, 0);
}

void LDwindow::placeBandAndPaper() {
    const int32_t band = BandHeight();
    Band().SetBounds(0, 0, Width(), band);
    Canvas1().SetBounds(0, band, Width(), std::max(0, Height() - band));
}

const fw::Picture& LDwindow::ruledPaper() {
    if (!ruled_ || ruled_->Width() != thepic->Width() || ruled_->Height() != thepic->Height()) {
        ruled_ = fw::Picture::New(thepic->Width(), thepic->Height(), 16);
        ruled_->Graphics().ClearRect(0, 0, ruled_->Width(), ruled_->Height());
        // Half-transparent stripes over columns 0 to 75, below the top band.
        fw::RectShape stripe;
        stripe.BorderWidth = 0;
        stripe.Fill = 50;
        stripe.Width = longdiv::gridWidth;
        stripe.Height = ruled_->Height() - longdiv::Offset;
        const int y = longdiv::Offset + (ruled_->Height() - longdiv::Offset) / 2;
        for (int32_t k = 0; k < longdiv::kColumnCapacity; ++k) {
            const longdiv::Rgb c = longdiv::stripeColor(k);
            stripe.FillColor = fw::Color(c.r, c.g, c.b);
            ruled_->Graphics().DrawObject(stripe, k * longdiv::gridWidth + longdiv::gridWidth / 2, y);
        }
    }
    return *ruled_;
}

void LDwindow::showPaper() {
    // About one screen frame: a paint sooner than that after the last could
    // not be seen; the paper waits for the next one or the end of the work.
    constexpr auto kFrame = std::chrono::milliseconds(16);
    const auto now = std::chrono::steady_clock::now();
    if (now - lastShown_ < kFrame) return;
    showPaperNow();
}

void LDwindow::showPaperNow() {
    Canvas1().Refresh(true);
    lastShown_ = std::chrono::steady_clock::now();
}

void LDwindow::setInk(longdiv::Ink ink) {
    t->FillColor = fw::Color::Black();
    t->Fill = 100;
    t->Bold = false;
    switch (ink) {
        case longdiv::Ink::Black: break;
        case longdiv::Ink::AppendedZero: t->FillColor = fw::Color::Hex(0x0000FF); break;
        case longdiv::Ink::WrappedRemainder: t->FillColor = fw::Color::Hex(0x00FF00); break;
        case longdiv::Ink::RepeatMark:
            t->FillColor = fw::Color::Hex(0xFF0000);
            t->Fill = 70;
            t->Bold = true;
            break;
    }
}

void LDwindow::drawMarks() {
    fw::Graphics& g = thepic->Graphics();
    g.DrawTogether([&] {
        for (const longdiv::Mark& m : division_.marks) {
            if (m.kind == longdiv::Mark::Kind::Line) {
                g.DrawLine(m.x, m.y, m.x2, m.y2);
            } else {
                setInk(m.ink);
                t->Text = m.text;
                g.DrawStringShape(*t, m.x, m.y);
            }
            if (m.refreshAfter) showPaper();
        }
    });
    setInk(longdiv::Ink::Black);
}

void LDwindow::handOver(const std::string& divisor, const std::string& dividend) {
    isSelfinput = false;
    // The fraction the paper shows (the texts as typed may hold points).
    const longdiv::ExactFraction f = longdiv::divisionAsFraction(divisor, dividend);
    class Window1& main = Window1();
    main.isLDinput = true;
    main.exactFractionInput(f.numerator, f.denominator, false);
    // Also when the main window refused the entry: the next one is its own.
    main.isLDinput = false;
    entryMade();
}

// ---- steps ----------------------------------------------------------------------------------

void LDwindow::removeBoxes() {
    if (!StepPic) return;
    fw::Group2D& overlay = StepPic->Objects();
    for (const auto& box : {r_answer, r_divided, r_subtract, r_chose}) {
        if (box) overlay.Remove(*box);
    }
}

bool LDwindow::RectSelect_MouseDown(fw::Canvas& member, int32_t, int32_t) {
    if (member.Index() != 0) DrawStep(member.Index());
    return false;
}

void LDwindow::RectSelect_EnableMenuItems(fw::Canvas&) {
    if (fw::MenuItem* item = optionsinput()) item->Enable();
    if (fw::MenuItem* item = editshowlist()) item->Enable();
}

void LDwindow::DrawStep(int32_t k) {
    if (k < 1 || static_cast<size_t>(k) > division_.steps.size()) return;
    removeBoxes();
    const longdiv::LongDivisionStep& step = division_.steps[static_cast<size_t>(k - 1)];
    const longdiv::StepBoxes b = longdiv::stepBoxes(step);
    fw::Group2D& overlay = StepPic->Objects();
    auto place = [&](const std::shared_ptr<fw::RectShape>& shape, const longdiv::Box& box) {
        shape->X = box.x;
        shape->Y = box.y;
        shape->Width = box.width;
        overlay.Append(shape);
    };
    place(r_chose, b.chose);
    place(r_divided, b.divided);
    place(r_subtract, b.subtract);
    place(r_answer, b.answer);
    const std::string text = longdiv::stepExplanation(step, myDivider);
    eraseText();
    PrintText(text);
    CurrentlyPrinted = text;
    // The band has taken its height: the paper's part shown is what is
    // left. The digit's box is brought into it with its outline, which
    // stands a pixel past the box's right and bottom edges.
    const longdiv::Box& digit = b.chose;
    Canvas1().ScrollToShow(static_cast<int>(std::floor(digit.x - digit.width / 2)),
                           static_cast<int>(std::floor(digit.y - longdiv::gridHeight / 2.0)),
                           static_cast<int>(std::ceil(digit.width)) + 1, longdiv::gridHeight + 1);
    Canvas1().Refresh(true);
}

void LDwindow::eraseText() {
    // Its height stays: the text that follows sets it, so the paper below
    // does not move twice for one change of text.
    band_.lines.clear();
    Band().Refresh(true);
}

void LDwindow::PrintText(const std::string& s) {
    if (!thepic) return;
    // Measured as the band draws it: plain, in the paper's font.
    fw::Graphics& g = thepic->Graphics();
    g.SetTextFont(t->TextFont);
    g.SetBold(false);
    // Centred on the window, whole within it and the paper's width. The
    // layout depends on the text and the window's width only, so nothing
    // the paper does below (a scroll, a scroll bar coming or going) lays
    // the band out again.
    band_ = longdiv::layOutBandText(
        s, Width(),
        [&g](const std::string& text, double size) {
            g.SetTextSize(size);
            return g.StringWidth(text);
        },
        [&g](double size) {
            g.SetTextSize(size);
            return longdiv::LineMetrics{g.TextHeight(), g.TextAscent()};
        });
    placeBandAndPaper();
    Band().Refresh(true);
}

bool LDwindow::_EditSelectNone_Action() {
    removeBoxes();
    if (StringAtDivisionEnd) {
        eraseText();
        PrintText(StringatdivisionendSTR);
        CurrentlyPrinted = StringatdivisionendSTR;
    }
    Canvas1().Refresh(true);
    return true;
}

// ---- window events and keys --------------------------------------------------------------------

void LDwindow::AddMenuHandlers() {
    auto bind = [this](const char* name, bool (LDwindow::*handler)()) {
        AddMenuHandler(name, std::function<bool()>([this, handler] { return (this->*handler)(); }));
    };
    bind("optionsinput", &LDwindow::_optionsinput_Action);
    bind("Editcopy", &LDwindow::_Editcopy_Action);
    bind("editshowlist", &LDwindow::_editshowlist_Action);
    bind("EditSelectNone", &LDwindow::_EditSelectNone_Action);
}

void LDwindow::Event_Activate() {
    class App& app = App();
    if (app.LDisOpened) return;
    // Once per run: a window the main window opened without a value asks for one.
    showDivisionSheet(*this);
    app.LDisOpened = true;
}

void LDwindow::Event_EnableMenuItems() {
    if (fw::MenuItem* item = optionsinput()) item->Enable();
    if (fw::MenuItem* item = EditCopy()) item->Enable();
    if (fw::MenuItem* item = EditSelectNone()) item->Enable();
}

void LDwindow::Event_Close() {
    class App& app = App();
    app.LDwindowtop = Top();
    app.LDwindowleft = Left();
    app.LDwindowWidth = Width();
    app.LDwindowHeight = Height();
    app.LDwindowOpen = true;
    if (class Window1* main = fw::Window::Find<class Window1>()) main->LDisOpen = false;
}

void LDwindow::Event_Resized() {
    if (!thepic) return;
    eraseText();
    PrintText(CurrentlyPrinted);
    Canvas1().Refresh(true);
}

bool LDwindow::closeOnCommandW(const std::string& key) {
    if ((key == "W" || key == "w") && fw::Keyboard::CommandKeyDown()) Close();
    return false;
}

bool LDwindow::windowKey(const std::string& key) {
    // The paper's keys first: none of them is a W.
    if (Canvas1().ScrollByKey(key)) return true;
    return closeOnCommandW(key);
}

bool LDwindow::TextField1_KeyDown(fw::TextField&, const std::string& key) { return windowKey(key); }
bool LDwindow::TextField2_KeyDown(fw::TextField&, const std::string& key) { return windowKey(key); }

// ---- menu commands ---------------------------------------------------------------------------------

bool LDwindow::_optionsinput_Action() {
    showDivisionSheet(*this);
    return false;
}

bool LDwindow::_Editcopy_Action() {
    fw::ScrollCanvas& paper = Canvas1();
    const int band = BandHeight();
    if (thepic && Width() > 0 && Height() > 0) {
        const auto& room = Shell().roomToCopyPicture;
        if (room && !room(fw::Clipboard::PictureCopyBytes(Width(), Height()), PictureCopiedFrom::DivisionWindow))
            return true;
        // What the window shows, unscaled, but for the boxes and the scroll
        // bars: the band, and below it the part of the paper shown; where
        // neither is (right of the paper, a bar's place) the window's
        // background.
        fw::PicturePtr p = fw::Picture::New(Width(), Height(), 32);
        fw::Graphics& g = p->Graphics();
        g.SetForeColor(ShownBackColor());
        g.FillRect(0, 0, Width(), Height());
        drawBand(g);
        const int x = paper.ContentLeft() + paper.ScrollX();
        const int y = paper.ContentTop() + paper.ScrollY();
        const int w = std::min(paper.VisibleWidth(), thepic->Width() - x);
        const int h = std::min(paper.VisibleHeight(), thepic->Height() - y);
        if (w > 0 && h > 0) g.DrawPicture(*thepic, 0, band, w, h, x, y, w, h);
        fw::Clipboard::SetPicture(*p);
    }
    return true;
}

bool LDwindow::_editshowlist_Action() {
    Window1().Show();
    return true;
}
