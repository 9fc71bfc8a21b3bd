#include "Wpicture.h"

#include <algorithm>

#include "App.h"
#include "MenuBar1.h"
#include "Module1.h"
#include "ShellHooks.h"
#include "Staircase.h"
#include "Window1.h"

FW_DEFINE_WINDOW_ACCESSOR(Wpicture)

Wpicture::~Wpicture() {
    // The animator draws through the surface over its picture: it goes first.
    myCFUF.reset();
}

// ---- design -------------------------------------------------------------------------

void Wpicture::Layout() {
    SetFrame(fw::Frame::Document);
    SetTitle("Untitled");
    SetMinSize(kMinWidth, kMinHeight);
    SetMaxSize(32000, 32000);
    SetSize(300, 300);
    SetResizable(true);
    SetLiveResize(false);
    SetCloseButton(true);
    SetMinimizeButton(true);
    SetMaximizeButton(false);
    SetBackColor(std::nullopt);
    // Nothing to show until the main window hands over a value.
    SetVisible(false);
}

void Wpicture::CreateControls() { _CreateControls0(); }

void Wpicture::_CreateControls0() {
    auto& canvas = AddControl<fw::ScrollCanvas>("Canvas1");
    canvas.SetBounds(0, 0, 300, 284);
    canvas.LockLeft = canvas.LockTop = canvas.LockRight = canvas.LockBottom = true;
    canvas.SetAcceptFocus(false);
    canvas.SetEraseBackground(true);
    canvas.SetDoubleBuffer(false);

    // Outside the content area: the one control that takes the keyboard, so
    // the window gets its keys (Ctrl+W).
    auto& keys = AddControl<fw::KeyCatcher>("TextArea1");
    keys.SetBounds(-112, 130, 100, 100);

    auto stepButton = [this](const char* name, int top, const char* caption) -> fw::BevelButton& {
        auto& b = AddControl<fw::BevelButton>(name);
        b.SetBounds(-50, top, 31, 16);
        b.SetCaption(caption);
        b.SetTextFont("System");
        b.SetAcceptFocus(false);
        b.SetVisible(false);
        b.SetEnabled(false);
        return b;
    };
    auto& unfold = stepButton("BBUnfold", 14, "\u2193");
    auto& collapse = stepButton("BBcollapse", -14, "\u2191");

    canvas.Paint = [this](fw::Canvas&, fw::Graphics& g) { Canvas1_Paint(g); };
    canvas.KeyDown = [this](fw::Canvas&, const std::string& key) { return Canvas1_KeyDown(key); };
    keys.KeyDown = [this](fw::TextField&, const std::string& key) { return TextArea1_KeyDown(key); };
    unfold.Action = [this](fw::BevelButton&) { BBUnfold_Action(); };
    collapse.Action = [this](fw::BevelButton&) { BBcollapse_Action(); };
}

fw::ScrollCanvas& Wpicture::Canvas1() { return ControlNamed<fw::ScrollCanvas>("Canvas1"); }
fw::KeyCatcher& Wpicture::TextArea1() { return ControlNamed<fw::KeyCatcher>("TextArea1"); }
fw::BevelButton& Wpicture::BBUnfold() { return ControlNamed<fw::BevelButton>("BBUnfold"); }
fw::BevelButton& Wpicture::BBcollapse() { return ControlNamed<fw::BevelButton>("BBcollapse"); }

// ---- control events ---------------------------------------------------------------------

void Wpicture::Canvas1_Paint(fw::Graphics& g) {
    if (thepic) g.DrawPicture(*thepic, 0, 0);
}

bool Wpicture::CloseOnCommandW(const std::string& key) {
    // Ctrl counts when it came with the key or is down while the key is
    // handled (a busy program handles a quick Ctrl+W after Ctrl is let go);
    // the other modifiers are not looked at.
    if (fw::Keyboard::CommandKeyDown() && (key == "w" || key == "W")) Close();
    return false;
}

