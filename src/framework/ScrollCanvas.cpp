/*
 * Shows a drawing larger than the widget through two child scroll bars whose values are the scroll
 * offsets. PlaceBars works out from the widget size and the content size which bars are shown,
 * their ranges and the visible part. Painting and mouse events are shifted by origin plus scroll,
 * so Paint and the mouse handlers work in drawing coordinates. Controls live in layer_, which
 * PlaceLayer moves by the same offset. Any change of a bar's value places the layer again,
 * repaints and fires Scrolled; that includes a value clamped by setRange in PlaceBars.
 */
#include "ScrollCanvas.h"

#include <algorithm>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "Dispatch.h"
#include "Window.h"

namespace fw {

namespace {

// The same press, release or move at the place in the drawing.
QMouseEvent MovedBy(const QMouseEvent& e, int dx, int dy) {
    // The local and scene positions both get the offset, and the global one stays. Example: a
    // press at (10, 5) with origin (0, 0) scrolled to (100, 40) becomes (110, 45).
    const QPointF local = e.position() + QPointF(dx, dy);
    return QMouseEvent(e.type(), local, local, e.globalPosition(), e.button(), e.buttons(), e.modifiers(),
                       e.pointingDevice());
}

}  // namespace

ScrollCanvas::ScrollCanvas()
    : hbar_(new QScrollBar(Qt::Horizontal, this)), vbar_(new QScrollBar(Qt::Vertical, this)) {
    for (QScrollBar* bar : {hbar_, vbar_}) {
        // The keys stay with the window's own controls.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(20);
        bar->hide();
        // QScrollBar emits valueChanged for setValue, dragging, stepping and clamping by setRange,
        // so this one handler covers every way the part shown moves.
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this] {
            DispatchVoid([this] {
                PlaceLayer();
                UpdateDrawing();
                if (Scrolled && Live()) Fire([&] { Scrolled(*this); });
            });
        });
    }
}

ScrollCanvas::~ScrollCanvas() = default;

void ScrollCanvas::SetContentSize(int width, int height) {
    // Negative sizes count as zero; PlaceBars then sets new ranges, which clamps the scroll and
    // may fire Scrolled.
    contentW_ = std::max(0, width);
    contentH_ = std::max(0, height);
    PlaceBars();
    UpdateDrawing();
}

void ScrollCanvas::SetContentOrigin(int left, int top) {
    originX_ = left;
    originY_ = top;
    PlaceLayer();
    UpdateDrawing();
}

int ScrollCanvas::ScrollX() const { return hbar_->value(); }
int ScrollCanvas::ScrollY() const { return vbar_->value(); }
int ScrollCanvas::MaxScrollX() const { return hbar_->maximum(); }
int ScrollCanvas::MaxScrollY() const { return vbar_->maximum(); }
bool ScrollCanvas::HorizontalBarShown() const { return !hbar_->isHidden(); }
bool ScrollCanvas::VerticalBarShown() const { return !vbar_->isHidden(); }

int ScrollCanvas::BarExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

// repaint paints at once, unlike UpdateDrawing's update, which only schedules a paint.
void ScrollCanvas::RefreshDrawing() { repaint(0, 0, visibleW_, visibleH_); }

// Only the part where the drawing is seen: the scroll bars repaint
// themselves when they change, and painting them again for every new
// drawing costs more than the drawing.
void ScrollCanvas::UpdateDrawing() { update(0, 0, visibleW_, visibleH_); }

// setValue clamps to each bar's range; each bar that changes emits its own valueChanged, so
// Scrolled can fire twice.
void ScrollCanvas::ScrollTo(int x, int y) {
    hbar_->setValue(x);
    vbar_->setValue(y);
}

void ScrollCanvas::ScrollToShow(int left, int top, int width, int height) {
    // Along one direction: the far edge brought in first, so that of a
    // rectangle too large the near edge wins.
    auto shown = [](int scroll, int visible, int from, int length) {
        // Example: scroll 0, visible 100, rectangle 150..180: scroll becomes 80, and min(80, 150)
        // keeps it. For 50..350 the far edge gives 250, then min gives 50, the near edge.
        if (from + length > scroll + visible) scroll = from + length - visible;
        return std::min(scroll, from);
    };
    // Drawing coordinates become scroll coordinates by taking off the origin.
    ScrollTo(shown(ScrollX(), visibleW_, left - originX_, width), shown(ScrollY(), visibleH_, top - originY_, height));
}

bool ScrollCanvas::ScrollByKey(const std::string& key) {
    if (key.size() != 1) return false;
    // Page Up and Page Down go sideways only where there is nothing to page down.
    QScrollBar* pageBar = vbar_->isHidden() && !hbar_->isHidden() ? hbar_ : vbar_;
    // Only a one-character key is matched. Each listed code steps or pages one bar, or jumps to
    // the start or end, and any other key returns false so the caller keeps it.
    switch (key[0]) {
        case '\x1c': hbar_->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
        case '\x1d': hbar_->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
        case '\x1e': vbar_->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
        case '\x1f': vbar_->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
        case '\x0b': pageBar->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
        case '\x0c': pageBar->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
        case '\x01': ScrollTo(0, 0); return true;
        case '\x04': ScrollTo(MaxScrollX(), MaxScrollY()); return true;
        default: return false;
    }
}

