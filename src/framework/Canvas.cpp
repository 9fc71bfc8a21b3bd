/*
 * Drawn and mouse-driven controls. A canvas paints its backdrop and then calls Paint. A mouse
 * press that MouseDown claims by returning true routes the following moves to MouseDrag and the
 * release to MouseUp. Unclaimed presses, moves and releases are ignored, which lets Qt pass them
 * on to the parent. A line is a widget that ignores the mouse, placed around its two points and
 * drawn in local coordinates. A progress wheel shades twelve spokes by a phase that Step advances.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "Keys.h"
#include "QtText.h"
#include "WindowImpl.h"

namespace fw {

// ---- canvas -------------------------------------------------------------------

Canvas::Canvas() { setFocusPolicy(Qt::NoFocus); }

Canvas::~Canvas() { QObject::disconnect(this, nullptr, nullptr, nullptr); }

void Canvas::SetBackdrop(PicturePtr picture) {
    backdrop_ = std::move(picture);
    update();
}

void Canvas::paintEvent(QPaintEvent*) {
    DispatchVoid([&] {
        QPainter p(this);
        p.setBackground(palette().window());
        if (backdrop_) backdrop_->DrawOnto(p, 0, 0);
        // The backdrop is drawn even when Paint is missing or Live() is false; only the Paint call
        // is skipped.
        if (!Paint || !Live()) return;
        Graphics g(p, width(), height());
        Paint(*this, g);
    }, Window());
}

void Canvas::mousePressEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        // Each press starts unclaimed, so a claim from an earlier press never carries over.
        mouseTaken_ = false;
        if (MouseDown) {
            const QPoint p = e->position().toPoint();
            if (FireBool([&] { return MouseDown(*this, p.x(), p.y()); })) {
                mouseTaken_ = true;
                e->accept();
                return;
            }
        }
        e->ignore();
    });
}

void Canvas::mouseMoveEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        const QPoint p = e->position().toPoint();
        // While a press is claimed, moves go to MouseDrag and are accepted. Otherwise they go to
        // MouseMove and are ignored, so the parent still sees them.
        if (mouseTaken_) {
            if (MouseDrag) Fire([&] { MouseDrag(*this, p.x(), p.y()); });
            e->accept();
            return;
        }
        if (MouseMove) Fire([&] { MouseMove(*this, p.x(), p.y()); });
        e->ignore();
    });
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
    DispatchVoid([&] {
        // A release whose press was not claimed is ignored, and MouseUp is not called.
        if (!mouseTaken_) return e->ignore();
        mouseTaken_ = false;
        const QPoint p = e->position().toPoint();
        if (MouseUp) Fire([&] { MouseUp(*this, p.x(), p.y()); });
        e->accept();
    });
}

void Canvas::keyPressEvent(QKeyEvent* e) {
    DispatchVoid([&] {
        const std::string key = KeyText(*e);
        // Keys that give empty text never reach KeyDown.
        if (!key.empty() && KeyDown && FireBool([&] { return KeyDown(*this, key); })) {
            e->accept();
            return;
        }
        e->ignore();
    });
}

void Canvas::enterEvent(QEnterEvent* e) {
    DispatchVoid([&] {
        // Tracking is turned on only when MouseMove is set, because without it Qt sends moves only
        // while a button is held.
        if (MouseMove) setMouseTracking(true);
        ControlWidget::enterEvent(e);
    });
}

void Canvas::resizeEvent(QResizeEvent* e) {
    DispatchVoid([&] {
        QWidget::resizeEvent(e);
        // The first resize has no valid old size, so locks apply only to later size changes.
        if (e->oldSize().isValid()) detail::ApplyLocks(this, e->oldSize(), e->size());
    });
}

// ---- line ---------------------------------------------------------------------

Line::Line() {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    LockLeft = true;
    LockTop = true;
}

Line::~Line() = default;

void Line::SetPoints(int x1, int y1, int x2, int y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    Place();
}

void Line::SetBorderWidth(int w) {
    width_ = std::max(1, w);
    Place();
}

void Line::SetLineColor(Color c) {
    color_ = c;
    update();
}

void Line::Place() {
    // The pen width pads the box so a thick stroke is not clipped. For points (10,10) and (30,20)
    // with width 2, the box starts at (8,8) and measures 25 by 15.
    const int pad = width_;
    const int left = std::min(x1_, x2_) - pad;
    const int top = std::min(y1_, y2_) - pad;
    setGeometry(left, top, std::abs(x2_ - x1_) + 2 * pad + 1, std::abs(y2_ - y1_) + 2 * pad + 1);
    update();
}

void Line::paintEvent(QPaintEvent*) {
    DispatchVoid([&] {
        QPainter p(this);
        QPen pen(detail::QC(color_));
        pen.setWidth(width_);
        p.setPen(pen);
        // The points are in parent coordinates; subtracting the widget's top-left turns them into
        // local ones.
        const QPoint origin = geometry().topLeft();
        p.drawLine(QPoint(x1_, y1_) - origin, QPoint(x2_, y2_) - origin);
    }, Window());
}

// ---- progress wheel -----------------------------------------------------------

ProgressWheel::ProgressWheel() {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ProgressWheel::~ProgressWheel() = default;

void ProgressWheel::Step() {
    // The phase cycles through 0 to 11, one step per spoke. Step repaints at once instead of
    // waiting for the event loop.
    phase_ = (phase_ + 1) % 12;
    repaint();
}

void ProgressWheel::paintEvent(QPaintEvent*) {
    DispatchVoid([&] {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double r = std::min(width(), height()) / 2.0;
        const QPointF c(width() / 2.0, height() / 2.0);
        for (int i = 0; i < 12; ++i) {
            const double a = (i * 30.0) * M_PI / 180.0;
            // Spoke i gets 60 + ((i - phase) mod 12) * 15, a value from 60 to 225. At phase 3,
            // spoke 3 is darkest (60) and spoke 2 lightest (225). A disabled wheel draws every
            // spoke at 200.
            const int shade = isEnabled() ? 60 + ((i + 12 - phase_) % 12) * 15 : 200;
            QPen pen(QColor(shade, shade, shade));
            pen.setWidthF(std::max(1.0, r / 5));
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            // Each spoke runs from 45% to 90% of the radius, at i * 30 degrees.
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.45,
                       c + QPointF(std::cos(a), std::sin(a)) * r * 0.9);
        }
    }, Window());
}

}  // namespace fw
