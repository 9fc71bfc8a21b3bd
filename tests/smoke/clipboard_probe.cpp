// Writes what the X clipboard holds as text to standard output, byte for
// byte (carriage returns included), for tests that drive the real program.
#include <cstdio>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return 1;
    QByteArray text = data->data(QStringLiteral("text/plain;charset=utf-8"));
    if (text.isEmpty()) text = data->text().toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return text.isEmpty() ? 1 : 0;
}
