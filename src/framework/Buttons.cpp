/*
 * Push buttons and bevel buttons. A click, or a call to Push, runs the button's Action through
 * Fire. Push skips disabled buttons and buttons with no Action. Any change to a font setting
 * recomputes the font from the stored name, size and boldness. A bevel button rebuilds its icon
 * and button style whenever its caption, its icon or its size changes.
 */
#include "Buttons.h"

#include <QPixmap>

#include "QtText.h"

namespace fw {

PushButton::PushButton() {
    // With auto-default off, focus alone never makes this button answer Return; only SetDefault
    // does.
    setAutoDefault(false);
    ApplyStyle();
    connect(this, &QPushButton::clicked, this, [this] {
        if (Action) Fire([this] { Action(*this); });
    });
}

// Drops every connection from this button, so the clicked lambda, which captures this, cannot run
// while the button is torn down.
PushButton::~PushButton() { QObject::disconnect(this, nullptr, nullptr, nullptr); }

void PushButton::ApplyStyle() { setFont(ResolveFont(font_, size_, bold_)); }

void PushButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    setText(detail::Q(caption));
}

void PushButton::SetDefault(bool b) {
    default_ = b;
    setDefault(b);
}

void PushButton::SetTextFont(const std::string& name) {
    font_ = name;
    ApplyStyle();
}
void PushButton::SetTextSize(double size) {
    size_ = size;
    ApplyStyle();
}
void PushButton::SetBold(bool b) {
    bold_ = b;
    ApplyStyle();
}

// Runs Action directly without emitting clicked. Nothing happens when the button is disabled or
// has no Action.
void PushButton::Push() {
    if (!isEnabled() || !Action) return;
    Fire([this] { Action(*this); });
}


// ---- bevel button -------------------------------------------------------------

BevelButton::BevelButton() {
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFont(ResolveFont(font_, size_));
    connect(this, &QToolButton::clicked, this, [this] {
        if (Action) Fire([this] { Action(*this); });
    });
}

BevelButton::~BevelButton() { QObject::disconnect(this, nullptr, nullptr, nullptr); }

void BevelButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    setText(detail::Q(caption));
    UpdateLook();
}

void BevelButton::SetIcon(PicturePtr picture) {
    icon_ = std::move(picture);
    UpdateLook();
}

void BevelButton::SetButtonType(Type t) { setCheckable(t == Type::Toggle); }

void BevelButton::SetTextFont(const std::string& name) {
    font_ = name;
    setFont(ResolveFont(font_, size_));
}
void BevelButton::SetTextSize(double size) {
    size_ = size;
    setFont(ResolveFont(font_, size_));
}

void BevelButton::UpdateLook() {
    if (icon_) {
        const QImage img = icon_->Render();
        setIcon(img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
        // The icon gets the button's area less a 6 by 4 margin, at least 1 by 1. For a 40 by 20
        // button the room is 34 by 16, and a 100 by 50 image scales to 32 by 16, keeping its
        // proportions.
        const QSize room(std::max(1, width() - 6), std::max(1, height() - 4));
        setIconSize(img.isNull() ? room : img.size().scaled(room, Qt::KeepAspectRatio));
    } else {
        setIcon(QIcon());
    }
    // The style follows what is present: text beside the icon when both exist, the icon alone, or
    // text only.
    if (icon_ && !caption_.empty())
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    else if (icon_)
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    else
        setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void BevelButton::Push() {
    if (!isEnabled() || !Action) return;
    // A toggle button flips its checked state before Action runs, so Action reads the new Value.
    if (isCheckable()) setChecked(!isChecked());
    Fire([this] { Action(*this); });
}

void BevelButton::resizeEvent(QResizeEvent* e) {
    DispatchVoid([&] {
        QToolButton::resizeEvent(e);
        // The icon size depends on the widget's size, so the look is rebuilt after the base resize
        // has taken effect.
        UpdateLook();
    });
}

}  // namespace fw
