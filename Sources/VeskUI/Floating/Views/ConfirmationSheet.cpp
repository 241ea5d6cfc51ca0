/*
 * Builds a fixed-width card as one column (symbol, question, detail, two buttons) and turns clicks
 * and keys into the two callbacks it was given. The buttons and keyPressEvent run the same stored
 * functions, so either route has the same effect, and neither changes the sheet itself. Painting
 * takes its shape from the card's rounded outline and reads the theme each time, while the label
 * colours are set once at construction.
 */
#include "VeskUI/Floating/Views/ConfirmationSheet.hpp"

#include "VeskRules/Catalog/CommandStrings.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/OutlinedWindow.hpp"
#include "VeskUI/Design/Views/PanelTile.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {

constexpr int cardPadding = 16;

// Set as plain text, so markup characters in a question or detail show literally instead of being
// read as rich text. The tone is resolved to a colour here, once, and kept in the label's palette.
QLabel* confirmationText(const std::string& content, const Theme::TextStyle& style, const Tone& tone,
                         QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(qText(content));
    label->setFont(fontOf(style, parent));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colorOf(tone));
    label->setPalette(palette);
    return label;
}

} // namespace

// Both callbacks are called without a check, so they must not be empty: calling an empty
// std::function throws.
ConfirmationSheet::ConfirmationSheet(std::string symbolName, const std::string& question,
                                     const std::string& detail, std::function<void()> onCancel,
                                     std::function<void()> onConfirm, QWidget* parent)
    : QWidget(parent)
    , onCancel_(std::move(onCancel))
    , onConfirm_(std::move(onConfirm)) {
    setFixedWidth(cardWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    column->setSpacing(12);
    column->addWidget(new PanelTileIcon(std::move(symbolName), std::nullopt, true, 44, 20, this), 0,
                      Qt::AlignHCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    // Centred as a block; lines of a question that wraps keep their leading alignment. The block is
    // as wide as its widest line at the card's width: at its size hint's width, narrower, a
    // wrapped question took one line more than the card had made room for.
    QLabel* questionLabel =
        confirmationText(question, Theme::Typography::headline, Palette::textPrimary(), this);
    const int textWidth = cardWidth - 2 * cardPadding;
    // Measures the question wrapped at 340 - 2 * 16 = 308 pixels, with the height left practically
    // unlimited. A widest line of 200 gives a label 201 wide, the extra pixel keeping that line
    // from wrapping again; a line of 308 is held at 308 by the min.
    const QRect wrapped = questionLabel->fontMetrics().boundingRect(QRect(0, 0, textWidth, QWIDGETSIZE_MAX),
                                                                    Qt::TextWordWrap, questionLabel->text());
    questionLabel->setFixedWidth(std::min(wrapped.width() + 1, textWidth));
    texts->addWidget(questionLabel, 0, Qt::AlignHCenter);
    QLabel* detailLabel = confirmationText(detail, Theme::Typography::body, Palette::textSecondary(), this);
    detailLabel->setAlignment(Qt::AlignHCenter);
    texts->addWidget(detailLabel);
    column->addLayout(texts);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(16);
    buttons->setAlignment(Qt::AlignHCenter);
    cancel_ = new MainIconButton("xmark", qText(L10n::tr(CommandStrings::cancelButton)), {}, 38, this);
    confirm_ = new MainIconButton("checkmark", qText(L10n::tr(CommandStrings::confirmButton)),
                                  {.tint = std::nullopt, .isProminent = true, .isQuiet = false}, 38, this);
    buttons->addWidget(cancel_);
    buttons->addWidget(confirm_);
    column->addLayout(buttons);
    connect(cancel_, &QAbstractButton::clicked, this, [this] { onCancel_(); });
    connect(confirm_, &QAbstractButton::clicked, this, [this] { onConfirm_(); });
    setAccessibleName(qText(question));
    // Lets the sheet itself hold the keyboard focus. keyPressEvent sees the keys sent to the sheet
    // and those a focused child leaves unhandled.
    setFocusPolicy(Qt::StrongFocus);
}

QPainterPath ConfirmationSheet::outline() const {
    return roundedPath(rect(), 18);
}

void ConfirmationSheet::paintEvent(QPaintEvent*) {
    const ResolvedTheme theme = Palette::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillOutline(painter, *this, outline(), colorOf(theme.surfaces.surfaceHigh));
    painter.setPen(QPen(colorOf(theme.overlays.hairline), 1));
    // A 1-pixel pen is centred on its path, so the rectangle is pulled in by half a pixel to keep
    // the whole hairline inside the widget.
    painter.drawPath(roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18));
}

void ConfirmationSheet::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        onCancel_();
        return;
    case Qt::Key_Return:
    // Qt reports the keypad's key as Key_Enter and the main one as Key_Return, so both are needed.
    case Qt::Key_Enter:
        onConfirm_();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace kestrune

#include "moc_ConfirmationSheet.cpp"
