// The long-division window: a division worked digit by digit on a picture
// of paper ruled in coloured columns, its repeating tail marked, and any
// step explained when its quotient digit is clicked. The engine
// (LongDivisionEngine) works the division; this window draws what it
// worked into the paper once, and paints the paper and the overlay of
// highlight boxes. Above the paper a band of its own shows the text of the
// moment (a step's explanation, the end's remark); the paper scrolls below
// it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Framework.h"
#include "LongDivisionEngine.h"

class LDwindow : public fw::Window {
public:
    explicit LDwindow(fw::WindowInit init);

    // A click target over one quotient digit; member 0 is the template,
    // member k belongs to step k. It draws nothing, so the digit under it shows.
    class RectSelect : public fw::Canvas {
    public:
        RectSelect() = default;
        explicit RectSelect(int32_t index) { SetIndex(index); }
    };

    // ---- properties --------------------------------------------------------
    std::string dividerOriginal;  // the current division's operands, rewritten
    std::string dividedOriginal;
    fw::PicturePtr thepic;        // the paper, 1000 x 800
    std::string myDivider;        // the divisor the steps divide by
    std::shared_ptr<fw::StringShape> t;  // every text on the paper is drawn through it
    fw::PicturePtr StepPic;       // the overlay: only the highlight boxes
    // What the window's pictures hold, which closing it gives back.
    uint64_t PixelBytesHeld() const { return fw::PixelBytesOfEach({thepic.get(), StepPic.get(), ruled_.get()}); }
    std::shared_ptr<fw::RectShape> r_subtract;
    std::shared_ptr<fw::RectShape> r_divided;
    std::shared_ptr<fw::RectShape> r_answer;
    std::shared_ptr<fw::RectShape> r_chose;
    bool StringAtDivisionEnd = false;
    std::string StringatdivisionendSTR;
    // Set by the entry sheet just before it starts a division, which then
    // is entered in the main window too.
    bool isSelfinput = false;
    std::string CurrentlyPrinted;  // what a resize writes into the top band again

    // The steps of the current division: step k at index k - 1.
    const std::vector<longdiv::LongDivisionStep>& LDsteps() const { return division_.steps; }
    const longdiv::WorkedDivision& division() const { return division_; }

    // ---- construction --------------------------------------------------------
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    // ---- controls, looked up by name -------------------------------------------
    virtual fw::ScrollCanvas& Canvas1();
    virtual fw::Canvas& Band();  // the top band, over the window's width
    virtual fw::Canvas& RectSelect(int32_t index);
    virtual fw::KeyCatcher& TextField1();  // the hidden fields that take the keys
    virtual fw::KeyCatcher& TextField2();

    // ---- control events ----------------------------------------------------------
    virtual void Canvas1_Paint(fw::Canvas& canvas, fw::Graphics& g);
    virtual void Band_Paint(fw::Canvas& band, fw::Graphics& g);
    virtual bool RectSelect_MouseDown(fw::Canvas& member, int32_t x, int32_t y);
    virtual void RectSelect_EnableMenuItems(fw::Canvas& member);
    virtual bool TextField1_KeyDown(fw::TextField& field, const std::string& key);
    virtual bool TextField2_KeyDown(fw::TextField& field, const std::string& key);

    // ---- window events -------------------------------------------------------------
    void AddMenuHandlers() override;
    void Event_Activate() override;
    void Event_EnableMenuItems() override;
    void Event_Open() override;
    void Event_Close() override;
    void Event_Resized() override;

    // ---- menu handlers ---------------------------------------------------------------
    virtual bool _optionsinput_Action();
    virtual bool _Editcopy_Action();
    virtual bool _editshowlist_Action();
    virtual bool _EditSelectNone_Action();

    // ---- the division ------------------------------------------------------------------
    // Works and draws dividend divided by divisor (texts of digits with at
    // most one "." each); a division from the entry sheet is also entered in
    // the main window.
    virtual void NewDivision(const std::string& divisor, const std::string& dividend);
    // Highlights step k (from 1), writes its equation into the top band and
    // scrolls the paper, as little as it takes, until its quotient digit's
    // box is wholly in view (a band grown for the equation may have taken
    // the room it stood in).
    virtual void DrawStep(int32_t k);
    // The band blank; it keeps its height for the text written next.
    virtual void eraseText();
    // The band shows s, laid out for the window's width.
    virtual void PrintText(const std::string& s);
    // How high the top band is now: Offset, or more while its text needs
    // more lines than that holds; the paper below it starts that much lower
    // in the window.
    int32_t BandHeight() const { return band_.height; }

private:
    // A click target of the template's design, member index of the set.
    fw::Canvas& addClickTarget(int32_t index);
    void removeBoxes();
    // The paper cleared and ruled, made once and copied for every division.
    const fw::Picture& ruledPaper();
    void drawMarks();
    void placeClickTargets();
    // How far the division reaches on the paper: the paper scrolls that far.
    void measurePaperExtent();
    // The divisor's end and the first quotient digits in view.
    void scrollToFirstDigits();
    // The band as high as its text needs, the paper in the rest of the window.
    void placeBandAndPaper();
    void drawBand(fw::Graphics& g);
    // Paints the paper unless it was painted less than a frame ago; then it
    // is due, and painted at the next call after the frame or by showPaperNow.
    void showPaper();
    void showPaperNow();
    void setInk(longdiv::Ink ink);
    void handOver(const std::string& divisor, const std::string& dividend);
    bool closeOnCommandW(const std::string& key);
    // The window's keys: Ctrl+W, and the keys that scroll the paper.
    bool windowKey(const std::string& key);

    longdiv::WorkedDivision division_;
    // How far the division reaches across and down the paper.
    struct PaperExtent {
        int32_t width = 0;
        int32_t height = 0;
    };
    PaperExtent paperExtent_;
    // What the band shows, laid out for the window's width.
    longdiv::BandLayout band_;
    fw::PicturePtr ruled_;
    std::chrono::steady_clock::time_point lastShown_;
};

FW_WINDOW_ACCESSOR(LDwindow)
