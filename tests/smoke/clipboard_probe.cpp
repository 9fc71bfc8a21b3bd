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
//                            prints "ready" once the window shows, and
//                            "over" each time a drag moving over it has been
//                            answered (see DropTarget).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

// A window that takes any drop of text. A drag's source lets the drop go
// only once the target's answer to where the drag is (XdndStatus) has
// come back to it; let go before that, it cancels the drop. So the window
// says "over" once its answer to a move is on the display: whatever the
// display is told after that (the button let go) reaches the source after
// the answer.
class DropTarget : public QWindow {
public:
    explicit DropTarget(QString path) : path_(std::move(path)) {}

protected:
    bool event(QEvent* e) override {
        switch (e->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove:
                static_cast<QDropEvent*>(e)->acceptProposedAction();
                // The toolkit sends its answer once this returns.
                QMetaObject::invokeMethod(this, &DropTarget::SayAnswered, Qt::QueuedConnection);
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
    // A round trip to the display: it has taken every request sent before
    // it, the answer among them.
    static void SayAnswered() {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t* c = x11->connection();
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        }
        std::puts("over");
        std::fflush(stdout);
    }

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
