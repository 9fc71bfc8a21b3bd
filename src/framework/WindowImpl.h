// The toolkit widgets behind a Window: the top-level widget (title bar
// buttons, menu bar, keys, activation, closing) and the content area (the
// controls' parent, the window's own mouse presses and painting).
#pragma once

#include <QWidget>

namespace fw {
class Window;
}

namespace fw::detail {

class WindowWidget : public QWidget {
public:
    explicit WindowWidget(Window& owner);
    Window* Owner() const { return owner_; }
    void Detach() { owner_ = nullptr; }
    // Until the window shows on the screen again, the window manager cannot
    // give it the keyboard. For a window about to be brought back from its
    // icon; one on the screen already is left as it is.
    void RefuseFocusUntilExposed();
    // The window takes the keyboard again when asked to, from now on.
    void AcceptFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Window* owner_;
    bool refusingFocus_ = false;
};

class ContentWidget : public QWidget {
public:
    ContentWidget(Window& owner, QWidget* parent);
    void Detach() { owner_ = nullptr; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Window* owner_;
    QSize last_;
};

// The window a widget belongs to (null for widgets of no program window).
Window* OwnerOf(const QWidget* widget);

// Moves the controls of a container whose size changed from old to new by
// the edges they are locked to.
void ApplyLocks(QWidget* container, QSize oldSize, QSize newSize);

}  // namespace fw::detail