bool Wpicture::Canvas1_KeyDown(const std::string& key) { return CloseOnCommandW(key); }
bool Wpicture::TextArea1_KeyDown(const std::string& key) { return CloseOnCommandW(key); }
bool Wpicture::Event_KeyDown(const std::string& key) { return CloseOnCommandW(key); }

void Wpicture::BBUnfold_Action() { _MenuCFunfold_Action(); }
void Wpicture::BBcollapse_Action() { _MenuCFcollapse_Action(); }

// ---- window events ------------------------------------------------------------------------

void Wpicture::AddMenuHandlers() {
    auto bind = [this](const char* name, bool (Wpicture::*handler)()) {
        AddMenuHandler(name, std::function<bool()>([this, handler] { return (this->*handler)(); }));
    };
    bind("Editcopy", &Wpicture::_Editcopy_Action);
    bind("editshowlist", &Wpicture::_editshowlist_Action);
    bind("PicFontDefault", &Wpicture::_PicFontDefault_Action);
    bind("PicFontMain", &Wpicture::_PicFontMain_Action);
    bind("MenuCFcollapse", &Wpicture::_MenuCFcollapse_Action);
    bind("MenuCFunfold", &Wpicture::_MenuCFunfold_Action);
    bind("CFexitUnfold", &Wpicture::_CFexitUnfold_Action);
}

void Wpicture::Event_Resized() {
    if (myCFUF && mypic_) UseStepBand(!WholeAnimationSeen());
    LayoutPicture();
    fw::ScrollCanvas& canvas = Canvas1();
    // A picture larger than the window keeps its size and scrolls; a window
    // the user makes larger than its picture extends the picture with blank.
    if (!ownResize_ && thepic &&
        (canvas.VisibleWidth() > thepic->Width() || canvas.VisibleHeight() > thepic->Height())) {
        auto resized = fw::Picture::New(std::max(canvas.VisibleWidth(), thepic->Width()),
                                        std::max(canvas.VisibleHeight(), thepic->Height()));
        resized->Graphics().DrawPicture(*thepic, 0, 0);
        thepic = resized;
        canvas.SetContentSize(thepic->Width(), thepic->Height());
    }
    canvas.Refresh(true);
}

void Wpicture::Event_Paint(fw::Graphics& g) {
    if (!stepBand_ || !steppic_) return;
    // The band reads as part of the picture: white, the step picture in it.
    g.SetForeColor(fw::Color::White());
    g.FillRect(0, 0, Width(), kStepBandHeight);
    g.DrawPicture(*steppic_, StepBandX(), 0);
}

// ---- the window on the screen -------------------------------------------------------------

void Wpicture::KeepMenuBarWhole() {
    // The screen's room is reckoned without the smallest width the window
    // had, which an earlier screen or bar may have set. A window narrower
    // than the new smallest width grows to it: a size of its own.
    const bool own = ownResize_;
    ownResize_ = true;
    SetMinSize(kMinWidth, kMinHeight);
    const int room = fw::ContentRoom(*this).width;
    SetMinSize(std::max(kMinWidth, std::min(fw::MenuBarWidth(*this), room)), kMinHeight);
    ownResize_ = own;
}

Wpicture::WindowSize Wpicture::SizeFor(int width, int height, int bandHeight) {
    KeepMenuBarWhole();
    const fw::ScreenArea room = fw::ContentRoom(*this);
    const int extent = Canvas1().BarExtent();
    int w = width;
    int h = height + bandHeight;
    // A scroll bar in one direction takes room from the other.
    bool vertical = h > room.height;
    bool horizontal = w > room.width;
    if (vertical && !horizontal) horizontal = w + extent > room.width;
    if (horizontal && !vertical) vertical = h + extent > room.height;
    if (vertical) w += extent;
    if (horizontal) h += extent;
    // Wide enough for the menu bar to show every menu, which a small
    // picture's width would fold away; the room beside the picture is the
    // window's background, as below it.
    w = std::max(w, MinWidth());
    return {std::min(w, room.width), std::min(h, room.height)};
}

