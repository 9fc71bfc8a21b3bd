// The about box: product name, version, author and maker, credits and a build
// label, with a button to the maker's web page. A small fixed window that
// leaves the other windows usable; OK, a press on its background, Ctrl+W,
// Escape and its close box close it.
#pragma once

#include <string>

#include "Framework.h"

class aboutRCwindow : public fw::Window {
public:
    explicit aboutRCwindow(fw::WindowInit i) : Window(i) {}

    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    virtual fw::TextField& TextField1();
    virtual fw::TextField& TextField2();
    virtual fw::TextField& TextField3();
    virtual fw::TextField& TextField4();
    virtual fw::PushButton& PushButton1();
    virtual fw::PushButton& PushButton2();
    virtual fw::TextArea& TextArea1();
    virtual fw::TextField& TextField5();

    virtual void PushButton1_Action(fw::PushButton& button);
    virtual void PushButton2_Action(fw::PushButton& button);
    bool Event_MouseDown(int x, int y) override;
    bool Event_KeyDown(const std::string& key) override;

    // The credits, their lines ended by carriage returns.
    static std::string Credits();
};

// The open about box, made when none is open.
FW_WINDOW_ACCESSOR(aboutRCwindow)

// Shows the about box (made when none is open) and brings it to the front.
void ShowAboutBox();
