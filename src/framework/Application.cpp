#include "Application.h"

#include <cctype>
#include <cstdlib>
#include <functional>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "Dispatch.h"
#include "Keys.h"
#include "Menu.h"
#include "TextControls.h"
#include "Window.h"
#include "WindowImpl.h"

namespace fw {

namespace {

Application* g_app = nullptr;
bool g_quit = false;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

enum class EditOp { None, Undo, Cut, Copy, Paste, Clear, SelectAll };

EditOp EditOpOf(const MenuItem& item) {
    const std::string n = Lower(item.Name());
    if (n == "editundo") return EditOp::Undo;
    if (n == "editcut") return EditOp::Cut;
    if (n == "editcopy") return EditOp::Copy;
    if (n == "editpaste") return EditOp::Paste;
    if (n == "editclear") return EditOp::Clear;
    if (n == "editselectall") return EditOp::SelectAll;
    return EditOp::None;
}

// The window a command from the bar of window (null: from no bar in
// particular) is meant for.
Window* CommandWindow(Window* window) {
    if (window && !window->IsClosed()) return window;
    return Window::Front();
}

// The focused text control of the program's window, if any: of the given
// window (whether or not it is active), else of the active one.
QWidget* FocusedText(Window* window = nullptr) {
    QWidget* f = window && window->Widget() ? window->Widget()->focusWidget() : QApplication::focusWidget();
    if (!f || !detail::OwnerOf(f)) return nullptr;
    if (dynamic_cast<KeyCatcher*>(f)) return nullptr;  // takes keys, holds no text to edit
    if (qobject_cast<QLineEdit*>(f) || qobject_cast<QPlainTextEdit*>(f) || qobject_cast<QTextEdit*>(f)) return f;
    return nullptr;
}

bool ReadOnly(QWidget* w) {
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->isReadOnly();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->isReadOnly();
    return true;
}

bool EditEnabled(EditOp op, QWidget* text) {
    if (!text || op == EditOp::None) return false;
    switch (op) {
        case EditOp::Copy:
        case EditOp::SelectAll: return true;
        default: return !ReadOnly(text);
    }
}

void DoEdit(EditOp op, QWidget* w) {
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
        switch (op) {
            case EditOp::Undo: l->undo(); break;
            case EditOp::Cut: l->cut(); break;
            case EditOp::Copy: l->copy(); break;
            case EditOp::Paste:
                if (auto* field = dynamic_cast<TextField*>(l))
                    field->Paste();
                else
                    l->paste();
                break;
            case EditOp::Clear: l->del(); break;
            case EditOp::SelectAll: l->selectAll(); break;
            case EditOp::None: break;
        }
        return;
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        switch (op) {
            case EditOp::Undo: p->undo(); break;
            case EditOp::Cut: p->cut(); break;
            case EditOp::Copy:
                if (auto* area = dynamic_cast<TextArea*>(p))
                    area->Copy();  // a log area looks for the memory first
                else
                    p->copy();
                break;
            case EditOp::Paste:
                if (auto* area = dynamic_cast<TextArea*>(p))
                    area->Paste();
                else
                    p->paste();
                break;
            case EditOp::Clear: p->textCursor().removeSelectedText(); break;
            case EditOp::SelectAll:
                if (auto* area = dynamic_cast<TextArea*>(p))
                    area->SelectAll();  // of a log area, the whole log
                else
                    p->selectAll();
                break;
            case EditOp::None: break;
        }
    }
}

bool AnyHandler(const MenuItem& item, Window* window) {
    if (window && window->HasMenuHandler(item.Name())) return true;
    return g_app && g_app->HasMenuHandler(item.Name());
}

// Menu shortcuts of the program's windows, before the focused control sees the key.
class KeyRouter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        // A shortcut whose command failed was still spent on the command.
        bool taken = false;
        DispatchVoid([&] { Route(o, static_cast<QKeyEvent*>(e), taken); });
        if (taken) e->accept();
        return taken;
    }

private:
    // Runs the command the key is the shortcut of, if it is one; taken
    // turns true as the command starts.
    static void Route(QObject* o, QKeyEvent* key, bool& taken) {
        auto* widget = qobject_cast<QWidget*>(o);
        if (!widget || QApplication::activePopupWidget()) return;
        Window* window = detail::OwnerOf(widget);
        if (!window || window->IsClosed()) return;
        MenuBar* bar = window->GetMenuBar();
        if (!bar) return;
        const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
        int code = key->key();
        if (code == Qt::Key_Backtab) code = Qt::Key_Tab;
        if (!(mods & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))) return;
        MenuItem* item = bar->FindByShortcut(QKeyCombination(mods, static_cast<Qt::Key>(code)));
        if (!item) return;
        // Cut, Copy, Paste, ... that the program does not handle belong to the text control.
        if (EditOpOf(*item) != EditOp::None && !AnyHandler(*item, window) && FocusedText()) return;
        taken = true;
        // The command is the window's the key was typed in, whichever the
        // window system says is in front at this moment.
        if (Window::Front() != window) window->Widget()->activateWindow();
        Application::DoMenuCommand(*item, window);
    }
};

}  // namespace

