#include "Window.h"

#include <algorithm>
#include <cctype>

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

#include "Application.h"
#include "Buttons.h"
#include "Keys.h"
#include "Menu.h"
#include "QtText.h"
#include "WindowImpl.h"

namespace fw {

namespace {

struct Registry {
    std::vector<std::unique_ptr<Window>> owned;
    std::vector<Window*> order;  // front to back
    std::map<std::type_index, Window*> instances;
    std::vector<std::unique_ptr<Window>> closedWindows;
    std::vector<QPointer<QWidget>> closedWidgets;
    Window::ModalRunner modalRunner;
    Window* active = nullptr;  // the window that had the last activation
};

// Never destroyed: windows are freed while the application object lives
// (CollectClosed during the run, DestroyAll at its end). When the process
// ends without that, as Qt ends it from inside the event loop when the
// connection to the display breaks, the exit handlers run after Qt's own
// statics have gone, and a widget freed then crashes; the windows are
// left to the process's end instead.
Registry& Reg() {
    static Registry* r = new Registry;
    return *r;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

namespace detail {

void ScheduleWidgetDeletion(QWidget* w) {
    Reg().closedWidgets.emplace_back(w);
    RequestCollection();
}

bool HasClosedObjects() { return !Reg().closedWindows.empty() || !Reg().closedWidgets.empty(); }

namespace {
// Whether an event of the control of widget, or of a control inside it, is
// in progress: then something up the stack still uses the widget.
bool InUse(QWidget* widget) {
    if (auto* c = dynamic_cast<Control*>(widget); c && c->InUse()) return true;
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (auto* c = dynamic_cast<Control*>(child); c && c->InUse()) return true;
    }
    return false;
}
}  // namespace

Window* OwnerOf(const QWidget* widget) {
    if (!widget) return nullptr;
    auto* top = dynamic_cast<const WindowWidget*>(widget->window());
    return top ? top->Owner() : nullptr;
}

void ApplyLocks(QWidget* container, QSize oldSize, QSize newSize) {
    const int dw = newSize.width() - oldSize.width();
    const int dh = newSize.height() - oldSize.height();
    if (dw == 0 && dh == 0) return;
    for (QObject* o : container->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        auto* c = dynamic_cast<Control*>(o);
        if (!child || !c || c->IsClosed()) continue;
        QRect g = child->geometry();
        if (c->LockLeft && c->LockRight)
            g.setWidth(std::max(0, g.width() + dw));
        else if (c->LockRight)
            g.moveLeft(g.left() + dw);
        if (c->LockTop && c->LockBottom)
            g.setHeight(std::max(0, g.height() + dh));
        else if (c->LockBottom)
            g.moveTop(g.top() + dh);
        if (g != child->geometry()) child->setGeometry(g);
    }
}

// ---- top-level widget ---------------------------------------------------------

WindowWidget::WindowWidget(Window& owner) : owner_(&owner) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
}

void WindowWidget::RefuseFocusUntilExposed() {
    QWindow* handle = windowHandle();
    // A window on the screen is not brought back from an icon.
    if (refusingFocus_ || !handle || handle->isExposed() || handle->flags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return;
    refusingFocus_ = true;
    handle->setFlags(handle->flags() | Qt::WindowDoesNotAcceptFocus);
    handle->installEventFilter(this);
}

void WindowWidget::AcceptFocus() {
    if (!refusingFocus_) return;
    refusingFocus_ = false;
    if (QWindow* handle = windowHandle()) {
        handle->removeEventFilter(this);
        handle->setFlags(handle->flags() & ~Qt::WindowDoesNotAcceptFocus);
    }
}

bool WindowWidget::eventFilter(QObject* watched, QEvent* e) {
    // Shown, the window manager has brought it back from its icon and has
    // settled where the keyboard goes: the window may take it again when
    // asked to.
    if (e->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) AcceptFocus();
    return QWidget::eventFilter(watched, e);
}

void WindowWidget::resizeEvent(QResizeEvent* e) {
    DispatchVoid([&] {
        QWidget::resizeEvent(e);
        if (owner_) owner_->LayoutChildren();
    });
}

void WindowWidget::changeEvent(QEvent* e) {
    DispatchVoid([&] {
        QWidget::changeEvent(e);
        if (e->type() != QEvent::ActivationChange || !owner_ || !isActiveWindow() || owner_->IsClosed()) return;
        // A window with a sheet open takes no keys while it is up: a click
        // that activates it gives the keyboard to the sheet, which stays
        // above it, as it would have had the click been on the sheet.
        if (Window* sheet = owner_->OpenSheet()) {
            sheet->Widget()->raise();
            sheet->Widget()->activateWindow();
            return;
        }
        owner_->BecameActive();
    });
}

void WindowWidget::closeEvent(QCloseEvent* e) {
    e->ignore();  // the window goes through Close, never straight away
    if (!owner_ || owner_->IsClosed() || !owner_->CloseButton()) return;
    Window* w = owner_;
    if (w->closeBoxQuits_) {
        Application::Quit();
        return;
    }
    if (PushButton* b = w->CloseBoxButton()) {
        b->Push();  // the window goes, if at all, the way that button takes it
        return;
    }
    DispatchVoid([w] { w->Close(); });
}

void WindowWidget::keyPressEvent(QKeyEvent* e) {
    DispatchVoid([&] {
        if (!owner_ || owner_->IsClosed()) return QWidget::keyPressEvent(e);
        Window* w = owner_;
        const std::string key = KeyText(*e);
        if (!key.empty() && Dispatch(false, [&] { return w->Event_KeyDown(key); })) {
            e->accept();
            return;
        }
        if (w->IsClosed()) return;
        const bool noModifiers = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (noModifiers && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            if (PushButton* b = w->DefaultButton(); b && b->Visible() && b->Enabled()) {
                b->Push();
                e->accept();
                return;
            }
        }
        if (noModifiers && e->key() == Qt::Key_Escape) {
            if (PushButton* b = w->CancelButton(); b && b->Visible() && b->Enabled()) {
                b->Push();
                e->accept();
                return;
            }
        }
        e->ignore();
    });
}

// ---- content area -------------------------------------------------------------

ContentWidget::ContentWidget(Window& owner, QWidget* parent) : QWidget(parent), owner_(&owner) {
    setFocusPolicy(Qt::NoFocus);
}

void ContentWidget::resizeEvent(QResizeEvent* e) { QWidget::resizeEvent(e); }

void ContentWidget::paintEvent(QPaintEvent*) {
    if (!owner_) return;
    Window* w = owner_;
    DispatchVoid([&] {
        QPainter p(this);
        if (w->BackColor()) p.fillRect(rect(), QC(*w->BackColor()));
        p.setBackground(palette().window());
        if (w->Backdrop()) w->Backdrop()->DrawOnto(p, 0, 0);
        if (w->IsClosed()) return;
        Graphics g(p, width(), height());
        w->Event_Paint(g);
    }, w);
}

void ContentWidget::mousePressEvent(QMouseEvent* e) {
    if (!owner_ || owner_->IsClosed()) return;
    Window* w = owner_;
    const QPoint p = e->position().toPoint();
    w->mouseDownTaken_ = Dispatch(false, [&] { return w->Event_MouseDown(p.x(), p.y()); });
    e->accept();
}

void ContentWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (!owner_ || owner_->IsClosed() || !owner_->mouseDownTaken_) return;
    Window* w = owner_;
    w->mouseDownTaken_ = false;
    const QPoint p = e->position().toPoint();
    DispatchVoid([&] { w->Event_MouseUp(p.x(), p.y()); });
}

}  // namespace detail

// ---- window -------------------------------------------------------------------

Window::Window(WindowInit) : type_(typeid(Window)) {
    widget_ = new detail::WindowWidget(*this);
    content_ = new detail::ContentWidget(*this, widget_);
    widget_->resize(300, 300);
    LayoutChildren();
    detail::EnsureKeyRouting();
}

Window::~Window() {
    closed_ = true;
    for (Control* c : controls_) c->window_ = nullptr;
    controls_.clear();
    if (widget_) {
        content_->Detach();
        widget_->Detach();
        delete widget_.data();
    }
}

QWidget* Window::Widget() const { return widget_.data(); }
QWidget* Window::Content() const { return content_; }

Window* Window::FindInstance(std::type_index type) {
    auto it = Reg().instances.find(type);
    return it == Reg().instances.end() ? nullptr : it->second;
}

void Window::Construct(std::unique_ptr<Window> made, std::type_index type) {
    Window* w = made.get();
    w->type_ = type;
    Reg().owned.push_back(std::move(made));
    Reg().order.push_back(w);
    Reg().instances[type] = w;
    // A window that could not be built (memory ran out, above all) is no
    // window: it goes at once, with no close event (it never opened), and
    // the failure goes on to whoever asked for the window, which stops there
    // and is told once, instead of going on with a window that lacks
    // controls (and failing again at each one it looks for).
    try {
        w->Layout();
        w->ApplyDesign();
        w->CreateControls();
        w->AddMenuHandlers();
    } catch (...) {
        w->unbuilt_ = true;
        w->Close();
        throw;
    }
    const std::vector<Control*> made_controls = w->controls_;
    for (Control* c : made_controls) {
        if (w->closed_) break;
        if (!c->IsClosed() && c->Open) c->Fire([c] { c->Open(*c); });
    }
    if (!w->closed_) DispatchVoid([w] { w->Event_Open(); });
    w->opened_ = true;
    if (!w->closed_ && w->visibleAtOpen_ && w->frame_ != Frame::Sheet) w->Show();
}

// ---- design -------------------------------------------------------------------

void Window::SetFrame(Frame f) {
    frame_ = f;
    if (f != Frame::Document && f != Frame::Floating) menuBarVisible_ = false;
}

void Window::SetCloseButton(bool b) { closeButton_ = b; }
void Window::SetMinimizeButton(bool b) { minimizeButton_ = b; }
void Window::SetMaximizeButton(bool b) { maximizeButton_ = b; }

void Window::SetResizable(bool b) {
    resizable_ = b;
    if (opened_) ApplySizeLimits();
}

void Window::SetMenuBarVisible(bool b) { menuBarVisible_ = b; }

void Window::SetMenuBar(MenuBar* bar) { explicitBar_ = bar; }

MenuBar* Window::GetMenuBar() const {
    if (explicitBar_) return explicitBar_;
    if (menuBarVisible_ && Application::Instance()) return Application::Instance()->GetMenuBar();
    return nullptr;
}

void Window::SetMinSize(int w, int h) {
    minW_ = std::max(0, w);
    minH_ = std::max(0, h);
    ApplySizeLimits();
}

void Window::SetMaxSize(int w, int h) {
    maxW_ = std::max(minW_, w);
    maxH_ = std::max(minH_, h);
    ApplySizeLimits();
}

void Window::SetBackColor(std::optional<Color> c) {
    backColor_ = c;
    if (content_) content_->update();
}

Color Window::ShownBackColor() const {
    if (backColor_) return *backColor_;
    // Without its content area, the desktop's window background it would show.
    const QPalette palette = content_ ? content_->palette() : QGuiApplication::palette();
    return detail::FC(palette.color(QPalette::Window));
}

void Window::SetBackdrop(PicturePtr picture) {
    backdrop_ = std::move(picture);
    if (content_) content_->update();
}

void Window::SetVisible(bool b) {
    if (!opened_) {
        visibleAtOpen_ = b;
        return;
    }
    if (b)
        Show();
    else
        Hide();
}

bool Window::Visible() const { return widget_ && widget_->isVisible(); }

void Window::ApplyDesign() {
    if (!widget_) return;
    const int w = Width();
    const int h = Height();
    Qt::WindowFlags f;
    switch (frame_) {
        // A dialog to the window manager. (Qt::Sheet added to it would make a
        // Qt::Drawer, announced as a utility window, a tool palette to some.)
        case Frame::Sheet: f = Qt::Dialog; break;
        case Frame::ModalDialog:
        case Frame::MovableModal: f = Qt::Dialog; break;
        case Frame::Floating: f = Qt::Tool; break;
        case Frame::PlainBox: f = Qt::Dialog | Qt::FramelessWindowHint; break;
        case Frame::Document: f = Qt::Window; break;
    }
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeButton_) f |= Qt::WindowCloseButtonHint;
    // A sheet belongs to its parent: it cannot be put away or grown on its own.
    const bool sheet = frame_ == Frame::Sheet;
    if (minimizeButton_ && !sheet) f |= Qt::WindowMinimizeButtonHint;
    if (maximizeButton_ && resizable_ && !sheet) f |= Qt::WindowMaximizeButtonHint;
    widget_->setWindowFlags(f);
    MenuBar* bar = menuBarVisible_ && Application::Instance() ? Application::Instance()->GetMenuBar() : nullptr;
    if (bar && !menuBar_) {
        menuBar_ = new QMenuBar(widget_);
        menuBar_->setNativeMenuBar(false);
        bar->AttachTo(menuBar_);
    }
    if (menuBar_) menuBar_->setVisible(bar != nullptr);
    ApplySizeLimits();
    widget_->resize(w, h + MenuBarHeight());
    LayoutChildren();
}

