#include <QKeyEvent>
#include <QString>

#include <gtest/gtest.h>

#include "Keys.h"

// Which keys pressed in a one-line field go into it: Return and keypad Enter,
// with or without Shift, go on to the field's window (its default button);
// every key that types or edits goes into the field.
TEST(KeysTest, EveryKeyButReturnAndEnterReachesAField) {
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool reaches;
    } keys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), false},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"), false},
        {"a digit", Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), true},
        {"a letter", Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true},
        {"a minus", Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"), true},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), true},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), true},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), true},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), true},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), true},
        {"Left", Qt::Key_Left, Qt::NoModifier, QString(), true},
        {"Home", Qt::Key_Home, Qt::NoModifier, QString(), true},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        const QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        EXPECT_EQ(fw::KeyReachesField(fw::KeyText(press)), k.reaches);
    }
}