namespace detail {
void EnsureKeyRouting() {
    static KeyRouter* router = nullptr;
    if (router || !QCoreApplication::instance()) return;
    router = new KeyRouter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(router);
    SetMenuCommandSink([](MenuItem& item, QMenuBar* from) { Application::RouteCommand(item, OwnerOf(from)); });
    SetMenuShowSink([](QMenuBar* from) { Application::RunEnablingPass(OwnerOf(from)); });
}
}  // namespace detail

Application::Application() { detail::EnsureKeyRouting(); }

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::Instance() { return g_app; }

void Application::Register(Application* app) {
    g_app = app;
    detail::EnsureKeyRouting();
}

void Application::AddMenuHandler(const std::string& name, std::function<bool()> handler) {
    if (!handler) return;
    handlers_[Lower(name)] = [h = std::move(handler)](int32_t) { return h(); };
}

void Application::AddMenuHandler(const std::string& name, std::function<bool(int32_t)> handler) {
    if (!handler) return;
    handlers_[Lower(name)] = std::move(handler);
}

bool Application::HasMenuHandler(std::string_view name) const { return handlers_.count(Lower(name)) > 0; }

std::optional<bool> Application::RunMenuHandler(std::string_view name, int32_t index) {
    auto it = handlers_.find(Lower(name));
    if (it == handlers_.end()) return std::nullopt;
    auto handler = it->second;
    return Dispatch(false, [&] { return handler(index); });
}

void Application::RunEnablingPass(Window* window) {
    Window* target = CommandWindow(window);
    MenuBar* bar = target && target->GetMenuBar() ? target->GetMenuBar() : (g_app ? g_app->GetMenuBar() : nullptr);
    if (!bar) return;
    QWidget* text = FocusedText(window ? target : nullptr);
    bar->ForEach([&](MenuItem& item) {
        if (&item == bar || item.IsSeparator()) return;
        if (item.Parent() == bar || item.GetKind() == MenuItem::Kind::Quit) {
            item.SetEnabled(true);
            return;
        }
        if (!item.AutoEnable()) return;
        item.SetEnabled(AnyHandler(item, target) || EditEnabled(EditOpOf(item), text));
    });
    if (g_app) {
        Application* app = g_app;
        DispatchVoid([app] { app->Event_EnableMenuItems(); });
    }
    if (target && !target->IsClosed()) DispatchVoid([target] { target->Event_EnableMenuItems(); });
    if (target && !target->IsClosed()) {
        if (Control* c = target->FocusedControl(); c && c->EnableMenuItems) DispatchVoid([c] { c->EnableMenuItems(*c); });
    }
    // A submenu that holds an item that can be chosen is enabled, so that it
    // can be opened, deepest first, whether or not an enabling event named it.
    std::function<bool(MenuItem&)> enableSubmenus = [&](MenuItem& item) {
        bool any = false;
        for (size_t i = 0; i < item.Count(); ++i) {
            MenuItem& child = *item.Item(i);
            if (child.IsSeparator()) continue;
            if (child.HasChildren()) enableSubmenus(child);
            any = any || child.Enabled();
        }
        if (any && &item != bar && item.Parent() != bar && item.AutoEnable() && !item.Enabled()) item.SetEnabled(true);
        return any;
    };
    enableSubmenus(*bar);
}

bool Application::DoMenuCommand(MenuItem& item, Window* window) {
    RunEnablingPass(window);
    if (!item.Enabled()) return false;
    RouteCommand(item, window);
    return true;
}

void Application::RouteCommand(MenuItem& item, Window* window) {
    if (item.GetKind() == MenuItem::Kind::Quit) {
        Quit();
        return;
    }
    const std::string name = item.Name();
    const int32_t index = item.Index();
    Window* target = CommandWindow(window);
    bool ran = false;
    if (target) {
        if (auto r = target->RunMenuHandler(name, index)) {
            ran = true;
            if (*r) return;
        }
    }
    if (g_app) {
        if (auto r = g_app->RunMenuHandler(name, index)) return;
    }
    if (!ran) {
        const EditOp op = EditOpOf(item);
        if (QWidget* text = FocusedText(window ? target : nullptr); text && EditEnabled(op, text)) DoEdit(op, text);
    }
}

void Application::Quit() {
    g_quit = true;
    QCoreApplication::exit(0);
}

bool Application::QuitRequested() { return g_quit; }

void Application::ResetQuitRequest() {
    g_quit = false;
    detail::ForgetFailuresThroughToolkit();
}

int Application::Run() {
    // After an error through the toolkit the run has failed, however it ends.
    const auto status = [](int ended) { return detail::FailuresThroughToolkit() > 0 ? EXIT_FAILURE : ended; };
    if (g_quit || detail::RunEnds()) return status(0);
    QApplication::setQuitOnLastWindowClosed(false);
    for (;;) {
        try {
            return status(QApplication::exec());
        } catch (...) {
            // The toolkit has left the loop it was in without its cleanups.
            detail::ReportFailureThroughToolkit();
        }
        if (g_quit || detail::RunEnds()) return EXIT_FAILURE;
    }
}

}  // namespace fw