int Window::MenuBarHeight() const {
    if (!menuBar_ || menuBar_->isHidden()) return 0;
    return menuBar_->sizeHint().height();
}

void Window::ApplySizeLimits() {
    if (!widget_) return;
    const int mbh = MenuBarHeight();
    // Qt resizes the window to its new limits.
    const QSize now = widget_->size();
    const QSize limited = resizable_ ? now.expandedTo(QSize(minW_, minH_ + mbh))
                                           .boundedTo(QSize(std::min(maxW_, QWIDGETSIZE_MAX),
                                                            std::min(maxH_ + mbh, QWIDGETSIZE_MAX)))
                                     : QSize(content_->width(), content_->height() + mbh);
    if (limited != now) RefuseFocusWhileIconic();
    if (resizable_) {
        widget_->setMinimumSize(minW_, minH_ + mbh);
        widget_->setMaximumSize(std::min(maxW_, QWIDGETSIZE_MAX), std::min(maxH_ + mbh, QWIDGETSIZE_MAX));
    } else {
        widget_->setMinimumSize(0, 0);
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget_->setFixedSize(content_->width(), content_->height() + mbh);
    }
}

void Window::LayoutChildren() {
    if (!widget_) return;
    const int mbh = MenuBarHeight();
    const int w = widget_->width();
    const int h = std::max(0, widget_->height() - mbh);
    if (menuBar_ && mbh > 0) menuBar_->setGeometry(0, 0, w, mbh);
    content_->setGeometry(0, mbh, w, h);
    const QSize now(w, h);
    if (!lastContent_.isValid()) lastContent_ = now;
    if (now == lastContent_) return;
    const QSize old = lastContent_;
    lastContent_ = now;
    detail::ApplyLocks(content_, old, now);
    if (opened_ && !closed_) DispatchVoid([this] { Event_Resized(); });
}