QWidget* ScrollCanvas::ContainerWidget() {
    // Made on first use. The viewport covers only the visible part, so controls are clipped there
    // and never lie under the bars.
    if (!layer_) {
        viewport_ = new QWidget(this);
        layer_ = new QWidget(viewport_);
        // Below the bars, whatever is placed in it.
        viewport_->lower();
        viewport_->show();
        layer_->show();
        PlaceLayer();
    }
    return layer_;
}

void ScrollCanvas::PlaceLayer() {
    if (!layer_) return;
    viewport_->setGeometry(0, 0, visibleW_, visibleH_);
    // A control at drawing point x lands at x - origin - scroll, just as the painter is
    // translated. The layer reaches at least the visible part, so it has room up to the visible
    // edge when the content is smaller.
    layer_->setGeometry(-originX_ - ScrollX(), -originY_ - ScrollY(), originX_ + std::max(contentW_, visibleW_),
                        originY_ + std::max(contentH_, visibleH_));
}

void ScrollCanvas::PlaceBars() {
    const int w = width();
    const int h = height();
    const int extent = BarExtent();
    // One bar takes room from the other direction, which may then need its
    // bar too.
    bool horizontal = contentW_ > w;
    bool vertical = contentH_ > h;
    // Example: widget 200x100, content 300x90, bar extent 15. Horizontal is needed, which leaves
    // 85 rows, so 90 also needs the vertical bar.
    if (horizontal && !vertical) vertical = contentH_ > h - extent;
    if (vertical && !horizontal) horizontal = contentW_ > w - extent;
    visibleW_ = std::max(0, w - (vertical ? extent : 0));
    visibleH_ = std::max(0, h - (horizontal ? extent : 0));

    hbar_->setRange(0, horizontal ? std::max(0, contentW_ - visibleW_) : 0);
    hbar_->setPageStep(std::max(1, visibleW_));
    // Each bar spans only the visible part, so the two leave the corner empty and do not overlap.
    hbar_->setGeometry(0, h - extent, visibleW_, extent);
    hbar_->setVisible(horizontal);
    vbar_->setRange(0, vertical ? std::max(0, contentH_ - visibleH_) : 0);
    vbar_->setPageStep(std::max(1, visibleH_));
    vbar_->setGeometry(w - extent, 0, extent, visibleH_);
    vbar_->setVisible(vertical);
    PlaceLayer();
}

void ScrollCanvas::paintEvent(QPaintEvent*) {
    DispatchVoid([&] {
        QPainter p(this);
        p.setBackground(palette().window());
        p.setClipRect(0, 0, visibleW_, visibleH_);
        p.translate(-originX_ - ScrollX(), -originY_ - ScrollY());
        // The backdrop is drawn after the translate, so it scrolls with the drawing.
        if (Backdrop()) Backdrop()->DrawOnto(p, 0, 0);
        if (!Paint || !Live()) return;
        Graphics g(p, originX_ + std::max(contentW_, visibleW_), originY_ + std::max(contentH_, visibleH_));
        Paint(*this, g);
    }, Window());
}

void ScrollCanvas::resizeEvent(QResizeEvent* e) {
    DispatchVoid([&] {
        Canvas::resizeEvent(e);
        PlaceBars();
    });
}

void ScrollCanvas::wheelEvent(QWheelEvent* e) {
    DispatchVoid([&] {
        // A wheel that is turned sideways or has Shift held goes to the horizontal bar. When that
        // bar is hidden, the other one takes the turn. With neither shown, the event is ignored
        // and passes to the parent.
        const bool sideways = e->angleDelta().x() != 0 || (e->modifiers() & Qt::ShiftModifier);
        QScrollBar* bar = sideways ? hbar_ : vbar_;
        if (bar->isHidden()) bar = sideways ? vbar_ : hbar_;
        if (bar->isHidden()) return e->ignore();
        QCoreApplication::sendEvent(bar, e);
    });
}

void ScrollCanvas::mousePressEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        QMouseEvent moved = MovedBy(*e, originX_ + ScrollX(), originY_ + ScrollY());
        Canvas::mousePressEvent(&moved);
        // The copy was handled, so its acceptance is carried back to the event that came in.
        e->setAccepted(moved.isAccepted());
    });
}

void ScrollCanvas::mouseMoveEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        QMouseEvent moved = MovedBy(*e, originX_ + ScrollX(), originY_ + ScrollY());
        Canvas::mouseMoveEvent(&moved);
        e->setAccepted(moved.isAccepted());
    });
}

void ScrollCanvas::mouseReleaseEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        QMouseEvent moved = MovedBy(*e, originX_ + ScrollX(), originY_ + ScrollY());
        Canvas::mouseReleaseEvent(&moved);
        e->setAccepted(moved.isAccepted());
    });
}

}  // namespace fw
