#include "LDwindow.h"

#include <algorithm>

#include "App.h"
#include "EntryMade.h"
#include "LDwindowInput.h"
#include "MenuBar1.h"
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
    // The paper scrolls where the window is smaller than what is drawn on it.
    auto& canvas = AddControl<fw::ScrollCanvas>("Canvas1");
    canvas.SetBounds(0, 0, 500, 750);
    canvas.LockLeft = canvas.LockTop = canvas.LockRight = canvas.LockBottom = true;
    canvas.SetAcceptFocus(false);
    canvas.SetEraseBackground(true);
    canvas.SetDoubleBuffer(false);
    canvas.Paint = [this](fw::Canvas& c, fw::Graphics& g) { Canvas1_Paint(c, g); };
    canvas.Scrolled = [this](fw::ScrollCanvas&) { followScroll(); };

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
fw::Canvas& LDwindow::RectSelect(int32_t index) { return ControlNamed<fw::Canvas>("RectSelect", index); }
fw::TextField& LDwindow::TextField1() { return ControlNamed<fw::TextField>("TextField1"); }
fw::TextField& LDwindow::TextField2() { return ControlNamed<fw::TextField>("TextField2"); }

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
    fw::ScrollCanvas& paper = Canvas1();
    paper.SetBounds(0, 0, Width(), Height());
    paper.SetContentSize(0, 0);
}

