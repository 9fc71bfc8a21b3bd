// For tests that drive the real program through the X clipboard.
//   clipboard_probe          writes what the clipboard holds as text to
//                            standard output, byte for byte (carriage
//                            returns included);
//   clipboard_probe set TEXT puts TEXT on the clipboard, prints "ready" once
//                            it holds it, and keeps serving it until another
//                            program takes the clipboard or the probe is ended;
//   clipboard_probe set-file PATH
//                            the same with the text of the file PATH (a
//                            text longer than a command's argument may be).
#include <cstdio>
#include <cstring>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const bool fromFile = argc == 3 && std::strcmp(argv[1], "set-file") == 0;
    if (argc == 3 && (std::strcmp(argv[1], "set") == 0 || fromFile)) {
        if (fromFile) {
            QFile file(QString::fromLocal8Bit(argv[2]));
            if (!file.open(QIODevice::ReadOnly)) return 1;
            clipboard->setText(QString::fromUtf8(file.readAll()));
        } else {
            clipboard->setText(QString::fromUtf8(argv[2]));
        }
        QObject::connect(clipboard, &QClipboard::dataChanged, &app, [clipboard] {
            if (!clipboard->ownsClipboard()) QGuiApplication::quit();
        });
        std::puts("ready");
        std::fflush(stdout);
        return QGuiApplication::exec();
    }
    const QMimeData* data = clipboard->mimeData();
    if (!data) return 1;
    QByteArray text = data->data(QStringLiteral("text/plain;charset=utf-8"));
    if (text.isEmpty()) text = data->text().toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return text.isEmpty() ? 1 : 0;
}