// ---- state --------------------------------------------------------------------

std::string Window::Title() const { return widget_ ? detail::S(widget_->windowTitle()) : std::string(); }

void Window::SetTitle(const std::string& title) {
    if (widget_) widget_->setWindowTitle(detail::Q(title));
}

int Window::Left() const { return widget_ ? widget_->geometry().x() : 0; }
int Window::Top() const { return widget_ ? widget_->geometry().y() + MenuBarHeight() : 0; }
int Window::Width() const { return content_->width(); }
int Window::Height() const { return content_->height(); }

void Window::SetLeft(int x) {
    if (!widget_) return;
    QRect g = widget_->geometry();
    g.moveLeft(x);
    if (g != widget_->geometry()) RefuseFocusWhileIconic();
    widget_->setGeometry(g);
}

void Window::SetTop(int y) {
    if (!widget_) return;
    QRect g = widget_->geometry();
    g.moveTop(y - MenuBarHeight());
    if (g != widget_->geometry()) RefuseFocusWhileIconic();
    widget_->setGeometry(g);
}

void Window::SetWidth(int w) { SetSize(w, Height()); }
void Window::SetHeight(int h) { SetSize(Width(), h); }

void Window::SetSize(int w, int h) {
    if (!widget_) return;
    w = std::clamp(w, minW_, std::max(minW_, maxW_));
    h = std::clamp(h, minH_, std::max(minH_, maxH_));
    const int mbh = MenuBarHeight();
    if (QSize(w, h + mbh) != widget_->size()) RefuseFocusWhileIconic();
    if (!resizable_) widget_->setFixedSize(w, h + mbh);
    widget_->resize(w, h + mbh);
    LayoutChildren();
}

