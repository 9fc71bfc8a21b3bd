// The calculator sheet: two fractions, one of the four operations on them,
// the reduced result as a third fraction, "<" to carry the result into the
// first fraction, and OK to enter the result into the main window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "EntryRules.h"
#include "Framework.h"

class ArithmeticWindow : public fw::Window {
public:
    explicit ArithmeticWindow(fw::WindowInit init);

    // 0, 1: the first fraction; 2, 3: the second; 4, 5: the result.
    class EditField1 : public fw::TextField {
    public:
        explicit EditField1(int32_t index) { SetIndex(index); }
    };
    // "+", "-", "*", "/" and the carry "<".
    class PushButton1 : public fw::PushButton {
    public:
        explicit PushButton1(int32_t index) { SetIndex(index); }
    };

    std::string thestring;
    // ef[i] is the number field i shows, kept current by the field's change;
    // an empty field gives 0.
    std::array<int32_t, 6> ef{};
    std::string s;
    // The key last typed into any of the six fields (not an operator key nor
    // Return, which never reach a field).
    std::string keyhold;
    // Whether field i holds such a number (an optional "-" and digits of a
    // magnitude up to 2147483647) or text the calculator cannot use; ef[i]
    // is 0 for the latter.
    std::array<FieldNumber::Kind, 6> efKind{};

    // ---- construction ----------------------------------------------------
    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    // ---- controls, looked up by name ---------------------------------------
    virtual fw::TextField& EditField1(int32_t index);
    virtual fw::Label& StaticText1();  // "="
    virtual fw::Line& Line1();
    virtual fw::Line& Line2();
    virtual fw::PushButton& PushButton1(int32_t index);
    virtual fw::Label& StaticText2();  // the operator shown
    virtual fw::PushButton& PBOK();
    virtual fw::PushButton& PBCANCEL();
    virtual fw::Label& StaticText3();  // the red warning
    virtual fw::Line& Line3();

    // ---- events ------------------------------------------------------------
    virtual bool EditField1_KeyDown(fw::TextField& field, const std::string& key);
    virtual void EditField1_TextChange(fw::TextField& field);
    virtual void EditField1_GotFocus(fw::TextField& field);
    virtual void EditField1_KeyUp(fw::TextField& field, const std::string& key);
    virtual void PushButton1_Action(fw::PushButton& button);
    virtual void PushButton1_GotFocus(fw::PushButton& button);
    virtual void PBOK_Action();
    virtual void PBCANCEL_Action();
    virtual void PBCANCEL_GotFocus();
    bool Event_KeyDown(const std::string& key) override;

    // Pushes the operator button of key ("+", "-", "*", "/" or "<").
    virtual void Calculate(const std::string& key);

    // The main window's starting fraction, put into the first fraction's fields.
    virtual void prefill(int32_t numerator, int32_t denominator);

private:
    void operation(int32_t index);
    void carry();
    void warn(const std::string& text);
    // Sets a field's text as the program, past the keystroke filter.
    void write(int32_t index, const std::string& text);
    bool writing_ = false;
};

FW_WINDOW_ACCESSOR(ArithmeticWindow)
