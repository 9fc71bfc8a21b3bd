// Canvases (drawn by the program), lines and the progress wheel.
//
// A canvas paints nothing of its own but its backdrop, so what lies under it
// shows through; its Paint event draws the rest. A press on a canvas whose
// MouseDown is unset or returns false goes on to what lies under it (another
// canvas, then the window); MouseDrag and MouseUp follow only a press that
// MouseDown took (returned true). Controls can be placed inside a canvas.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "Color.h"
#include "Control.h"
#include "ControlWidget.h"
#include "Graphics.h"

namespace fw {

class Canvas : public detail::ControlWidget<QWidget> {
public:
    Canvas();
    ~Canvas() override;

    PicturePtr Backdrop() const { return backdrop_; }
    void SetBackdrop(PicturePtr picture);
    void SetEraseBackground(bool) {}
    void SetDoubleBuffer(bool) {}

    std::function<void(Canvas&, Graphics&)> Paint;
    std::function<bool(Canvas&, int x, int y)> MouseDown;
    std::function<void(Canvas&, int x, int y)> MouseDrag;
    std::function<void(Canvas&, int x, int y)> MouseUp;
    std::function<void(Canvas&, int x, int y)> MouseMove;
    std::function<bool(Canvas&, const std::string& key)> KeyDown;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    PicturePtr backdrop_;
    bool mouseTaken_ = false;
};

// A straight line between two points of its container, of a width and colour.
class Line : public detail::ControlWidget<QWidget> {
public:
    Line();
    ~Line() override;

    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    void SetPoints(int x1, int y1, int x2, int y2);
    int BorderWidth() const { return width_; }
    void SetBorderWidth(int w);
    Color LineColor() const { return color_; }
    void SetLineColor(Color c);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Place();
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int width_ = 1;
    Color color_ = Color::Black();
};

// Shows that a computation runs. It turns only while the event loop runs;
// the program repaints it (Refresh) to show it during a computation.
class ProgressWheel : public detail::ControlWidget<QWidget> {
public:
    ProgressWheel();
    ~ProgressWheel() override;
    // Moves the wheel on by one step and repaints it.
    void Step();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int phase_ = 0;
};

}  // namespace fw