// Qt brings a minimised window back from its icon when its state or its
// geometry changes, and a window manager may take that for a request to
// activate it (openbox does). Until the window shows again it refuses the
// keyboard, which so never leaves the window the user types in, not even
// for a moment in which a key would go astray; Show gives it the keyboard
// on purpose. Called only where the window does come back: one that stayed
// in its icon would refuse the keyboard still when the user restores it.
void Window::RefuseFocusWhileIconic() {
    if (widget_ && widget_->isMinimized()) widget_->RefuseFocusUntilExposed();
}

void Window::Show() {
    if (closed_ || !widget_) return;
    if (!widget_->isVisible()) {  // a new showing
        paintFailureTold_ = false;
        openingFocus_ = true;
    }
    // A minimized window comes back: showing it must put it before the user.
    if (widget_->isMinimized()) widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
    widget_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    widget_->AcceptFocus();
    widget_->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) widget_->raise();
    widget_->activateWindow();
    BecameActive();
}

void Window::BringIntoView() {
    if (closed_ || !widget_) return;
    if (!widget_->isVisible()) paintFailureTold_ = false;
    const bool onScreen = QGuiApplication::platformName() != QLatin1String("offscreen");
    // The window that has the keyboard now, which is to keep it and to stay
    // above this one: the user goes on typing into what they see.
    Window* active = Reg().active;
    if (!active || active == this || active->closed_ || !active->Visible() || !active->widget_ ||
        active->widget_->isMinimized())
        active = nullptr;
    // Mapped without asking the window manager for the focus.
    widget_->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (widget_->isMinimized()) {
        RefuseFocusWhileIconic();
        widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
    }
    widget_->show();
    if (onScreen) widget_->raise();
    auto& order = Reg().order;
    order.erase(std::remove(order.begin(), order.end(), this), order.end());
    if (!active) {
        order.insert(order.begin(), this);
        return;
    }
    // The window with the keyboard goes back above it at once, a sheet's
    // window under the sheet; in the list this one stands right behind them.
    std::vector<Window*> keepers;
    for (Window* w = active; w && w != this && !w->closed_ && w->Visible(); w = w->parent_)
        keepers.insert(keepers.begin(), w);
    if (onScreen) {
        for (Window* w : keepers) w->widget_->raise();
    }
    auto behind = order.begin();
    for (auto it = order.begin(); it != order.end(); ++it) {
        if (std::find(keepers.begin(), keepers.end(), *it) != keepers.end()) behind = std::next(it);
    }
    order.insert(behind, this);
}

