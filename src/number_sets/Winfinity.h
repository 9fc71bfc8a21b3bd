// The number-sets window: a fixed table of four number sets (integers,
// rationals, algebraic and transcendental numbers) against seven properties
// of infinity, laid over a backdrop picture that carries the row labels and
// headers, with an explanation pane below.
//
// While the pointer is over a cell the cell is yellow and the pane explains
// it; leaving the cell empties the pane. A press on a row label, a column
// header, the side or top header or the background explains that area. The
// key W closes the window; Copy puts the explanation shown last, or the
// backdrop picture once the pane is empty, on the clipboard.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Framework.h"

class Winfinity : public fw::Window {
public:
    explicit Winfinity(fw::WindowInit init);

    // The single-line cells of one property column form an array; each
    // member is made with its place in that array.
    template <int Column>
    class CellField : public fw::TextField {
    public:
        explicit CellField(int32_t index) { SetIndex(index); }
    };

    // The cell families: the seven arrays of single-line cells and the three
    // two-line cells.
    enum class Family {
        TextField1, TextField2, TextField3, TextField4, TextField5, TextField6, TextField7,
        TextArea1, TextArea2, TextArea3,
    };

    // The caption and text of the explanation shown last, for Copy. Empty
    // until a cell is entered or an area pressed; leaving a cell keeps it.
    std::string thestring;
    // Kept for the window's design; nothing draws into it.
    fw::PicturePtr thepic;

    // ---- construction ----------------------------------------------------
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    // ---- controls ----------------------------------------------------------
    // Members 0-3 of TextField1, 2, 3 and 7; 0-2 of TextField4, 5 and 6
    // (any other index throws std::out_of_range).
    virtual fw::TextField& TextField1(int32_t index);
    virtual fw::TextField& TextField2(int32_t index);
    virtual fw::TextField& TextField3(int32_t index);
    virtual fw::TextField& TextField4(int32_t index);
    virtual fw::TextArea& TextArea1();  // MEASURE of the transcendentals
    virtual fw::TextField& TextField5(int32_t index);
    virtual fw::TextArea& TextArea2();  // DECIMAL DIGITS of the rationals
    virtual fw::TextField& TextField6(int32_t index);
    virtual fw::TextField& TextField7(int32_t index);
    virtual fw::TextArea& TextArea3();  // CONTINUED FRACTION of the algebraics
    virtual fw::TextArea& TAvexaChat();  // the explanation pane
    virtual fw::Canvas& Canvas1();       // lies over the top header

    // ---- cells: the pointer enters, presses, leaves ---------------------------
    virtual void TextField1_MouseEnter(fw::Control& cell) { CellEnter(Family::TextField1, cell); }
    virtual bool TextField1_MouseDown(fw::Control&, int32_t, int32_t) { return true; }
    virtual void TextField1_MouseExit(fw::Control& cell) { CellExit(Family::TextField1, cell); }
    virtual bool TextField2_MouseDown(fw::Control&, int32_t, int32_t) { return true; }
    virtual void TextField2_MouseEnter(fw::Control& cell) { CellEnter(Family::TextField2, cell); }
    virtual void TextField2_MouseExit(fw::Control& cell) { CellExit(Family::TextField2, cell); }
    virtual bool TextField3_MouseDown(fw::Control&, int32_t, int32_t) { return true; }
    virtual void TextField3_MouseEnter(fw::Control& cell) { CellEnter(Family::TextField3, cell); }
    virtual void TextField3_MouseExit(fw::Control& cell) { CellExit(Family::TextField3, cell); }
    virtual bool TextField4_MouseDown(fw::Control&, int32_t, int32_t) { return true; }
    virtual void TextField4_MouseExit(fw::Control& cell) { CellExit(Family::TextField4, cell); }
    virtual void TextField4_MouseEnter(fw::Control& cell) { CellEnter(Family::TextField4, cell); }
    virtual bool TextArea1_MouseDown(fw::Control&, int32_t, int32_t) { return true; }
    virtual void TextArea1_MouseExit(fw::Control& cell) { CellExit(Family::TextArea1, cell); }
    virtual void TextArea1_MouseEnter(fw::Control& cell) { CellEnter(Family::TextArea1, cell); }
    virtual bool TextField5_MouseDown(fw::Control&, int32_t, int32_t) { return true; }
    virtual void TextField5_MouseExit(fw::Control& cell) { CellExit(Family::TextField5, cell); }
    virtual void TextField5_MouseEnter(fw::Control& cell) { CellEnter(Family::TextField5, cell); }
    virtual bool TextArea2_MouseDown(fw::Control&, int32_t, int32_t) { return true; }
    virtual void TextArea2_MouseExit(fw::Control& cell) { CellExit(Family::TextArea2, cell); }
    virtual void TextArea2_MouseEnter(fw::Control& cell) { CellEnter(Family::TextArea2, cell); }
    virtual bool TextField6_MouseDown(fw::Control&, int32_t, int32_t) { return true; }
    virtual void TextField6_MouseExit(fw::Control& cell) { CellExit(Family::TextField6, cell); }
    virtual void TextField6_MouseEnter(fw::Control& cell) { CellEnter(Family::TextField6, cell); }
    virtual bool TextField7_MouseDown(fw::Control&, int32_t, int32_t) { return true; }
    virtual void TextField7_MouseExit(fw::Control& cell) { CellExit(Family::TextField7, cell); }
    virtual void TextField7_MouseEnter(fw::Control& cell) { CellEnter(Family::TextField7, cell); }
    virtual bool TextArea3_MouseDown(fw::Control&, int32_t, int32_t) { return true; }
    virtual void TextArea3_MouseExit(fw::Control& cell) { CellExit(Family::TextArea3, cell); }
    virtual void TextArea3_MouseEnter(fw::Control& cell) { CellEnter(Family::TextArea3, cell); }

    // ---- window events and menu ------------------------------------------------
    void AddMenuHandlers() override;
    // Explains the row label, header or background under the press.
    bool Event_MouseDown(int x, int y) override;
    // "w" or "W", with or without modifier keys, closes the window.
    bool Event_KeyDown(const std::string& key) override;
    void Event_EnableMenuItems() override;
    virtual bool _EditCopy_Action();

private:
    void CellEnter(Family family, fw::Control& raised);
    void CellExit(Family family, fw::Control& raised);
    fw::TextField& Member(int column, int32_t index);
    // The table as shown: the backdrop with every cell drawn on it; null
    // without a backdrop.
    fw::PicturePtr TablePicture();

    std::array<std::vector<fw::TextField*>, 7> fields_;  // by column, by index
    std::array<fw::TextArea*, 3> areas_{};
    fw::TextArea* pane_ = nullptr;
    fw::Canvas* canvas_ = nullptr;
};

// The open number-sets window, made when none is open.
FW_WINDOW_ACCESSOR(Winfinity)
