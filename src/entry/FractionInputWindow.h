// The fraction entry sheet: a numerator over a denominator, each of up to
// ten digits, with a sign switched by a click on it. Its OK hands the
// fraction to the main window, which closes the sheet; "cancel" closes it.
#pragma once

#include <cstdint>
#include <string>

#include "Framework.h"

class FractionInputWindow : public fw::Window {
public:
    explicit FractionInputWindow(fw::WindowInit init);

    // The numerator (index 0) and denominator (index 1) fields.
    class EFfraction : public fw::TextField {
    public:
        explicit EFfraction(int32_t index) { SetIndex(index); }
    };

    // The key last typed into either field (the digit filter's stored key;
    // not Return, which never reaches a field).
    std::string keyhold;

    // ---- construction ----------------------------------------------------
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    // ---- controls, looked up by name ---------------------------------------
    virtual fw::TextField& EFfraction(int32_t index);
    virtual fw::Line& Line1();          // the fraction bar
    virtual fw::PushButton& PushButton1();  // "OK"
    virtual fw::Label& STwarning();     // the red warning
    virtual fw::PushButton& PushButton2();  // "cancel"
    virtual fw::Label& StaticText1();   // the sign

    // ---- control events ----------------------------------------------------
    virtual void EFfraction_TextChange(fw::TextField& field);
    virtual bool EFfraction_KeyDown(fw::TextField& field, const std::string& key);
    virtual void PushButton1_Action();
    virtual void PushButton1_GotFocus();
    virtual void PushButton2_Action();
    virtual void PushButton2_GotFocus();
    virtual bool StaticText1_MouseDown(int32_t x, int32_t y);

    // The main window's starting fraction: numerator, denominator and sign.
    virtual void prefill(int32_t numerator, int32_t denominator, bool negative);
};

FW_WINDOW_ACCESSOR(FractionInputWindow)