void LDwindow::Canvas1_Paint(fw::Canvas&, fw::Graphics& g) {
    if (thepic) g.DrawPicture(*thepic, 0, 0);
    if (StepPic) g.DrawPicture(*StepPic, 0, 0);
    // Scrolled down, the band stays at the top of the part shown and the
    // paper passes under it, so a step's explanation is read wherever its
    // boxes are.
    const int top = Canvas1().ScrollY();
    if (thepic && top > 0) {
        const int band = BandHeight();
        g.DrawPicture(*thepic, 0, top, thepic->Width(), band, 0, 0, thepic->Width(), band);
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
    // A fresh paper, ruled, the band as high as it is at first.
    bandGrowth_ = 0;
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

    showStart();
    showPaper();
    drawMarks();
    placeClickTargets();
    if (division_.StringAtDivisionEnd) {
        StringAtDivisionEnd = true;
        StringatdivisionendSTR = division_.StringatdivisionendSTR;
        CurrentlyPrinted = StringatdivisionendSTR;
    }
    if (!division_.bandText.empty()) PrintText(division_.bandText);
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

void LDwindow::showStart() {
    // How far the division reaches: the paper scrolls that far and no further.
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
    fw::ScrollCanvas& paper = Canvas1();
    paperExtent_ = {std::min(kPaperWidth, right + longdiv::gridWidth),
                    std::min(kPaperHeight, bottom + longdiv::gridHeight)};
    paper.SetContentSize(paperExtent_.first, paperExtent_.second + bandGrowth_);
    // The divisor's end and the first quotient digits in view: the quotient
    // digit of the first step and four more columns.
    int x = 0;
    if (!division_.steps.empty()) {
        const int32_t firstDigits =
            std::min(paperExtent_.first, (division_.steps.front().col + 5) * longdiv::gridWidth);
        x = std::max(0, firstDigits - paper.VisibleWidth());
    }
    paper.ScrollTo(x, 0);
    bandLeft_ = paper.ScrollX();
}

void LDwindow::followScroll() {
    // The band's text stays in the part of the paper shown.
    if (!thepic || Canvas1().ScrollX() == bandLeft_) return;
    rewriteBand();
    Canvas1().RefreshDrawing();
}

void LDwindow::rewriteBand() {
    thepic->Graphics().ClearRect(0, 0, thepic->Width(), longdiv::Offset + bandGrowth_);
    PrintText(CurrentlyPrinted);
}

void LDwindow::setBandHeight(int32_t height) {
    const int32_t growth = std::max(0, height - longdiv::Offset);
    const int32_t by = growth - bandGrowth_;
    if (by == 0) return;
    // The paper below the band moves with it: down, its blank foot going
    // off the paper, or back up, the ruling filling the foot again.
    const int32_t w = thepic->Width();
    const int32_t h = thepic->Height();
    const int32_t from = longdiv::Offset + bandGrowth_;
    const int32_t to = longdiv::Offset + growth;
    const int32_t rows = h - std::max(from, to);
    fw::PicturePtr before = fw::Picture::New(w, h, 16);
    before->Graphics().DrawPicture(*thepic, 0, 0);
    fw::Graphics& g = thepic->Graphics();
    g.ClearRect(0, 0, w, to);
    g.DrawPicture(*before, 0, to, w, rows, 0, from, w, rows);
    if (to + rows < h) g.DrawPicture(ruledPaper(), 0, to + rows, w, h - to - rows, 0, to + rows, w, h - to - rows);
    bandGrowth_ = growth;
    for (fw::Control* target : ControlArray("RectSelect")) {
        if (target->Index() > 0) target->SetTop(target->Top() + by);
    }
    for (const auto& box : {r_answer, r_divided, r_subtract, r_chose}) box->Y += by;
    Canvas1().SetContentSize(paperExtent_.first, paperExtent_.second + bandGrowth_);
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

bool LDwindow::RectSelect_MouseDown(fw::Canvas& member, int32_t, int32_t y) {
    // Where the band stands over the digit, the click is the band's.
    if (member.Top() + y < Canvas1().ScrollY() + BandHeight()) return false;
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
        shape->Y = box.y + bandGrowth_;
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
    Canvas1().Refresh(true);
}

void LDwindow::eraseText() {
    if (!thepic) return;
    thepic->Graphics().ClearRect(0, 0, thepic->Width(), longdiv::Offset + bandGrowth_);
    Canvas1().Refresh(true);
}

void LDwindow::PrintText(const std::string& s) {
    if (!thepic) return;
    fw::Graphics& g = thepic->Graphics();
    g.SetTextFont(t->TextFont);
    g.SetBold(t->Bold);
    // Centred on the part of the paper shown, whole within it; a band that
    // must grow for it moves the paper down, and may bring a scroll bar that
    // narrows the part shown.
    fw::ScrollCanvas& paper = Canvas1();
    auto layOut = [&] {
        bandLeft_ = paper.ScrollX();
        return longdiv::layOutBandText(
            s, {paper.ScrollX(), paper.VisibleWidth()},
            [&g](const std::string& text, double size) {
                g.SetTextSize(size);
                return g.StringWidth(text);
            },
            [&g](double size) {
                g.SetTextSize(size);
                return longdiv::LineMetrics{g.TextHeight(), g.TextAscent()};
            });
    };
    longdiv::BandLayout band = layOut();
    if (band.height != longdiv::Offset + bandGrowth_) {
        setBandHeight(band.height);
        band = layOut();
        setBandHeight(std::max(band.height, longdiv::Offset + bandGrowth_));
    }
    const double restingSize = t->TextSize;
    t->TextSize = band.textSize;
    g.SetTextSize(band.textSize);
    for (const longdiv::BandLine& line : band.lines) {
        t->Text = line.text;
        g.DrawObject(*t, line.x, line.y);
    }
    t->TextSize = restingSize;
    t->Text = s;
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
    fw::Canvas& canvas = Canvas1();
    canvas.SetHeight(Height());
    canvas.SetWidth(Width());
    eraseText();
    PrintText(CurrentlyPrinted);
    canvas.Refresh(true);
}

bool LDwindow::closeOnCommandW(const std::string& key) {
    if ((key == "W" || key == "w") && fw::Keyboard::CommandKeyDown()) Close();
    return false;
}

bool LDwindow::TextField1_KeyDown(fw::TextField&, const std::string& key) { return closeOnCommandW(key); }
bool LDwindow::TextField2_KeyDown(fw::TextField&, const std::string& key) { return closeOnCommandW(key); }

// ---- menu commands ---------------------------------------------------------------------------------

bool LDwindow::_optionsinput_Action() {
    showDivisionSheet(*this);
    return false;
}

bool LDwindow::_Editcopy_Action() {
    fw::ScrollCanvas& paper = Canvas1();
    const int w = paper.VisibleWidth();
    const int h = paper.VisibleHeight();
    if (thepic && w > 0 && h > 0) {
        // What the canvas shows of the paper, unscaled; the boxes are not part of it.
        fw::PicturePtr p = fw::Picture::New(w, h, 32);
        p->Graphics().DrawPicture(*thepic, 0, 0, w, h, paper.ScrollX(), paper.ScrollY(), w, h);
        if (paper.ScrollY() > 0) {  // the band, over the paper scrolled under it
            const int band = std::min(h, static_cast<int>(BandHeight()));
            p->Graphics().DrawPicture(*thepic, 0, 0, w, band, paper.ScrollX(), 0, w, band);
        }
        fw::Clipboard::SetPicture(*p);
    }
    return true;
}

bool LDwindow::_editshowlist_Action() {
    Window1().Show();
    return true;
}
