// Push buttons and bevel buttons. Push runs the button's Action exactly as a
// click does (nothing happens while the button is disabled). A window's
// default button answers Return, its cancel button Escape.
#pragma once

#include <functional>
#include <string>

#include <QPushButton>
#include <QToolButton>

#include "Control.h"
#include "ControlWidget.h"
#include "Graphics.h"

namespace fw {

class PushButton : public detail::ControlWidget<QPushButton> {
public:
    PushButton();
    ~PushButton() override;

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool Default() const { return default_; }
    void SetDefault(bool b);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool b) { cancel_ = b; }
    void SetTextFont(const std::string& name);
    void SetTextSize(double size);
    void SetBold(bool b);
    void Push();

    std::function<void(PushButton&)> Action;

protected:

private:
    void ApplyStyle();
    std::string caption_;
    std::string font_ = "System";
    double size_ = 0;
    bool bold_ = false;
    bool default_ = false;
    bool cancel_ = false;
};

class BevelButton : public detail::ControlWidget<QToolButton> {
public:
    enum class Type { Normal, Toggle };

    BevelButton();
    ~BevelButton() override;

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    PicturePtr Icon() const { return icon_; }
    void SetIcon(PicturePtr picture);  // null: no icon
    void SetButtonType(Type t);
    bool Value() const { return isChecked(); }
    void SetValue(bool b) { setChecked(b); }
    void SetTextFont(const std::string& name);
    void SetTextSize(double size);
    void Push();

    std::function<void(BevelButton&)> Action;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void UpdateLook();
    std::string caption_;
    PicturePtr icon_;
    std::string font_ = "System";
    double size_ = 0;
};

}  // namespace fw