void Wpicture::FitToPicture(int width, int height, int bandHeight) {
    const WindowSize size = SizeFor(width, height, bandHeight);
    SetOwnSize(size.width, size.height);
}

void Wpicture::GrowToHold(int width, int height, int bandHeight) {
    // Sizes compared as window sizes: the scroll bars the window has now
    // are in its size already.
    const WindowSize size = SizeFor(width, height, bandHeight);
    const fw::ScreenArea room = fw::ContentRoom(*this);
    SetOwnSize(std::min(std::max(size.width, Width()), room.width),
               std::min(std::max(size.height, Height()), room.height));
}

void Wpicture::SetOwnSize(int width, int height) {
    ownResize_ = true;
    SetSize(width, height);
    ownResize_ = false;
}

void Wpicture::LayoutPicture() {
    fw::ScrollCanvas& canvas = Canvas1();
    const int top = stepBand_ ? kStepBandHeight : 0;
    canvas.SetBounds(0, top, Width(), std::max(0, Height() - top));
    if (thepic) canvas.SetContentSize(thepic->Width(), thepic->Height());
    // The step button keeps clear of the step picture in a narrow band.
    for (fw::BevelButton* b : {&BBUnfold(), &BBcollapse()}) {
        if (!b->Visible()) continue;
        b->SetLeft(stepBand_ ? std::max(0, std::min(100, StepBandX() - b->Width() - 4)) : 100);
    }
}

int Wpicture::StepBandX() const {
    return std::max(0, std::min(CFunfoldment::kHelpX, Width() - CFunfoldment::kHelpWidth));
}

bool Wpicture::WholeAnimationSeen() {
    if (!myCFUF || !mypic_) return true;
    const bool helpRoom = myCFUF->helpX + CFunfoldment::kHelpWidth <= mypic_->Width() &&
                          CFunfoldment::kHelpHeight <= mypic_->Height();
    return helpRoom && mypic_->Width() <= Width() && mypic_->Height() <= Height();
}

void Wpicture::UseStepBand(bool band) {
    if (band == stepBand_ || !myCFUF || !mypic_) return;
    stepBand_ = band;
    const int helpX = myCFUF->helpX;
    const int w = CFunfoldment::kHelpWidth;
    const int h = CFunfoldment::kHelpHeight;
    if (!steppic_) {
        steppic_ = fw::Picture::New(w, h);
        steppicSurface_ = std::make_unique<cfpicture::GraphicsSurface>(steppic_->Graphics());
    }
    // The step picture shown moves to its new place.
    if (band) {
        steppic_->Graphics().ClearRect(0, 0, w, h);
        steppic_->Graphics().DrawPicture(*mypic_, 0, 0, w, h, helpX, 0, w, h);
        mypic_->Graphics().ClearRect(helpX, 0, w, h);
        myCFUF->SetHelpPlace(steppicSurface_.get(), 0);
    } else {
        mypic_->Graphics().DrawPicture(*steppic_, helpX, 0);
        myCFUF->SetHelpPlace(nullptr);
    }
    ShowAnimationPicture();
}

fw::ScreenArea Wpicture::StepPictureArea() {
    if (!myCFUF) return {};
    if (stepBand_) return {StepBandX(), 0, CFunfoldment::kHelpWidth, CFunfoldment::kHelpHeight};
    fw::ScrollCanvas& canvas = Canvas1();
    return {canvas.Left() + myCFUF->helpX - canvas.ScrollX(), canvas.Top() - canvas.ScrollY(),
            CFunfoldment::kHelpWidth, CFunfoldment::kHelpHeight};
}

