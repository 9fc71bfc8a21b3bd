// A canvas that shows a drawing larger than itself through scroll bars.
//
// The drawing has a size of its own (ContentWidth x ContentHeight), counted
// from its origin (ContentLeft, ContentTop; 0, 0 unless set); the canvas
// shows the part of it that starts ScrollX and ScrollY past the origin, and
// nothing above or left of the origin. A scroll bar
// appears at the right or bottom edge only while the drawing does not fit in
// that direction; the drawing never lies under a scroll bar. The Paint event
// draws in the drawing's coordinates (the canvas moves it for the part
// shown), and mouse positions are given in them too. Controls placed inside
// the canvas (Window::AddControlIn) stand in the drawing: their place is
// given in its coordinates, they scroll with it and are seen only where the
// drawing is.
#pragma once

#include <functional>
#include <string>

#include "Canvas.h"

class QScrollBar;
class QWheelEvent;

namespace fw {

class ScrollCanvas : public Canvas {
public:
    ScrollCanvas();
    ~ScrollCanvas() override;

    int ContentWidth() const { return contentW_; }
    int ContentHeight() const { return contentH_; }
    // Keeps the part shown where it is, as far as the new size allows.
    void SetContentSize(int width, int height);
    int ContentLeft() const { return originX_; }
    int ContentTop() const { return originY_; }
    // The drawing's point at the canvas's top left when it is not scrolled.
    void SetContentOrigin(int left, int top);

    int ScrollX() const;
    int ScrollY() const;
    int MaxScrollX() const;
    int MaxScrollY() const;
    // Within 0 .. MaxScroll.
    void ScrollTo(int x, int y);
    // Scrolls by the least amount that shows the rectangle (in the
    // drawing's coordinates) whole, as far as the extent allows; of one
    // larger than the part shown, its left and top edges.
    void ScrollToShow(int left, int top, int width, int height);
    // Scrolls as a scrolled view does by keys, the key given as its text
    // (KeyText): the arrow keys by the bars' step, Page Up and Page Down by
    // the part shown (sideways while only the horizontal bar is shown), Home
    // and End to the drawing's beginning and end (top left, bottom right).
    // Whether the key is one of these; the window's key-taking control
    // hands them on, as the canvas takes no keys itself.
    bool ScrollByKey(const std::string& key);

    // The part of the canvas the drawing is seen in: the canvas less its
    // scroll bars.
    int VisibleWidth() const { return visibleW_; }
    int VisibleHeight() const { return visibleH_; }
    bool HorizontalBarShown() const;
    bool VerticalBarShown() const;
    // How much room a scroll bar takes across.
    int BarExtent() const;
    // Repaints the part where the drawing is seen, now; the bars only
    // repaint when they change.
    void RefreshDrawing();

    // After the part shown moved: by the bars, the wheel or ScrollTo, and
    // also when a resize or a new content size holds the scroll within the
    // new extent.
    std::function<void(ScrollCanvas&)> Scrolled;

    QWidget* ContainerWidget() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void PlaceBars();
    void UpdateDrawing();
    void PlaceLayer();

    QScrollBar* hbar_;
    QScrollBar* vbar_;
    // Made with the first control placed inside: the part where the drawing
    // is seen, and in it the drawing's controls, moved with the scroll.
    QWidget* viewport_ = nullptr;
    QWidget* layer_ = nullptr;
    int originX_ = 0;
    int originY_ = 0;
    int contentW_ = 0;
    int contentH_ = 0;
    int visibleW_ = 0;
    int visibleH_ = 0;
};

}  // namespace fw
