/*
 * Test helpers that drive program windows through the toolkit. EnsureApplication must run first:
 * it makes one offscreen application that counts exceptions escaping event delivery. Settle
 * flushes pending events and destroys closed windows. The recorders and ModalAnswerer replace the
 * message handler, URL opener or modal runner while they live and put the previous one back when
 * destroyed. The remaining functions send synthetic keys, clicks, menu choices and hover events,
 * and inspect the result.
 */
#include "FrameworkTesting.h"

#include <stdexcept>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QColor>
#include <QEnterEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include "QtText.h"
#include "ToolkitThreads.h"

namespace fw::test {

namespace {
// Raised by CheckedApplication::notify and read by ExceptionsThroughToolkit; nothing resets it, so
// tests compare it before and after.
int g_exceptionsThroughToolkit = 0;

// The tests' application object: it counts every exception that comes out
// of the toolkit's delivery of an event, which the program never lets
// happen (the toolkit is built without exceptions).
class CheckedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            ++g_exceptionsThroughToolkit;
            // The exception is only counted; rethrowing keeps it on its way.
            throw;
        }
    }
};
}  // namespace

void EnsureApplication() {
    static QApplication* app = nullptr;
    // Any existing application, including one made elsewhere, is kept, so only the first call
    // makes one. The platform variable is set before construction, which is when the application
    // reads it.
    if (app || QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because the application keeps using argc and argv for its whole lifetime.
    static int argc = 1;
    static char name[] = "ratiocraft-tests";
    static char* argv[] = {name, nullptr};
    app = new CheckedApplication(argc, argv);
    // Closing every window must not end the application between tests.
    QApplication::setQuitOnLastWindowClosed(false);
    // The toolkit's drawing threads as the program keeps them: one, never
    // ended. The tests draw as the program does, without handing the pieces
    // of each large fill to a thread per core and waiting for them all.
    fw::KeepToolkitThreads();
}

int ExceptionsThroughToolkit() { return g_exceptionsThroughToolkit; }

void Settle() {
    // Three rounds, because handling one round's events can post more.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // Closed windows are destroyed here, as the event loop does after its outermost handler.
    Window::CollectClosed();
}

MessageRecorder::MessageRecorder() {
    // The lambda captures this, which the destructor's restore keeps valid. OnMessage gets the
    // entry just stored.
    previous_ = SetMessageHandler([this](Window* w, const std::string& m, const std::string& e) {
        messages_.push_back({w, m, e});
        if (OnMessage) OnMessage(messages_.back());
    });
}

MessageRecorder::~MessageRecorder() { SetMessageHandler(std::move(previous_)); }

UrlRecorder::UrlRecorder() {
    previous_ = SetUrlOpener([this](const std::string& url) { urls_.push_back(url); });
}

UrlRecorder::~UrlRecorder() { SetUrlOpener(std::move(previous_)); }

ModalAnswerer::ModalAnswerer(std::function<void(Window&)> answer) : answer_(std::move(answer)) {
    // Every window handed over is counted and kept, even with no answer. With no answer the runner
    // returns at once, so ShowModal does too.
    previous_ = Window::SetModalRunner([this](Window& w) {
        ++count_;
        shown_.push_back(&w);
        if (answer_) answer_(w);
    });
}

ModalAnswerer::~ModalAnswerer() { Window::SetModalRunner(std::move(previous_)); }

namespace {

// Keys go where the keyboard is: the focused control's widget, or else the top-level widget.
QWidget* KeyTarget(Window& window) {
    if (Control* c = window.FocusedControl()) return c->Widget();
    return window.Widget();
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(key), text, mods);
}

}  // namespace