void Wpicture::Event_EnableMenuItems() {
    for (fw::MenuItem* item : {EditCopy(), editshowlist(), PicFontDefault(), PicFontMain(), optionsPicFont(),
                               optionsContinuedFraction(), MenuCFcollapse(), MenuCFunfold()}) {
        if (item) item->Enable();
    }
    const bool byDefault = Window1().IsPicFontDefault;
    if (fw::MenuItem* item = PicFontDefault()) item->SetChecked(byDefault);
    if (fw::MenuItem* item = PicFontMain()) item->SetChecked(!byDefault);
    if (fw::MenuItem* item = CFexitUnfold()) item->SetEnabled(IsUnfolding);
}

void Wpicture::Event_Close() {
    class App& app = App();
    app.CFwindowTop = Top();
    app.CFwindowLeft = Left();
    app.CFwindowWidth = Width();
    app.CFwindowHeight = Height();
    app.CFwindowOpen = true;
    app.WpicisVisible = false;
    Window1().CFPICisOpen = false;
}

// ---- menu handlers --------------------------------------------------------------------------

bool Wpicture::_Editcopy_Action() {
    if (!thepic) return false;
    const auto& room = Shell().roomToCopyPicture;
    if (room && !room(fw::Clipboard::PictureCopyBytes(*thepic), PictureCopiedFrom::PictureWindow)) return false;
    fw::Clipboard::SetPicture(*thepic);
    return false;
}

bool Wpicture::_editshowlist_Action() {
    Window1().Show();
    return true;
}

bool Wpicture::_PicFontDefault_Action() {
    ChoosePictureFont(true);
    return true;
}

bool Wpicture::_PicFontMain_Action() {
    ChoosePictureFont(false);
    return true;
}

void Wpicture::ChoosePictureFont(bool byDefault) {
    Window1().IsPicFontDefault = byDefault;
    if (!myFF) return;
    isMenu = true;  // the same value again, under the same title
    wakeup(myFF, HandOff::Opened);
}

bool Wpicture::_MenuCFcollapse_Action() {
    isCollapse = true;
    isunfold = false;
    doShowSteps();
    return true;
}

bool Wpicture::_MenuCFunfold_Action() {
    isCollapse = false;
    isunfold = true;
    doShowSteps();
    return true;
}

bool Wpicture::_CFexitUnfold_Action() {
    HideStepButtons();
    if (thepic) thepic->Graphics().ClearRect(0, 0, thepic->Width(), thepic->Height());
    isMenu = true;
    IsUnfolding = false;
    if (myFF) wakeup(myFF, HandOff::Opened);
    Canvas1().RefreshDrawing();
    return true;
}

// ---- showing a value --------------------------------------------------------------------------

cfpicture::PictureFont Wpicture::PictureFontNow() {
    class Window1& main = Window1();
    if (main.IsPicFontDefault) return {"Geneva", 9};
    return {main.EditField1().TextFont(), main.EditField1().TextSize()};
}

void Wpicture::HideStepButtons() {
    for (fw::BevelButton* b : {&BBUnfold(), &BBcollapse()}) {
        b->SetEnabled(false);
        b->SetVisible(false);
        b->Refresh(true);
    }
}