void Window::ShowWithin(Window& parent, int32_t) {
    if (closed_ || parent.closed_ || &parent == this || !widget_ || !parent.widget_) return;
    if (parent_ != &parent) {
        parent_ = &parent;
        const QSize size = widget_->size();
        widget_->setParent(parent.widget_, widget_->windowFlags() | Qt::Dialog);
        widget_->resize(size);
    }
    widget_->setWindowModality(Qt::WindowModal);
    const int x = parent.Left() + std::max(0, (parent.Width() - Width()) / 2);
    widget_->move(x, parent.Top());
    Show();
}

Window::ModalRunner Window::SetModalRunner(ModalRunner runner) {
    ModalRunner old = std::move(Reg().modalRunner);
    Reg().modalRunner = std::move(runner);
    return old;
}

void Window::RunModal() {
    detail::DispatchScope busy;  // nothing closed is destroyed while the caller waits
    if (Reg().modalRunner) {
        ModalRunner runner = Reg().modalRunner;
        detail::RunNestedLoop([&] { runner(*this); });
        return;
    }
    if (closed_ || !Visible()) return;
    // Without a screen nobody can answer the window: it stays up, the caller goes on.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QEventLoop loop;
    modalLoop_ = &loop;
    try {
        detail::RunNestedLoop([&] { loop.exec(QEventLoop::DialogExec); });
    } catch (...) {
        modalLoop_ = nullptr;
        throw;
    }
    modalLoop_ = nullptr;
}

void Window::ShowModal() {
    if (closed_ || !widget_) return;
    widget_->setWindowModality(Qt::ApplicationModal);
    Show();
    RunModal();
}

void Window::ShowModalWithin(Window& parent) {
    ShowWithin(parent);
    if (!closed_ && parent_ == &parent) RunModal();
}

void Window::Hide() {
    if (!widget_) return;
    const bool wasFront = Front() == this;
    widget_->hide();
    if (modalLoop_) modalLoop_->quit();
    if (wasFront) ActivateNext();
}

