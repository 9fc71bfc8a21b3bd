// Conversions between the program's UTF-8 texts and the toolkit's strings.
#pragma once

#include <QString>
#include <string>

#include "Color.h"
#include <QColor>

namespace fw::detail {

inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string S(const QString& s) { return s.toUtf8().toStdString(); }
inline QColor QC(Color c) { return QColor(c.r, c.g, c.b, c.a); }
inline Color FC(const QColor& c) {
    return Color(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue()),
                 static_cast<uint8_t>(c.alpha()));
}
// Texts of the designs end their lines with a carriage return; the toolkit
// shows lines ended by a line feed.
inline QString ToDisplay(const std::string& s) {
    QString q = Q(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QChar('\r'), QChar('\n'));
    return q;
}

// A zero-width space: a place where a line may wrap, shown as nothing.
inline constexpr QChar kDigitBreak(0x200B);
// Digit strings of this many digits or more take a break between any two.
inline constexpr qsizetype kLongDigitString = 16;

// The text with a wrap allowed between any two digits of a long digit string
// (a decimal expansion, a number of many digits): otherwise such a string
// either sticks out or wraps after its point, leaving "3." alone on a line.
// Short numbers, which fit a line, stay whole.
inline QString WithDigitBreaks(const QString& text) {
    auto digit = [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; };
    QString out;
    qsizetype copied = 0;  // text before this is in out
    for (qsizetype i = 0; i < text.size();) {
        if (!digit(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && digit(text[end])) ++end;
        if (end - i >= kLongDigitString) {
            if (out.isEmpty()) out.reserve(text.size() + text.size() / 2);
            out += QStringView(text).mid(copied, i - copied);
            for (; i < end; ++i) {
                out += text[i];
                if (i + 1 < end) out += kDigitBreak;
            }
            copied = end;
        }
        i = end;
    }
    if (copied == 0) return text;  // no long digit string: the text as it is
    out += QStringView(text).mid(copied);
    return out;
}

}  // namespace fw::detail