void Type(Control& control, const std::string& text) {
    QWidget* w = control.Widget();
    for (QChar ch : detail::Q(text)) {
        // Each character is sent as the key of its upper-case code with the character as text: 'a'
        // gives key 'A' and text "a".
        int key = ch.toUpper().unicode();
        // Both CR and LF send Return with text "\r", so "\r\n" sends two Returns.
        if (ch == QChar('\r') || ch == QChar('\n')) {
            SendKey(w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            continue;
        }
        SendKey(w, key, Qt::NoModifier, QString(ch));
    }
}

void PressKey(Control& control, int key, Qt::KeyboardModifiers modifiers, const std::string& text) {
    SendKey(control.Widget(), key, modifiers, detail::Q(text));
}

void PressKey(Window& window, int key, Qt::KeyboardModifiers modifiers, const std::string& text) {
    SendKey(KeyTarget(window), key, modifiers, detail::Q(text));
}

void PressShortcut(Window& window, const std::string& shortcut) {
    const auto c = ParseShortcut(shortcut);
    // A string that does not parse is an error rather than a silent no-op; the key is then sent
    // with empty text.
    if (!c) throw std::invalid_argument("not a shortcut: " + shortcut);
    SendKey(KeyTarget(window), c->key(), c->keyboardModifiers(), QString());
}

QMenu* OpenMenu(Window& window, MenuItem& menu) {
    // A window without a widget counts as having no bar and throws.
    auto* menuBar = window.Widget() ? window.Widget()->findChild<QMenuBar*>() : nullptr;
    if (!menuBar) throw std::logic_error("the window shows no menu bar");
    // Clicks the centre of the menu's title in the bar, as a user opens it.
    QTest::mouseClick(menuBar, Qt::LeftButton, Qt::NoModifier, menuBar->actionGeometry(menu.Action()).center());
    return menu.Submenu();
}

void ChooseInMenu(QMenu& open, MenuItem& item) {
    QMenu* menu = &open;
    // An item whose parent's submenu is not the open menu is reached in one step: the parent is
    // made active and Right opens its submenu.
    if (item.Parent() && item.Parent()->Submenu() != menu) {
        menu->setActiveAction(item.Parent()->Action());
        QTest::keyClick(menu, Qt::Key_Right);  // opens the submenu
        menu = item.Parent()->Submenu();
    }
    menu->setActiveAction(item.Action());
    QTest::keyClick(menu, Qt::Key_Return);
}

void Click(Control& control, int x, int y) {
    QWidget* w = control.Widget();
    // A negative x or y clicks the centre.
    QPoint p = (x < 0 || y < 0) ? w->rect().center() : QPoint(x, y);
    // Item views take their clicks in their viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        QTest::mouseClick(area->viewport(), Qt::LeftButton, Qt::NoModifier, area->viewport()->mapFrom(w, p));
        return;
    }
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
}

void ClickWindow(Window& window, int x, int y) {
    QWidget* content = window.Content();
    // childAt picks the topmost child under the point, so the click lands on a control there, as a
    // real click would; the point is mapped into that child's coordinates.
    QWidget* target = content->childAt(x, y);
    if (!target) target = content;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(content, QPoint(x, y)));
}

void Enter(Control& control) {
    QWidget* w = control.Widget();
    const QPointF local = w->rect().center();
    // The enter point is the widget's centre, given in local and global coordinates.
    QEnterEvent e(local, w->mapToGlobal(local), w->mapToGlobal(local));
    QApplication::sendEvent(w, &e);
}

void Leave(Control& control) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(control.Widget(), &e);
}

QImage Grab(Window& window) { return window.Widget()->grab().toImage(); }
QImage Grab(Control& control) { return control.Widget()->grab().toImage(); }

::testing::AssertionResult EveryMenuShown(Window& window) {
    // Only the bar that is a direct child of the window counts.
    auto* bar = window.Widget()->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar || bar->isHidden()) return ::testing::AssertionFailure() << window.Title() << " shows no menu bar";
    for (QAction* action : bar->actions()) {
        // Every menu title must lie wholly inside the bar.
        if (!bar->rect().contains(bar->actionGeometry(action)))
            return ::testing::AssertionFailure() << "the menu " << action->text().toStdString() << " reaches past the bar's "
                                                 << bar->width() << " pixels";
    }
    // The one button a bar shows is its extension mark, shown when it folds menus.
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->isVisible()) return ::testing::AssertionFailure() << "the bar shows its extension mark";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult InViewBehind(Window& window, Window& front) {
    // Checked in order: window visible, not minimised, front is the program's front window, and
    // front holds the toolkit's active window.
    if (!window.Visible()) return ::testing::AssertionFailure() << window.Title() << " is hidden";
    if (window.Widget()->isMinimized()) return ::testing::AssertionFailure() << window.Title() << " is minimised";
    if (Window::Front() != &front) return ::testing::AssertionFailure() << front.Title() << " is not in front";
    if (QApplication::activeWindow() != front.Widget())
        return ::testing::AssertionFailure() << front.Title() << " does not have the keyboard";
    return ::testing::AssertionSuccess();
}

bool AllWhite(const QImage& image) {
    // An exact comparison per pixel; an empty image counts as all white.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) return false;
    return true;
}

bool TextFitsWithoutScrolling(TextArea& area) {
    QPlainTextEdit& edit = area;
    // Polishing applies the style, and so the margins, before measuring.
    edit.ensurePolished();
    // The document is laid out at the viewport's width once the area has its
    // size. Lines start below the top margin; the margin below the last line
    // may fall outside the area without hiding anything.
    QTextDocument* doc = edit.document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    // The sum starts with the top margin and adds the height of each block; the bottom margin is
    // never added. Example: margin 4 and two blocks of 16 give 36, which fits a viewport of 40.
    qreal bottom = doc->documentMargin();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // Called for its side effect; the returned rectangle is unused.
        layout->blockBoundingRect(b);  // lays the block out at the present width
        bottom += b.layout()->boundingRect().height();
    }
    return bottom <= edit.viewport()->height();
}

}  // namespace fw::test