void Window::Close() {
    if (closed_) return;
    closed_ = true;
    if (!unbuilt_) DispatchVoid([this] { Event_Close(); });
    // Sheets attached to this window go with it.
    for (Window* w : std::vector<Window*>(Reg().order)) {
        if (w->parent_ == this) w->Close();
    }
    auto& reg = Reg();
    for (auto it = reg.instances.begin(); it != reg.instances.end();) {
        it = it->second == this ? reg.instances.erase(it) : std::next(it);
    }
    bool wasFront = reg.active == this;
    for (Window* w : reg.order) {
        if (w->Visible()) {
            wasFront = wasFront || w == this;
            break;
        }
    }
    if (reg.active == this) reg.active = nullptr;
    reg.order.erase(std::remove(reg.order.begin(), reg.order.end(), this), reg.order.end());
    if (widget_) widget_->hide();
    if (modalLoop_) modalLoop_->quit();
    auto owned = std::find_if(reg.owned.begin(), reg.owned.end(), [this](const auto& p) { return p.get() == this; });
    if (owned != reg.owned.end()) {
        reg.closedWindows.push_back(std::move(*owned));
        reg.owned.erase(owned);
    }
    if (wasFront) ActivateNext();
    detail::RequestCollection();
}

void Window::ActivateNext() {
    Window* next = parent_ && !parent_->closed_ && parent_->Visible() ? parent_ : nullptr;
    if (!next) {
        for (Window* w : Reg().order) {
            if (w != this && !w->closed_ && w->Visible()) {
                next = w;
                break;
            }
        }
    }
    if (!next) return;
    if (next->widget_) {
        next->widget_->AcceptFocus();
        next->widget_->activateWindow();
    }
    next->BecameActive();
}

Window* Window::OpenSheet() const {
    for (Window* w : Reg().order)
        if (w->parent_ == this && !w->closed_ && w->widget_ && w->widget_->isVisible() &&
            w->widget_->windowModality() == Qt::WindowModal)
            return w->OpenSheet() ? w->OpenSheet() : w;
    return nullptr;
}

void Window::BecameActive() {
    auto& reg = Reg();
    auto& order = reg.order;
    order.erase(std::remove(order.begin(), order.end(), this), order.end());
    order.insert(order.begin(), this);
    if (reg.active == this || closed_) return;
    Window* before = reg.active;
    reg.active = this;
    if (before && !before->closed_) DispatchVoid([before] { before->Event_Deactivate(); });
    if (!closed_ && reg.active == this) DispatchVoid([this] { Event_Activate(); });
}

void Window::Refresh(bool) {
    if (widget_) widget_->repaint();
}

void Window::RefreshRect(int x, int y, int width, int height) {
    if (QWidget* content = Content(); content && width > 0 && height > 0) content->repaint(x, y, width, height);
}

// ---- controls -----------------------------------------------------------------

void Window::RegisterControl(Control& c, QWidget* parent, const std::string& name, int32_t index) {
    c.Attach(*this, parent, name, index);
    controls_.push_back(&c);
}

void Window::UnregisterControl(Control& c) { controls_.erase(std::remove(controls_.begin(), controls_.end(), &c), controls_.end()); }

Control* Window::FindControl(std::string_view name, int32_t index) const {
    for (Control* c : controls_) {
        if (c->Name() == name && (index < 0 || c->Index() == index)) return c;
    }
    return nullptr;
}

std::vector<Control*> Window::ControlArray(std::string_view name) const {
    std::vector<Control*> out;
    for (Control* c : controls_) {
        if (c->Name() == name) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Control* a, Control* b) { return a->Index() < b->Index(); });
    return out;
}

int32_t Window::NextIndex(std::string_view name) const {
    int32_t next = 0;
    for (Control* c : controls_) {
        if (c->Name() == name) next = std::max(next, c->Index() + 1);
    }
    return next;
}

std::vector<Control*> Window::Controls() const { return controls_; }

Control* Window::FocusedControl() const {
    QWidget* f = QApplication::focusWidget();
    while (f) {
        for (Control* c : controls_) {
            if (c->Widget() == f) return c;
        }
        f = f->parentWidget();
    }
    return nullptr;
}

PushButton* Window::DefaultButton() const {
    for (Control* c : controls_) {
        if (auto* b = dynamic_cast<PushButton*>(c); b && b->Default()) return b;
    }
    return nullptr;
}