void Wpicture::wakeup(std::shared_ptr<const Fraction> f, HandOff how) {
    if (!f) return;
    myFF = f;
    if (!isMenu) {
        SetTitle(Str(f->wholepart) + " + " + Str(f->n) + "/" + Str(f->d) + " = " + f->cf);
    } else {
        isMenu = false;
    }

    // Placement, with the width the window has before it takes the new
    // picture's size.
    class App& app = App();
    if (app.CFwindowOpen) {
        SetTop(app.CFwindowTop);
        SetLeft(app.CFwindowLeft);
    } else {
        class Window1& main = Window1();
        // A window that has never been placed would open at the screen's top
        // edge, its title bar out of reach: it starts level with the main
        // window. Later the top edge is the user's.
        if (!placed_) SetTop(main.Top());
        const int L = main.Left();
        const int MW = main.Width();
        const int W = Width();
        if (L + MW + W < fw::Screen::AvailableWidth()) {
            SetLeft(L + MW);
        } else if (L - W > 0) {
            SetLeft(L - W);
        }
    }

    placed_ = true;

    // The animation shown ends here; its picture is let go.
    myCFUF.reset();
    mypicSurface_.reset();
    mypic_.reset();
    isIncomplete = false;
    // The static picture with fifteen blank rows below the drawing, in the
    // place of the one shown.
    fw::PicturePtr N = cfpic(*f, 15, std::move(thepic));

    HideStepButtons();
    isCollapse = isunfold = IsUnfolding = unfoldISstart = false;
    stepBand_ = false;

    thepic = N;
    FitToPicture(N->Width(), N->Height(), 0);
    fw::KeepOnScreen(*this);
    LayoutPicture();
    Canvas1().ScrollTo(0, 0);
    ShowSideWindow(*this, how);
    app.WpicisVisible = true;
    Window1().CFPICisOpen = true;
    // The new picture now; what else changed (size, scroll bars) is
    // repainted by the toolkit as it changed.
    Canvas1().RefreshDrawing();
}

fw::PicturePtr Wpicture::DrawPicture(const Fraction& f, int blankRows, fw::PicturePtr previous) {
    // Laid out first, with the metrics of the picture's font, so the
    // picture can be made as large as the drawing and drawn once.
    fw::Picture scratch(1, 1);
    cfpicture::GraphicsSurface metrics(scratch.Graphics());
    cfpicture::RecordingSurface recorder(metrics);
    const cfpicture::StaircaseResult layout =
        cfpicture::DrawStaircase(recorder, f.cf, Str(f.n), Str(f.d), PictureFontNow());
    thecf = layout.thecf;
    if (layout.incomplete) isIncomplete = true;
    const int width = std::max(1, layout.width);
    const int height = std::max(1, layout.height) + std::max(0, blankRows);
    fw::PicturePtr picture;
    if (previous && previous->Width() == width && previous->Height() == height) {
        picture = std::move(previous);
        picture->Graphics().ClearRect(0, 0, width, height);
    } else {
        picture = fw::ReusePicture(previous, width, height);
    }
    cfpicture::GraphicsSurface target(picture->Graphics());
    recorder.ReplayOnto(target);
    return picture;
}

// ---- the animation -----------------------------------------------------------------------------

void Wpicture::doShowSteps() {
    if (!thepic || !myFF) return;
    if (isunfold && BBcollapse().Visible()) {
        unfoldISstart = true;  // a collapse is showing and unfold is asked
    } else if (isCollapse && BBUnfold().Visible()) {
        unfoldISstart = true;  // an unfolding is showing and collapse is asked
    } else if (!BBUnfold().Visible() && !BBcollapse().Visible()) {
        unfoldISstart = true;  // nothing runs yet, or the last start was refused
    }
    IsUnfolding = true;
    if (!unfoldISstart) {
        if (myCFUF) myCFUF->DoStep(isCollapse);
        return;
    }
    if (isIncomplete) {
        Module1::windowmessage(this, "Continued Fraction picture incomplete,", "not enough info to develop CF. ");
        return;
    }
    StartAnimation();
    unfoldISstart = false;
}

