// The main window: its design, its controls, the state it keeps about the
// entries (Window1State) and its own events. The entry pipeline, the list's
// filling and the menu commands come on top of this frame.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ClipboardRead.h"
#include "Framework.h"
#include "SideWindows.h"
#include "Window1State.h"

class Window1 : public fw::Window, public Window1State {
public:
    explicit Window1(fw::WindowInit init);

    // ---- construction ----------------------------------------------------
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    // ---- controls, looked up by name -------------------------------------
    virtual fw::TextArea& EditField1();  // the output area
    virtual fw::PushButton& PushButton1();  // "a/b"
    virtual fw::PushButton& PushButton2();  // "a.bcd..."
    virtual fw::PushButton& PushButton3();  // calculator
    virtual fw::PushButton& PushButton4();  // "CF[ ]"
    virtual fw::ListBox& ListBox1();  // the entries list
    virtual fw::PushButton& PushButton5();  // "CF Pic"
    virtual fw::ProgressWheel& ProgressWheel1();
    virtual fw::Label& StaticText1();  // the status label
    virtual fw::PushButton& PBchoice();  // text/list switch
    virtual fw::BevelButton& BBLongDivision();

    // ---- control events ----------------------------------------------------
    virtual void PushButton1_Open();
    virtual void PushButton2_Open();
    virtual void PushButton3_Open();
    virtual void PushButton4_Open();
    virtual void ListBox1_Open();
    virtual bool ListBox1_SortColumn(int32_t column);
    // Still to come with the entry commands, the list and the side windows:
    // they do nothing yet.
    virtual void PushButton1_Action();
    virtual void PushButton2_Action();
    virtual void PushButton3_Action();
    virtual void PushButton4_Action();
    virtual bool ListBox1_CellBackgroundPaint(fw::Graphics& g, int32_t row, int32_t column);
    virtual bool ListBox1_HeaderPressed(int32_t column);
    virtual void PushButton5_Action();
    virtual void PBchoice_Action();
    virtual void BBLongDivision_Action();

    // ---- window events -----------------------------------------------------
    void AddMenuHandlers() override;
    void Event_Open() override;
    void Event_EnableMenuItems() override;
    void Event_Resized() override;

    // ---- menu handlers -----------------------------------------------------
    virtual bool _editfraction_Action();
    virtual bool _editdecimal_Action();
    virtual bool _Editarithmetic_Action();
    virtual bool _EditContinuedFraction_Action();
    virtual bool _editshowlist_Action();
    virtual bool _optionsShowPic_Action();
    virtual bool _EditClearEntrees_Action();
    virtual bool _EditCopyInput_Action();
    virtual bool _EditPasteInput_Action();
    virtual bool _optionsList_Action();
    virtual bool _picfontDefault_Action();
    virtual bool _picfontmain_Action();
    virtual bool _LongDivisionShowDivision_Action();

    // ---- for the application's font commands -------------------------------
    // The output area and the entries list take the font or size; the
    // output's selection is cleared and its caret left at the start.
    virtual void SetOutputFont(const std::string& font);
    virtual void SetOutputFontSize(int32_t size);
    // The font the output area shows.
    virtual std::string OutputFont();

    // ---- views and side windows ---------------------------------------------
    virtual void UpdateWindow();
    // Rebuilds every row of the list from Fr.
    virtual void FillListNow();
    // Hand the value to the picture window / the long-division window (which
    // without a value shows its entry sheet), shown as how says: opened by
    // their commands, refreshed after an entry.
    virtual void PictureSetUp(HandOff how);
    virtual void DivisionSetUp(HandOff how);
    // The value the side windows get: the last one in the text view, the
    // selected row's entry in the list view; null when there is none.
    std::shared_ptr<const Fraction> valueToHandOver();
    // A pasted text as it is read (for Paste Input, or into a text field):
    // whether it may take what its read asks for, and, where it may not, or
    // memory ran out all the same, the message that says so, shown in the
    // window pasted into.
    bool roomToReadPastedText(const fw::Clipboard::TextCost& cost);
    void tellPastedTextNotRead(fw::Window* in, const fw::Clipboard::TextRead& read);

protected:
    // The entry road's hooks (see Window1State).
    void closeSheet(SheetKind kind) override;
    void startCalc() override;
    void EndCalc() override;
    void calcUndone(bool blockRemoved) override;
    void showStatus(const std::string& text) override;
    void showProgress(const ProgressText& text) override;
    void message(const std::string& text, const std::string& explanation) override;
    void blockAdded(const std::string& block) override;
    void FillList() override;
    void entriesCleared() override;
    void CFwindowCheck() override;
    void LDwindowCheck() override;
    void importFinished() override;
    std::optional<uint64_t> sideWindowHolds(PictureSource which) const override;

private:
    // Shows the progress display and the new output blocks: now, or at most
    // once per screen frame while an entry or a paste runs (the last state is
    // always shown: at a message and at the end of the entry or paste).
    void present(bool now);
    // The progress display gone, as between entries (shown at once but
    // during a paste, whose end shows it).
    void showNotBusy();
    // The output blocks the output area shows, and block i of them, newest
    // first, with the empty lines that follow it.
    size_t shownBlockCount() const;
    std::string shownBlock(size_t newest) const;
    int64_t shownBlockLines(size_t newest) const;  // its line ends, counted without building it
    // The list mirrors Fr whenever anybody can see or read it; while it is
    // hidden (or a paste runs) refilling waits until then.
    void syncList();
    // Fills the list now where there is memory for it; otherwise tells so,
    // and the list waits to be filled. True when it was filled.
    bool refillList();

    bool listDirty_ = false;
    // How many times the list was filled, and what it showed when the
    // running entry started: an entry taken back leaves the list as it was
    // unless the list had shown it.
    uint64_t listFills_ = 0;
    struct ListBefore {
        uint64_t fills = 0;
        bool dirty = false;
    } listBefore_;
    // What the progress display and the output area are to show.
    struct Shown {
        bool busy = false;
        std::string status = "Untitled";
        ProgressText progress;
        bool fromProgress = false;
        size_t pendingBlocks = 0;  // output blocks not in the output area yet
    } shown_;
    bool presentedOnce_ = false;
    unsigned presentCalls_ = 0;
    std::chrono::steady_clock::time_point lastPresent_;
};

FW_WINDOW_ACCESSOR(Window1)
