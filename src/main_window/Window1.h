// The main window: its design, its controls, the state it keeps about the
// entries (Window1State) and its own events. The entry pipeline, the list's
// filling and the menu commands come on top of this frame.
#pragma once

#include <cstdint>
#include <string>

#include "Framework.h"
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
};

FW_WINDOW_ACCESSOR(Window1)
