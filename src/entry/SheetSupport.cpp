/*
 * Bridges the framework's sheets to Qt. An event filter turns a window-manager close into a push
 * of the cancel button, and tab order is chained pairwise. The Ctrl state is read from two
 * sources, and a Qt-side digit filter keeps the caret in QString positions.
 */
#include "SheetSupport.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include "EntryRules.h"
#include "Framework.h"

namespace {

class CloseBoxAsCancel : public QObject {
public:
    // Parented to the sheet's widget, so Qt deletes the filter along with it.
    CloseBoxAsCancel(fw::Window& sheet, fw::PushButton& cancel)
        : QObject(sheet.Widget()), sheet_(&sheet), cancel_(&cancel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || watched != parent()) return false;
        event->ignore();  // the sheet goes, if at all, through its cancel button
        // A sheet that is already closed, or a cancel button that is already gone (cancel_ is then
        // null), gets no push.
        if (!sheet_->IsClosed() && cancel_) cancel_->Push();
        return true;
    }

private:
    fw::Window* sheet_;  // lives at least as long as its widget, this filter's parent
    QPointer<fw::PushButton> cancel_;
};

}  // namespace

void closeBoxPushes(fw::Window& sheet, fw::PushButton& cancel) {
    if (QWidget* w = sheet.Widget()) w->installEventFilter(new CloseBoxAsCancel(sheet, cancel));
}

void setTabOrder(std::initializer_list<fw::Control*> chain) {
    const fw::Control* previous = nullptr;
    for (fw::Control* c : chain) {
        // Each control is linked to the one before it; a chain of fewer than two links nothing.
        if (previous) QWidget::setTabOrder(previous->Widget(), c->Widget());
        previous = c;
    }
}

bool commandKeyDown() {
    return fw::Keyboard::AsyncCommandKey() || (QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
}

void applyDigitFilter(fw::TextField& field, const std::string& keyhold) {
    const std::string text = field.Text();
    const std::string filtered = filterDigitField(text, keyhold);
    if (filtered == text) return;
    // Characters removed before the caret move it back by as many.
    const QString before = field.text();
    const QString key = QString::fromStdString(keyhold);
    const int caret = field.cursorPosition();
    int removed = 0;
    // Example: "1a2a3" with key "a" and caret 4 removes the "a"s at 1 and 3, so the caret goes to
    // 2, between "2" and "3" of "123".
    for (qsizetype at = before.indexOf(key); at >= 0 && at < caret; at = before.indexOf(key, at + key.size()))
        removed += static_cast<int>(std::min<qsizetype>(at + key.size(), caret) - at);
    field.SetText(filtered);
    field.setCursorPosition(std::max(0, caret - removed));
}
