// The decimal entry sheet: a number between 0 and 1 as the digits after the
// point that do not repeat and the block that repeats for ever. The integer
// part is shown but held at "0". A blue guide label shows the decimal
// expansion of the value the main window showed last.
#pragma once

#include <cstdint>
#include <string>

#include "Framework.h"

class decimalInputWindow : public fw::Window {
public:
    explicit decimalInputWindow(fw::WindowInit init);

    // The integer part (index 0), the non-repeating (1) and repeating (2) digits.
    class EditField1 : public fw::TextField {
    public:
        explicit EditField1(int32_t index) { SetIndex(index); }
    };
    // The captions: ".", "<", ">", "(non repeat digits)", "( repeating digits)".
    class StaticText1 : public fw::Label {
    public:
        explicit StaticText1(int32_t index) { SetIndex(index); }
    };

    // The key last typed into any of the three fields (not Return, which
    // never reaches a field).
    std::string keyhold;

    // ---- construction ----------------------------------------------------
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    // ---- controls, looked up by name ---------------------------------------
    virtual fw::TextField& EditField1(int32_t index);
    virtual fw::PushButton& PushButton1();  // "OK"
    virtual fw::PushButton& PushButton2();  // "cancel"
    virtual fw::Label& StaticText1(int32_t index);
    virtual fw::Label& StaticText2();  // the guide label

    // ---- events ------------------------------------------------------------
    virtual bool EditField1_KeyDown(fw::TextField& field, const std::string& key);
    virtual void EditField1_TextChange(fw::TextField& field);
    virtual void PushButton1_Action();
    virtual void PushButton1_GotFocus();
    virtual void PushButton2_Action();
    virtual void PushButton2_GotFocus();
    void Event_Activate() override;
};

FW_WINDOW_ACCESSOR(decimalInputWindow)
