// The long-division entry sheet: a divisor left of the division sign and a
// dividend under its bar, seven characters each. OK refuses a value that
// reads as 0, more than one point and anything but digits; otherwise it
// hands both texts unchanged to the long-division window, which works the
// division, closes the sheet and enters the division in the main window.
#pragma once

#include <string>

#include "Framework.h"

class LDwindow;

class LDwindowInput : public fw::Window {
public:
    explicit LDwindowInput(fw::WindowInit init);

    // The key typed last in each field (the keystroke filter's stores; not
    // Return, which never reaches a field).
    std::string keyhold2;  // the dividend's
    std::string keyhold;   // the divisor's

    // ---- construction ------------------------------------------------------
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    // ---- controls, looked up by name ----------------------------------------
    virtual fw::PushButton& PushButton1();  // "close"
    virtual fw::PushButton& PushButton2();  // "OK"
    virtual fw::TextField& EditField1();    // the divisor
    virtual fw::TextField& EditField2();    // the dividend
    virtual fw::Label& StaticText1();       // the warning

    // ---- control and window events -------------------------------------------
    virtual void PushButton1_Action();
    virtual void PushButton1_GotFocus();
    virtual void PushButton2_Action();
    virtual void PushButton2_GotFocus();
    virtual void EditField1_TextChange();
    virtual bool EditField1_KeyDown(const std::string& key);
    virtual void EditField2_TextChange();
    virtual bool EditField2_KeyDown(const std::string& key);
    void Event_Paint(fw::Graphics& g) override;
    void Event_Activate() override;

private:
    void filter(fw::TextField& field, const std::string& key);
    void hideWarning();
};

FW_WINDOW_ACCESSOR(LDwindowInput)

// Shows the entry sheet attached to the long-division window, modal to that
// window only. It returns at once: a caller inside an entry of the main
// window finishes that entry before the sheet's OK can start the next one.
// A sheet already up stays as it is and comes to the front.
void showDivisionSheet(class LDwindow& window);
