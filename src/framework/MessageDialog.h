// The message that ShowMessage shows: the note icon, the message, the
// explanation under it and one "OK" button, the default. Return and keypad
// Enter answer it as OK does wherever the keyboard is in it: on OK, or in
// an explanation clicked into to select lines and copy them (Ctrl+C).
// Escape, and the title bar's close button, dismiss it (as rejected). It is
// laid out as the toolkit's own message box lays out a message, with public
// parts of the toolkit only. An explanation too tall for half the screen (a
// number of thousands of digits) scrolls within the dialog, so the dialog
// stays on the screen with its button in reach.
#pragma once

#include <string>

#include <QDialog>

class QLabel;
class QPushButton;
class QPlainTextEdit;

namespace fw {
class Window;
}

namespace fw::detail {

class MessageDialog : public QDialog {
public:
    // Application-modal, within window when it is given and open.
    MessageDialog(Window* window, const std::string& message, const std::string& explanation);

    QLabel* IconLabel() const { return icon_; }
    QLabel* MessageLabel() const { return message_; }
    // The explanation when it fits as it is; null when it is empty or scrolls.
    QLabel* ExplanationLabel() const { return explanation_; }
    // The explanation when it is too tall and scrolls; null otherwise.
    QPlainTextEdit* ExplanationArea() const { return area_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FitToTexts();

    QLabel* icon_;
    QLabel* message_;
    QLabel* explanation_ = nullptr;
    QPlainTextEdit* area_ = nullptr;
    QPushButton* ok_;
};

}  // namespace fw::detail
