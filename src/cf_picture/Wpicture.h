// The continued-fraction picture window: the staircase of the value the main
// window hands it, and, one step per command, the unfolding of the value's
// proper fraction into that staircase or its collapse back into the
// fraction. It stands beside the main window, follows every new entry while
// it is open, and leaves its position with the application when it closes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "CFunfoldment.h"
#include "Fraction.h"
#include "Framework.h"
#include "GraphicsSurface.h"
#include "SideWindows.h"
#include "Staircase.h"

class Wpicture : public fw::Window {
public:
    explicit Wpicture(fw::WindowInit init) : Window(init) {}
    ~Wpicture() override;

    // ---- properties ------------------------------------------------------
    fw::PicturePtr thepic;  // what Canvas1 shows
    // What the window's pictures hold, which closing it gives back.
    uint64_t PixelBytesHeld() const { return fw::PixelBytesOfEach({thepic.get(), mypic_.get(), steppic_.get()}); }
    bool isMenu = false;  // the next wakeup keeps the title
    std::shared_ptr<const Fraction> myFF;  // the value shown
    std::unique_ptr<CFunfoldment> myCFUF;  // the current animation
    bool isIncomplete = false;  // the staircase did not fit: no animation starts
    bool IsUnfolding = false;  // a step command came since the last wakeup
    std::string thecf;  // the terms text of the value's continued fraction
    bool unfoldISstart = false;  // the next step command starts an animation
    int32_t digitheight = 0;
    bool isCollapse = false;
    bool isunfold = false;

    // ---- construction ----------------------------------------------------
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    // ---- controls ----------------------------------------------------------
    virtual fw::ScrollCanvas& Canvas1();  // the picture, scrolled when larger than the window
    virtual fw::KeyCatcher& TextArea1();  // takes the keys
    virtual fw::BevelButton& BBUnfold();
    virtual fw::BevelButton& BBcollapse();

    // ---- control events ----------------------------------------------------
    virtual void Canvas1_Paint(fw::Graphics& g);
    virtual bool Canvas1_KeyDown(const std::string& key);
    virtual bool TextArea1_KeyDown(const std::string& key);
    virtual void BBUnfold_Action();
    virtual void BBcollapse_Action();

    // ---- window events -------------------------------------------------------
    void AddMenuHandlers() override;
    void Event_Resized() override;
    void Event_EnableMenuItems() override;
    void Event_Close() override;
    bool Event_KeyDown(const std::string& key) override;
    void Event_Paint(fw::Graphics& g) override;

    // ---- menu handlers ---------------------------------------------------------
    virtual bool _Editcopy_Action();
    virtual bool _editshowlist_Action();
    virtual bool _PicFontDefault_Action();
    virtual bool _PicFontMain_Action();
    virtual bool _MenuCFcollapse_Action();
    virtual bool _MenuCFunfold_Action();
    virtual bool _CFexitUnfold_Action();

    // ---- the picture -------------------------------------------------------------
    // Shows the value f (never null): title, place, static picture, size;
    // the window appears as how says: Opened for a command chosen in it or
    // for it, Refreshed when an entry or a font or size chosen in the
    // options menu redraws it and the keyboard is to stay where it is.
    virtual void wakeup(std::shared_ptr<const Fraction> f, HandOff how);
    // The static picture of f, exactly as large as its drawing and
    // blankRows blank rows more. It sets thecf, and isIncomplete when the
    // staircase had to be cut. It takes previous's place: previous itself
    // when that has the size, else its memory when nothing else holds it.
    fw::PicturePtr cfpic(const Fraction& f, int blankRows = 0, fw::PicturePtr previous = nullptr) {
        return DrawPicture(f, blankRows, std::move(previous));
    }
    // What cfpic does, every argument given: default arguments of a virtual
    // function would be taken from the type it is called through, not from
    // the override that runs.
    virtual fw::PicturePtr DrawPicture(const Fraction& f, int blankRows, fw::PicturePtr previous);
    // One step command in the direction isCollapse / isunfold ask for.
    virtual void doShowSteps();

    // The font the picture is drawn in now: "Geneva" 9, or the main window's
    // output font when the main window's choice says so.
    static cfpicture::PictureFont PictureFontNow();
    // The picture the animation draws on (null before the first start).
    fw::PicturePtr AnimationPicture() const { return mypic_; }

    // While an animation runs, its step picture stands beside the rows in
    // the picture as long as the window shows the whole picture; a picture
    // larger than the window scrolls, and the step picture then has a band
    // of its own above it, so it is always seen and never covers a number.
    static constexpr int kStepBandHeight = CFunfoldment::kHelpHeight;
    bool StepBandShown() const { return stepBand_; }
    // Where the step picture stands in the content area (nothing while no
    // animation runs).
    fw::ScreenArea StepPictureArea();

private:
    bool CloseOnCommandW(const std::string& key);
    void ChoosePictureFont(bool byDefault);
    void StartAnimation();
    // Puts the animation picture on screen (the animator's show).
    void ShowAnimationPicture();
    void HideStepButtons();
    struct WindowSize {
        int width = 0;
        int height = 0;
    };
    // The window's size for a picture of that size (with the band above
    // it): as large as the picture within the screen, with scroll bars
    // where it cannot hold it, and at least as wide as the menu bar needs.
    WindowSize SizeFor(int width, int height, int bandHeight);
    // Makes the window's smallest width the width its menu bar needs to
    // show every menu (within the screen), so that no size, the user's
    // included, folds a menu away.
    void KeepMenuBarWhole();
    static constexpr int kMinWidth = 200;
    static constexpr int kMinHeight = 200;
    // Sizes the window for such a picture.
    void FitToPicture(int width, int height, int bandHeight);
    // Makes the window larger where it is smaller than that size; it keeps
    // the rest of its size.
    void GrowToHold(int width, int height, int bandHeight);
    // A size the window gives itself, not one the user gives it.
    void SetOwnSize(int width, int height);
    // Places the picture area and the band; the scroll extent is the picture.
    void LayoutPicture();
    // Whether the window shows the whole animation picture with the help
    // area in it.
    bool WholeAnimationSeen();
    void UseStepBand(bool band);
    int StepBandX() const;

    fw::PicturePtr mypic_;
    std::unique_ptr<cfpicture::GraphicsSurface> mypicSurface_;
    bool placed_ = false;  // a wakeup has placed the window
    fw::PicturePtr steppic_;  // the step picture in its band
    std::unique_ptr<cfpicture::GraphicsSurface> steppicSurface_;
    bool stepBand_ = false;
    bool ownResize_ = false;  // the window sizes itself for a new picture
};

FW_WINDOW_ACCESSOR(Wpicture)