void Wpicture::StartAnimation() {
    myCFUF.reset();
    mypicSurface_.reset();
    mypic_.reset();
    const cfpicture::PictureFont font = PictureFontNow();
    const int32_t topOffset = BBcollapse().Height();

    // The picture and the window grow to hold every row the animation will
    // draw and the help area beside them.
    fw::Picture scratch(1, 1);
    cfpicture::GraphicsSurface metrics(scratch.Graphics());
    const cfpicture::AnimationExtent extent = cfpicture::MeasureAnimation(
        metrics, cfpicture::kMaxPictureWidth, thecf, myFF->n, myFF->d, font, topOffset,
        isCollapse);
    const int32_t helpX = cfpicture::HelpAreaX(extent);
    const int width = std::min(cfpicture::kMaxPictureWidth,
                               std::max({thepic->Width(), extent.right + 10, helpX + CFunfoldment::kHelpWidth}));
    const int height = std::min(cfpicture::kMaxPictureWidth,
                                std::max({thepic->Height(), extent.bottom + 10, CFunfoldment::kHelpHeight}));
    const fw::ScreenArea room = fw::ContentRoom(*this);
    const bool band = std::max(width, Width()) > room.width || std::max(height, Height()) > room.height;
    stepBand_ = false;
    // The animation draws straight into the picture shown: the one there
    // when it is large enough (cleared), else one new picture (blank).
    bool blank = false;
    if (!band) {
        if (width > thepic->Width() || height > thepic->Height()) {
            thepic = fw::ReusePicture(thepic, width, height);
            blank = true;
            GrowToHold(width, height, 0);
        }
    } else {
        // The picture holds the rows only; the step picture goes above it.
        const int w = std::min(cfpicture::kMaxPictureWidth, std::max(thepic->Width(), extent.right + 10));
        const int h = std::min(cfpicture::kMaxPictureWidth, std::max(thepic->Height(), extent.bottom + 10));
        if (w > thepic->Width() || h > thepic->Height()) {
            thepic = fw::ReusePicture(thepic, w, h);
            blank = true;
        }
        GrowToHold(w, h, kStepBandHeight);
        fw::KeepOnScreen(*this);
    }

    if (!blank) thepic->Graphics().ClearRect(0, 0, thepic->Width(), thepic->Height());
    mypic_ = thepic;
    mypicSurface_ = std::make_unique<cfpicture::GraphicsSurface>(mypic_->Graphics());
    myCFUF = std::make_unique<CFunfoldment>(*mypicSurface_, mypic_->Width(), digitheight, thecf, myFF->n, myFF->d,
                                            font, topOffset, helpX);
    myCFUF->onShow = [this] { ShowAnimationPicture(); };
    if (band) {
        if (!steppic_) {
            steppic_ = fw::Picture::New(CFunfoldment::kHelpWidth, CFunfoldment::kHelpHeight);
            steppicSurface_ = std::make_unique<cfpicture::GraphicsSurface>(steppic_->Graphics());
        }
        stepBand_ = true;
        myCFUF->SetHelpPlace(steppicSurface_.get(), 0);
    } else {
        // A window the user made smaller than the picture: the band, as a
        // resize would give it.
        UseStepBand(!WholeAnimationSeen());
    }

    fw::BevelButton& shown = isCollapse ? BBcollapse() : BBUnfold();
    fw::BevelButton& hidden = isCollapse ? BBUnfold() : BBcollapse();
    shown.SetLeft(100);
    shown.SetTop(0);
    shown.SetEnabled(true);
    shown.SetVisible(true);
    hidden.SetEnabled(false);
    hidden.SetVisible(false);
    LayoutPicture();
    Canvas1().ScrollTo(0, 0);  // the animation starts at the top left
    shown.Refresh(true);
    hidden.Refresh(true);

    digitheight = thepic->Graphics().StringHeight("S", Canvas1().Width());
    if (isCollapse) {
        myCFUF->DrawCF();
    } else {
        myCFUF->DrawFraction();
    }
    hidden.SetEnabled(false);
    hidden.Refresh(true);
}

void Wpicture::ShowAnimationPicture() {
    if (!thepic || !mypic_) return;
    // A window made larger meanwhile shows a larger copy of the animation picture.
    if (thepic != mypic_) thepic->Graphics().DrawPicture(*mypic_, 0, 0);
    Canvas1().RefreshDrawing();
    if (stepBand_) RefreshRect(0, 0, Width(), kStepBandHeight);  // the band; the picture is done
}
