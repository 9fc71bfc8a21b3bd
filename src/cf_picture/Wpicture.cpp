#include "Wpicture.h"

#include <algorithm>

#include "App.h"
#include "MenuBar1.h"
#include "Module1.h"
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
    SetMinSize(200, 200);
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
    auto& canvas = AddControl<fw::Canvas>("Canvas1");
    canvas.SetBounds(0, 0, 300, 284);
    canvas.LockLeft = canvas.LockTop = canvas.LockRight = canvas.LockBottom = true;
    canvas.SetAcceptFocus(false);
    canvas.SetEraseBackground(true);
    canvas.SetDoubleBuffer(false);

    // Outside the content area: it only gives the window a control that
    // takes the keys (for Ctrl+W). Nothing reads what is typed into it.
    auto& area = AddControl<fw::TextArea>("TextArea1");
    area.SetBounds(-112, 130, 100, 100);
    area.SetReadOnly(false);
    area.SetBorder(true);
    area.SetScrollbarVertical(true);
    area.SetStyled(true);
    area.SetTextFont("System");
    area.SetSpellChecking(true);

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
    area.KeyDown = [this](fw::TextArea&, const std::string& key) { return TextArea1_KeyDown(key); };
    unfold.Action = [this](fw::BevelButton&) { BBUnfold_Action(); };
    collapse.Action = [this](fw::BevelButton&) { BBcollapse_Action(); };
}

fw::Canvas& Wpicture::Canvas1() { return ControlNamed<fw::Canvas>("Canvas1"); }
fw::TextArea& Wpicture::TextArea1() { return ControlNamed<fw::TextArea>("TextArea1"); }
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
    fw::Canvas& canvas = Canvas1();
    canvas.SetBounds(0, 0, Width(), Height());
    canvas.Refresh(true);
    // The picture is cut, or extended with blank, to the canvas's new size.
    auto resized = fw::Picture::New(std::max(1, canvas.Width()), std::max(1, canvas.Height()));
    if (thepic) resized->Graphics().DrawPicture(*thepic, 0, 0);
    thepic = resized;
    canvas.Refresh(true);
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
    if (thepic) fw::Clipboard::SetPicture(*thepic);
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
    wakeup(myFF);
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
    if (myFF) wakeup(myFF);
    Canvas1().Refresh(true);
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

void Wpicture::wakeup(std::shared_ptr<const Fraction> f) {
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

    isIncomplete = false;
    const fw::PicturePtr P = cfpic(*f);
    // Fifteen blank rows below the drawing.
    auto N = fw::Picture::New(P->Width(), P->Height() + 15);
    N->Graphics().DrawPicture(*P, 0, 0);

    HideStepButtons();
    isCollapse = isunfold = IsUnfolding = unfoldISstart = false;
    myCFUF.reset();

    SetSize(N->Width(), N->Height());
    Canvas1().SetBounds(0, 0, Width(), Height());
    Show();
    // Only now: the resize above still worked on the previous picture.
    thepic = N;
    app.WpicisVisible = true;
    Window1().CFPICisOpen = true;
    Refresh(true);
}

fw::PicturePtr Wpicture::cfpic(const Fraction& f) {
    // Laid out first, with the metrics of the picture's font, so the
    // picture can be made as large as the drawing.
    fw::Picture scratch(1, 1);
    cfpicture::GraphicsSurface metrics(scratch.Graphics());
    cfpicture::RecordingSurface recorder(metrics);
    const cfpicture::StaircaseResult layout =
        cfpicture::DrawStaircase(recorder, f.cf, Str(f.n), Str(f.d), PictureFontNow());
    thecf = layout.thecf;
    if (layout.incomplete) isIncomplete = true;
    auto picture = fw::Picture::New(std::max(1, layout.width), std::max(1, layout.height));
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
    if (width > thepic->Width() || height > thepic->Height()) {
        SetSize(std::max(width, Width()), std::max(height, Height()));
        thepic = fw::Picture::New(width, height);
    }

    mypic_ = fw::Picture::New(thepic->Width(), thepic->Height());
    mypicSurface_ = std::make_unique<cfpicture::GraphicsSurface>(mypic_->Graphics());
    myCFUF = std::make_unique<CFunfoldment>(*mypicSurface_, mypic_->Width(), digitheight, thecf, myFF->n, myFF->d,
                                            font, topOffset, helpX);
    myCFUF->onShow = [this] { ShowAnimationPicture(); };

    thepic->Graphics().ClearRect(0, 0, thepic->Width(), thepic->Height());
    Canvas1().Refresh(true);

    fw::BevelButton& shown = isCollapse ? BBcollapse() : BBUnfold();
    fw::BevelButton& hidden = isCollapse ? BBUnfold() : BBcollapse();
    shown.SetLeft(100);
    shown.SetTop(0);
    shown.SetEnabled(true);
    shown.SetVisible(true);
    hidden.SetEnabled(false);
    hidden.SetVisible(false);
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
    thepic->Graphics().DrawPicture(*mypic_, 0, 0);
    Canvas1().Refresh(true);
}
