// The document window: one help or background text at a time, to scroll,
// select and read but not change. The documents menu's commands show their
// texts here; a further command replaces text and title in the same window.
// It closes with its close box or Ctrl+W.
#pragma once

#include <string>

#include "Framework.h"

class WindowDoc : public fw::Window {
public:
    explicit WindowDoc(fw::WindowInit i) : Window(i) {}

    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    virtual fw::TextArea& TextArea1();

    virtual bool TextArea1_KeyDown(fw::TextArea& area, const std::string& key);
    bool Event_KeyDown(const std::string& key) override;
};

// The open document window, made when none is open.
FW_WINDOW_ACCESSOR(WindowDoc)

// Shows text under title in the document window (made when none is open)
// and brings it to the front. The shell's documents commands come here.
void ShowDocumentWindow(const std::string& title, const std::string& text);
