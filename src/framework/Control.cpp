/*
 * Carries out the Control members by passing place, size, visibility, enabling, focus and help
 * tags on to the control's toolkit widget, and turns the widget's focus and pointer events into
 * calls of the control's handlers. Handlers run through Fire, so they run only while neither the
 * control nor its window is closed. A file-level flag records whether the running GotFocus came
 * from the keyboard, so that a SetFocus call inside that handler passes the same kind of focus on.
 * Close unregisters the control, hides its widget and only schedules the widget's deletion.
 */
#include "Control.h"

#include <QWidget>

#include "QtText.h"
#include "Window.h"

namespace fw {

namespace {
// While a GotFocus handler runs: whether its focus came from the keyboard (or
// the window's opening), so that a control it sends the focus on to counts
// as entered the same way (a button's GotFocus giving a field the focus).
bool g_keyboardFocusPassing = false;
}  // namespace

Control::Control(QWidget* widget) : widget_(widget) {}

Control::~Control() {
    if (window_ && !closed_) window_->UnregisterControl(*this);
}

void Control::Attach(fw::Window& window, QWidget* parent, std::string name, int32_t index) {
    window_ = &window;
    name_ = std::move(name);
    // A negative index keeps the index the control already had: -1 for a single control, or
    // whatever SetIndex set.
    if (index >= 0) index_ = index;
    widget_->setParent(parent);
    // A SetVisible call made before Attach only stored the flag, so it takes effect here.
    widget_->setVisible(visible_);
}

bool Control::Live() const { return !closed_ && window_ && !window_->IsClosed(); }

int Control::Left() const { return widget_->x(); }
int Control::Top() const { return widget_->y(); }
int Control::Width() const { return widget_->width(); }
int Control::Height() const { return widget_->height(); }
void Control::SetLeft(int x) { widget_->move(x, widget_->y()); }
void Control::SetTop(int y) { widget_->move(widget_->x(), y); }
// Negative sizes become 0: SetWidth(-5) gives a width of 0.
void Control::SetWidth(int w) { widget_->resize(std::max(0, w), widget_->height()); }
void Control::SetHeight(int h) { widget_->resize(widget_->width(), std::max(0, h)); }
void Control::SetBounds(int l, int t, int w, int h) { widget_->setGeometry(l, t, std::max(0, w), std::max(0, h)); }

void Control::SetVisible(bool b) {
    visible_ = b;
    if (window_) widget_->setVisible(b);
}

void Control::SetEnabled(bool b) {
    enabled_ = b;
    widget_->setEnabled(b);
}

void Control::SetHelpTag(const std::string& text) {
    helpTag_ = text;
    QString tip = detail::ToDisplay(text);
    // Text with '<' or '&' is escaped and wrapped in a paragraph that keeps spaces, with each
    // newline turned into <br>, so the characters show as they were written.
    if (tip.contains(QChar('<')) || tip.contains(QChar('&')))
        tip = QStringLiteral("<p style='white-space:pre'>") + tip.toHtmlEscaped().replace(QChar('\n'), "<br>") +
              QStringLiteral("</p>");
    widget_->setToolTip(tip);
}

void Control::SetAcceptFocus(bool b) { widget_->setFocusPolicy(b ? Qt::StrongFocus : Qt::NoFocus); }
bool Control::AcceptFocus() const { return widget_->focusPolicy() != Qt::NoFocus; }
void Control::SetFocus() { widget_->setFocus(g_keyboardFocusPassing ? Qt::TabFocusReason : Qt::OtherFocusReason); }
bool Control::HasFocus() const { return widget_->hasFocus(); }
void Control::Refresh(bool) { widget_->repaint(); }
void Control::Invalidate() { widget_->update(); }

void Control::Close() {
    if (closed_) return;
    closed_ = true;
    if (window_) window_->UnregisterControl(*this);
    window_ = nullptr;
    widget_->hide();
    detail::ScheduleWidgetDeletion(widget_);
}

void Control::HandleFocusIn(FocusCame came) {
    bool opening = false;
    // Only the first focus after the window opened uses up this flag, and a pointer press then
    // does not count as entry by keyboard.
    if (window_ && window_->openingFocus_) {
        window_->openingFocus_ = false;
        opening = came != FocusCame::Pointer;
    }
    const bool byKeyboard = came == FocusCame::Keyboard || opening;
    if (byKeyboard && Live()) EnteredByKeyboard(opening);
    if (!GotFocus) return;
    // The flag is saved and restored around the handler, so a nested GotFocus leaves the outer
    // handler's value in place.
    const bool before = g_keyboardFocusPassing;
    g_keyboardFocusPassing = byKeyboard;
    Fire([this] { GotFocus(*this); });
    g_keyboardFocusPassing = before;
}
void Control::HandleFocusOut() {
    if (LostFocus) Fire([this] { LostFocus(*this); });
}
void Control::HandleEnter() {
    if (MouseEnter) Fire([this] { MouseEnter(*this); });
}
void Control::HandleLeave() {
    if (MouseExit) Fire([this] { MouseExit(*this); });
}

}  // namespace fw
