#include "DocumentWindow.h"

FW_DEFINE_WINDOW_ACCESSOR(WindowDoc)

namespace {

// Ctrl+W closes the window whichever of the window and its text area has the
// key. Ctrl counts when it came with the key or is down while the key is
// handled: a busy program handles a quick Ctrl+W after Ctrl is let go.
void CloseOnCommandW(fw::Window& window, const std::string& key) {
    if (fw::Keyboard::CommandKeyDown() && (key == "w" || key == "W")) window.Close();
}

}  // namespace

void WindowDoc::Layout() {
    SetFrame(fw::Frame::Document);
    SetTitle("Untitled");
    SetMinSize(64, 64);
    SetMaxSize(32000, 32000);
    SetSize(475, 304);
    SetBackColor(std::nullopt);
    SetCloseButton(true);
    SetMinimizeButton(true);
    SetMaximizeButton(false);
    SetResizable(true);
    SetLiveResize(true);
    SetVisible(true);
}

void WindowDoc::CreateControls() { _CreateControls0(); }

void WindowDoc::_CreateControls0() {
    auto& area = AddControl<fw::TextArea>("TextArea1");
    area.SetBounds(1, 1, 466, 291);
    // The text follows every resize, keeping its margins of 1, 1, 8 and 12.
    area.LockLeft = area.LockTop = area.LockRight = area.LockBottom = true;
    area.SetText("");
    area.SetStyled(true);
    area.SetReadOnly(true);
    area.SetScrollbarVertical(true);
    area.SetScrollbarHorizontal(false);
    area.SetTextFont("System");
    area.SetTextSize(0);
    area.SetBold(false);
    area.SetItalic(false);
    area.SetUnderline(false);
    area.SetAlignment(fw::TextAlign::Default);
    area.SetTextColor(fw::Color::Hex(0x000000));
    area.SetBackColor(fw::Color::Hex(0xFFFFFF));
    area.SetBorder(true);
    area.SetSpellChecking(true);
    area.SetHideSelection(true);
    area.SetAcceptFocus(true);
    area.SetAcceptTabs(false);
    area.SetLimitText(0);
    area.SetEnabled(true);
    area.SetVisible(true);
    area.KeyDown = [this](fw::TextArea& a, const std::string& key) { return TextArea1_KeyDown(a, key); };
}

fw::TextArea& WindowDoc::TextArea1() { return ControlNamed<fw::TextArea>("TextArea1"); }

bool WindowDoc::TextArea1_KeyDown(fw::TextArea&, const std::string& key) {
    CloseOnCommandW(*this, key);
    return false;
}

bool WindowDoc::Event_KeyDown(const std::string& key) {
    CloseOnCommandW(*this, key);
    return false;
}

void ShowDocumentWindow(const std::string& title, const std::string& text) {
    WindowDoc().TextArea1().SetText(text);
    WindowDoc().SetTitle(title);
    WindowDoc().Show();
}
