#include "MessageDialog.h"

#include <algorithm>
#include <climits>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QStyle>

#include "Dispatch.h"
#include "QtText.h"
#include "Services.h"
#include "Window.h"

namespace fw::detail {

namespace {

constexpr Qt::WindowFlags kFrame = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

QLabel* TextLabel(const std::string& text, Qt::Alignment alignment, Qt::TextInteractionFlags flags) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(flags);
    label->setAlignment(alignment);
    // Long numbers wrap anywhere rather than widen the dialog to the screen.
    label->setText(WithDigitBreaks(ToDisplay(text)));
    return label;
}

}  // namespace

MessageDialog::MessageDialog(Window* window, const std::string& message, const std::string& explanation)
    : QDialog(window && !window->IsClosed() ? window->Widget() : nullptr, kFrame) {
    setWindowTitle(QApplication::applicationDisplayName());
    setWindowModality(Qt::ApplicationModal);  // nothing else can be used meanwhile
    QStyle* look = style();
    const auto selectable =
        Qt::TextInteractionFlags(look->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this));

    icon_ = new QLabel;
    icon_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const int iconSize = look->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon_->setPixmap(look->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this)
                         .pixmap(QSize(iconSize, iconSize), devicePixelRatio()));

    message_ = TextLabel(message, Qt::AlignVCenter | Qt::AlignLeft, selectable);
    message_->setObjectName(QStringLiteral("message"));

    QWidget* below = nullptr;
    if (!explanation.empty()) {
        // The width the dialog gives its texts at most, as FitToTexts reckons it.
        const int width = std::max(200, std::min(Screen::AvailableWidth() / 2, 500));
        const int most = std::max(100, Screen::AvailableHeight() / 2);
        const QString shown = WithDigitBreaks(ToDisplay(explanation));
        const QFontMetrics metrics(QApplication::font("QLabel"));
        // Many lines are too tall without laying them out.
        const bool tall = (shown.count(QLatin1Char('\n')) + 1) * metrics.lineSpacing() > most ||
                          metrics.boundingRect(QRect(0, 0, width, INT_MAX / 4), Qt::TextWordWrap, shown).height() > most;
        if (!tall) {
            explanation_ = TextLabel(explanation, Qt::AlignTop | Qt::AlignLeft, selectable);
            explanation_->setObjectName(QStringLiteral("explanation"));
            explanation_->setWordWrap(true);
            explanation_->setContentsMargins(0, 7, 0, 7);
            below = explanation_;
        } else {
            // Too tall for half the screen (a number of thousands of digits,
            // a list of thousands of lines): a text view that lays out only
            // what is scrolled into view, on the dialog's own background,
            // every character there to be scrolled to and copied as it is.
            area_ = new QPlainTextEdit;
            area_->setObjectName(QStringLiteral("explanation"));
            area_->setReadOnly(true);
            area_->setTextInteractionFlags(selectable);
            // OK keeps the keyboard; a click into the text takes it there
            // (to select and copy with Ctrl+C), and the text passes Return
            // and Enter on to the dialog's default button.
            area_->setFocusPolicy(Qt::ClickFocus);
            area_->setFrameShape(QFrame::NoFrame);
            area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            area_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            QPalette colors = area_->palette();
            colors.setColor(QPalette::Base, colors.color(QPalette::Window));
            area_->setPalette(colors);
            area_->document()->setDocumentMargin(0);
            area_->setPlainText(ToDisplay(explanation));
            area_->setFixedSize(width, most);
            below = area_;
        }
    }

    auto* buttons = new QDialogButtonBox;
    buttons->setCenterButtons(look->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    ok_ = buttons->addButton(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // The icon left of both texts, a small indent, the message, the
    // explanation under it, the button row across the bottom.
    auto* grid = new QGridLayout;
    grid->addWidget(icon_, 0, 0, 2, 1, Qt::AlignTop);
    grid->addItem(new QSpacerItem(7, 1, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 1, 2, 1);
    grid->addWidget(message_, 0, 2, 1, 1);
    if (below) grid->addWidget(below, 1, 2, 1, 1);
    grid->addWidget(buttons, grid->rowCount(), 0, 1, grid->columnCount());
    grid->setSizeConstraint(QLayout::SetNoConstraint);
    setLayout(grid);
    // Made the default only now that it is in the dialog: the dialog then
    // keeps it the default when the keyboard leaves it for the text (a
    // button made the default before is dropped as such on leaving it, and
    // Return has nothing left to push).
    ok_->setDefault(true);
    FitToTexts();

    // Its texts can be selected and copied: what reaches the clipboard from
    // them while it is up has the numbers as they were, without the breaks.
    auto unbreak = [this](QClipboard::Mode mode) {
        DispatchVoid([&] {
            QClipboard* clipboard = QApplication::clipboard();
            const QString text = clipboard->text(mode);
            if (!text.contains(kDigitBreak)) return;
            auto within = [&text](const QLabel* label) {
                return label && !label->text().isEmpty() && label->text().contains(text);
            };
            if (within(message_) || within(explanation_)) clipboard->setText(QString(text).remove(kDigitBreak), mode);
        });
    };
    connect(QApplication::clipboard(), &QClipboard::changed, this, unbreak);
}

void MessageDialog::showEvent(QShowEvent* e) {
    // The message is itself the telling: should fitting it to its texts
    // fail (memory), it shows at the size its layout gives it, and is not
    // followed by a message that would fail the same way.
    try {
        FitToTexts();
    } catch (...) {
    }
    QDialog::showEvent(e);
}

void MessageDialog::FitToTexts() {
    // As wide as the message on one line, up to half the screen (500 pixels
    // at most), beyond which the message wraps; at least as wide as the
    // explanation's longest word and the title; as tall as the texts take at
    // that width.
    const int screenWidth = Screen::AvailableWidth();
    const int hardLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    const int softLimit = std::min(screenWidth / 2, 500);
    auto minimumWidth = [this] {
        layout()->activate();
        return layout()->totalMinimumSize().width();
    };
    if (explanation_) explanation_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    message_->setWordWrap(false);
    int width = minimumWidth();
    if (width > softLimit) {
        message_->setWordWrap(true);
        width = std::min(std::max(softLimit, minimumWidth()), hardLimit);
    }
    if (explanation_ || area_) {
        message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        if (explanation_) explanation_->setSizePolicy(policy);
        width = std::min(std::max(width, minimumWidth()), hardLimit);
        policy.setHeightForWidth(message_->wordWrap());
        message_->setSizePolicy(policy);
    }
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    width = std::max(width, std::min(title.horizontalAdvance(windowTitle()) + 50, hardLimit));
    layout()->activate();
    const int height =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalMinimumSize().height();
    setFixedSize(width, height);
}

}  // namespace fw::detail
