// The continued-fraction entry sheet: terms typed one at a time into a small
// field and collected, with each "enter", into the entry text "3; 7, 15, 1".
// OK (or Ctrl+D) hands the collected text to the main window, which closes
// the sheet. A blue guide line shows the continued fraction of the value
// the main window showed last.
#pragma once

#include <cstdint>
#include <string>

#include "Framework.h"

class WCFinput : public fw::Window {
public:
    explicit WCFinput(fw::WindowInit init);

    // The number of terms accepted so far, an empty or zero whole part included.
    int32_t cfinputcount = 0;
    // The key last typed into the term field (not Return nor Ctrl+D, which
    // never reach it).
    std::string keyhold;

    // ---- construction ----------------------------------------------------
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    // ---- controls, looked up by name ---------------------------------------
    virtual fw::TextField& EditField2();    // the term field
    virtual fw::TextField& EditField3();    // the collected text
    virtual fw::Label& StaticText1();       // "<<<"
    virtual fw::PushButton& PushButton1();  // "enter"
    virtual fw::PushButton& PushButton2();  // "OK"
    virtual fw::PushButton& PushButton3();  // "cancel"
    virtual fw::Label& StaticText2();       // the guide line
    virtual fw::Label& Label1();            // "Ctrl+D" under "OK"
    virtual fw::Label& STwarning();         // why "enter" refused a term, in red

    // ---- events ------------------------------------------------------------
    virtual bool EditField2_KeyDown(fw::TextField& field, const std::string& key);
    virtual void EditField2_TextChange(fw::TextField& field);
    virtual void PushButton1_Action();
    virtual void PushButton1_GotFocus();
    virtual void PushButton2_Action();
    virtual void PushButton2_GotFocus();
    virtual void PushButton3_Action();
    virtual void PushButton3_GotFocus();
    void Event_Activate() override;
    bool Event_KeyDown(const std::string& key) override;
};

FW_WINDOW_ACCESSOR(WCFinput)
