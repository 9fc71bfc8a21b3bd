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

}  // namespace fw::detail
