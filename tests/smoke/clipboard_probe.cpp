// For tests that drive the real program through the X clipboard.
//   clipboard_probe          writes what the clipboard holds as text to
//                            standard output, byte for byte (carriage
//                            returns included);
//   clipboard_probe set TEXT puts TEXT on the clipboard, prints "ready" once
//                            it holds it, and keeps serving it until another
//                            program takes the clipboard or the probe is ended;
//   clipboard_probe set-file PATH
//                            the same with the text of the file PATH (a
//                            text longer than a command's argument may be);
//   clipboard_probe drop PATH
//                            shows a window titled "drop target" that takes
//                            a drop of text, writes the text dropped to
//                            PATH, prints "dropped N" (its bytes) and ends;
//                            prints "ready" once the window shows.
#include <cstdio>
#include <cstring>

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QWindow>

namespace {

// A window that takes any drop of text.
class DropTarget : public QWindow {
public:
    explicit DropTarget(QString path) : path_(std::move(path)) {}

protected:
    bool event(QEvent* e) override {
        switch (e->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove:
                static_cast<QDropEvent*>(e)->acceptProposedAction();
                return true;
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(e);
                const QByteArray text = drop->mimeData()->data(QStringLiteral("text/plain;charset=utf-8"));
                drop->acceptProposedAction();
                QFile file(path_);
                if (file.open(QIODevice::WriteOnly)) file.write(text);
                std::printf("dropped %lld\n", static_cast<long long>(text.size()));
                std::fflush(stdout);
                // After the drop has been answered, not within it.
                QMetaObject::invokeMethod(qApp, &QGuiApplication::quit, Qt::QueuedConnection);
                return true;
            }
            default: return QWindow::event(e);
        }
    }

private:
    QString path_;
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "drop") == 0) {
        DropTarget target(QString::fromLocal8Bit(argv[2]));
        target.setTitle(QStringLiteral("drop target"));
        target.setGeometry(620, 80, 360, 600);
        target.show();
        std::puts("ready");
        std::fflush(stdout);
        return QGuiApplication::exec();
    }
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