PushButton* Window::CancelButton() const {
    for (Control* c : controls_) {
        if (auto* b = dynamic_cast<PushButton*>(c); b && b->Cancel()) return b;
    }
    return nullptr;
}

void Window::SetTabOrder(std::initializer_list<Control*> chain) {
    const Control* previous = nullptr;
    for (Control* c : chain) {
        if (!c) continue;
        if (previous) QWidget::setTabOrder(previous->Widget(), c->Widget());
        previous = c;
    }
}

void Window::SetCloseBoxPushes(PushButton* button) { closeBoxButton_ = button; }

PushButton* Window::CloseBoxButton() const {
    // A button closed since it was named is no longer among the controls.
    const bool present = std::find(controls_.begin(), controls_.end(), closeBoxButton_) != controls_.end();
    return closeBoxButton_ && present ? closeBoxButton_ : nullptr;
}

// ---- menus --------------------------------------------------------------------

void Window::AddMenuHandler(const std::string& name, std::function<bool()> handler) {
    if (!handler) return;
    menuHandlers_[Lower(name)] = [h = std::move(handler)](int32_t) { return h(); };
}

void Window::AddMenuHandler(const std::string& name, std::function<bool(int32_t)> handler) {
    if (!handler) return;
    menuHandlers_[Lower(name)] = std::move(handler);
}

bool Window::HasMenuHandler(std::string_view name) const { return menuHandlers_.count(Lower(name)) > 0; }

std::optional<bool> Window::RunMenuHandler(std::string_view name, int32_t index) {
    auto it = menuHandlers_.find(Lower(name));
    if (it == menuHandlers_.end() || closed_) return std::nullopt;
    auto handler = it->second;  // a handler may close the window
    return Dispatch(false, [&] { return handler(index); });
}

// ---- default events -----------------------------------------------------------

bool Window::Event_KeyDown(const std::string&) { return false; }
bool Window::Event_MouseDown(int, int) { return false; }
void Window::Event_MouseUp(int, int) {}
void Window::Event_Paint(Graphics&) {}

// ---- the program's windows ----------------------------------------------------

std::vector<Window*> Window::List() { return Reg().order; }

Window* Window::Front() {
    for (Window* w : Reg().order) {
        if (!w->closed_ && w->Visible()) return w;
    }
    return nullptr;
}

void Window::DestroyAll() {
    auto& reg = Reg();
    reg.instances.clear();
    reg.order.clear();
    reg.active = nullptr;
    std::vector<std::unique_ptr<Window>> all = std::move(reg.owned);
    reg.owned.clear();
    for (auto& w : reg.closedWindows) all.push_back(std::move(w));
    reg.closedWindows.clear();
    for (auto& w : all) w->closed_ = true;
    // Sheets before their parents.
    std::stable_partition(all.begin(), all.end(), [](const auto& w) { return w->parent_ != nullptr; });
    all.clear();
    for (auto& p : reg.closedWidgets) delete p.data();
    reg.closedWidgets.clear();
}

void Window::CollectClosed() {
    if (detail::DispatchDepth() > 0) return;
    auto& reg = Reg();
    // Destroying may close further objects (and run handlers that do): the
    // lists are taken out while they are worked, and worked again until a
    // round frees nothing. What is still in use waits for its use to end.
    for (bool freed = true; freed;) {
        freed = false;
        std::vector<QPointer<QWidget>> widgets = std::move(reg.closedWidgets);
        reg.closedWidgets.clear();
        for (QPointer<QWidget>& p : widgets) {
            if (!p) continue;
            if (detail::InUse(p.data())) {
                reg.closedWidgets.push_back(p);
                continue;
            }
            delete p.data();
            freed = true;
        }
        std::vector<std::unique_ptr<Window>> windows = std::move(reg.closedWindows);
        reg.closedWindows.clear();
        // Sheets before their parents.
        std::stable_partition(windows.begin(), windows.end(), [](const auto& w) { return w->parent_ != nullptr; });
        for (std::unique_ptr<Window>& w : windows) {
            if (w->widget_ && detail::InUse(w->widget_.data())) {
                reg.closedWindows.push_back(std::move(w));
                continue;
            }
            w.reset();
            freed = true;
        }
    }
}

}  // namespace fw
