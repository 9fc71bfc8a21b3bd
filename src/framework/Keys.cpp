/*
 * Turns Qt key presses into the framework's key texts, reads shortcut texts into key combinations,
 * and checks key presses against those combinations. KeyText tries four sources in order: a fixed
 * table of editing keys, Ctrl or Meta with a letter, the event's typed text, and finally the key
 * code itself. ParseShortcut takes the last character as the key and the words before it,
 * separated by '+', as modifiers. Matches compares only the modifiers in kRelevant.
 */
#include "Keys.h"

#include <vector>

#include <QKeyEvent>
#include <QKeySequence>

#include "QtText.h"

namespace fw {

namespace {

// Matches masks both sides with this set, so the keypad flag and any other modifier never affect a
// match.
constexpr Qt::KeyboardModifiers kRelevant = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

std::string Ch(char c) { return std::string(1, c); }

// The texts of Return and keypad Enter.
constexpr char kReturn = '\r';
// Enter gets its own character so it can be told apart from Return; KeyReachesField holds back
// both.
constexpr char kEnter = '\x03';

}  // namespace

std::string KeyText(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Backspace: return Ch('\x08');
        case Qt::Key_Delete: return Ch('\x7f');
        case Qt::Key_Return: return Ch(kReturn);
        case Qt::Key_Enter: return Ch(kEnter);
        // Shift+Tab arrives as Backtab but gives the same text; Shift can still be read from the
        // modifiers.
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return Ch('\t');
        case Qt::Key_Escape: return Ch('\x1b');
        case Qt::Key_Left: return Ch('\x1c');
        case Qt::Key_Right: return Ch('\x1d');
        case Qt::Key_Up: return Ch('\x1e');
        case Qt::Key_Down: return Ch('\x1f');
        case Qt::Key_Home: return Ch('\x01');
        case Qt::Key_End: return Ch('\x04');
        case Qt::Key_PageUp: return Ch('\x0b');
        case Qt::Key_PageDown: return Ch('\x0c');
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock: return {};
        default: break;
    }
    const int key = e.key();
    // With Ctrl or Meta the typed text of a letter is a control character, so the letter comes
    // from the key code instead. For example, Ctrl+Shift+C gives key Key_C, c = 'c', and Shift
    // makes it "C".
    if ((e.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && key >= Qt::Key_A && key <= Qt::Key_Z) {
        const char c = static_cast<char>('a' + (key - Qt::Key_A));
        return (e.modifiers() & Qt::ShiftModifier) ? Ch(static_cast<char>(c - 'a' + 'A')) : Ch(c);
    }
    const QString text = e.text();
    // A single control character, as Ctrl with a non-letter can type, is not used as the text; the
    // key code below is tried instead.
    if (!text.isEmpty() && !(text.size() == 1 && text.at(0).unicode() < 32)) return detail::S(text);
    // Qt reports letter keys as capitals, so a letter is made small unless Shift is held: Key_A
    // without Shift gives "a".
    if (key >= 0x20 && key < 0x7f) {
        char c = static_cast<char>(key);
        if (c >= 'A' && c <= 'Z' && !(e.modifiers() & Qt::ShiftModifier)) c = static_cast<char>(c - 'A' + 'a');
        return Ch(c);
    }
    return {};
}

bool KeyReachesField(const std::string& key) { return key != Ch(kReturn) && key != Ch(kEnter); }

std::optional<QKeyCombination> ParseShortcut(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // For "Cmd+Q", keyPart is "Q" and prefix is "Cmd+"; for "1", prefix is empty.
    const std::string keyPart = text.substr(text.size() - 1);
    std::string prefix = text.substr(0, text.size() - 1);
    Qt::KeyboardModifiers mods;
    if (prefix.empty()) {
        mods = Qt::ControlModifier;  // a key alone means the command key with it
    } else {
        // A prefix that does not end in '+' (as in "CmdQ") is rejected; after the '+' is removed,
        // an empty word such as the one in "Cmd++Q" falls to the unknown-word branch and is
        // rejected too.
        if (prefix.back() != '+') return std::nullopt;
        prefix.pop_back();
        size_t start = 0;
        while (start <= prefix.size()) {
            const size_t plus = prefix.find('+', start);
            const std::string word = prefix.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            if (word == "Cmd" || word == "Command")
                mods |= Qt::ControlModifier;
            else if (word == "Option" || word == "Shift")
                mods |= Qt::ShiftModifier;
            else if (word == "Ctrl" || word == "Control")
                mods |= Qt::MetaModifier;
            else if (word == "Alt")
                mods |= Qt::AltModifier;
            else
                return std::nullopt;
            if (plus == std::string::npos) break;
            start = plus + 1;
        }
    }
    // Upper-casing makes "Cmd+Option+c" give key C; a key text that does not parse gives nullopt.
    const QKeySequence seq(detail::Q(keyPart).toUpper());
    if (seq.isEmpty()) return std::nullopt;
    const Qt::Key key = seq[0].key();
    return QKeyCombination(mods, key);
}

std::string ShortcutDisplayText(QKeyCombination c) {
    return detail::S(QKeySequence(c).toString(QKeySequence::NativeText));
}

bool Matches(const QKeyEvent& e, QKeyCombination c) {
    if ((e.modifiers() & kRelevant) != (c.keyboardModifiers() & kRelevant)) return false;
    int key = e.key();
    // Folding Backtab into Tab lets Shift+Tab match a Tab combination that has Shift.
    if (key == Qt::Key_Backtab) key = Qt::Key_Tab;
    return key == c.key();
}

}  // namespace fw
