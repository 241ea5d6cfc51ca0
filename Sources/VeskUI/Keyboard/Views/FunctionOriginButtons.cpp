/*
 * Builds the row of icon buttons that move a function between one app and all apps, and draws the
 * chip naming the knob mode. The buttons are settled at construction from the flags and moves
 * handed in, so changed flags need a new widget. The chip's cue is settled the same way, which is
 * why showKnobModeChip swaps the whole widget when the cue differs. The chip's sizeHint and
 * paintEvent measure the same lines in the same fonts and must stay in step, or the text no longer
 * fits.
 */
#include "VeskUI/Keyboard/Views/FunctionOriginButtons.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace kestrune {

namespace {

constexpr double originButtonSize = 30;
constexpr double chipSymbolSize = 12;
constexpr double chipSpacing = 6;

MainIconButton* originButton(bool isOffered, std::string symbolName, std::string_view label,
                             const std::function<void()>& action, QWidget* parent, QHBoxLayout* row) {
    // A move not on offer adds nothing to the row, so it leaves no gap either.
    if (!isOffered) {
        return nullptr;
    }
    auto* button =
        new MainIconButton(std::move(symbolName), qTranslated(label), {}, originButtonSize, parent);
    // The lambda keeps its own copy of the move, because the choices it came from end with the
    // constructor. With the button as context, the connection ends when the button does.
    QObject::connect(button, &QAbstractButton::clicked, button, [action] { action(); });
    row->addWidget(button);
    return button;
}

} // namespace

FunctionOriginButtons::FunctionOriginButtons(FunctionOriginChoices choices, QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    customize_ = originButton(choices.canCustomize, "plus.rectangle.on.rectangle",
                              "Personalizar para este app", choices.customize, this, row);
    return_ =
        originButton(choices.canReturn, "globe", "Voltar a Todos os apps", choices.returnToGlobal, this, row);
    undo_ = originButton(choices.canUndo, "arrow.uturn.backward", "Desfazer", choices.undo, this, row);
}

KnobModeChip::KnobModeChip(std::optional<KnobModeCue> cue, QWidget* parent)
    : QWidget(parent)
    , cue_(std::move(cue)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (cue_) {
        const QString next = nextLine();
        setAccessibleName(next.isEmpty() ? modeLine() : modeLine() + QStringLiteral(", ") + next);
    } else {
        hide();
    }
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

QString KnobModeChip::modeLine() const {
    return cue_ ? qText(L10n::tr("Knob: %@", cue_->name)) : QString();
}

QString KnobModeChip::nextLine() const {
    return cue_ && cue_->nextName ? qText(L10n::tr("Próximo: %@", *cue_->nextName)) : QString();
}

QFont KnobModeChip::modeFont() const {
    return fontOf(Theme::Typography::caption.weighted(Theme::FontWeight::semibold), this);
}

QFont KnobModeChip::nextFont() const {
    return fontOf(Theme::Typography::footnote, this);
}

QSize KnobModeChip::sizeHint() const {
    if (!cue_) {
        return {0, 0};
    }
    double width = chipSymbolSize + chipSpacing + QFontMetricsF(modeFont()).horizontalAdvance(modeLine());
    if (!nextLine().isEmpty()) {
        width += chipSpacing + QFontMetricsF(nextFont()).horizontalAdvance(nextLine());
    }
    const double height = std::max(chipSymbolSize, QFontMetricsF(modeFont()).height());
    return QSizeF(std::ceil(width), std::ceil(height)).toSize();
}

void KnobModeChip::paintEvent(QPaintEvent*) {
    if (!cue_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF symbol(0, (height() - chipSymbolSize) / 2, chipSymbolSize, chipSymbolSize);
    drawSymbol(painter, symbol, cue_->symbolName, chipSymbolSize, colorOf(Palette::accentBright()));
    double x = symbol.right() + chipSpacing;
    const auto drawLine = [&](const QString& text, const QFont& font, const Tone& tone) {
        painter.setFont(font);
        painter.setPen(colorOf(tone));
        const double width = QFontMetricsF(font).horizontalAdvance(text);
        painter.drawText(QRectF(x, 0, width + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += width + chipSpacing;
    };
    drawLine(modeLine(), modeFont(), Palette::textPrimary());
    if (!nextLine().isEmpty()) {
        drawLine(nextLine(), nextFont(), Palette::textSecondary());
    }
}

void showKnobModeChip(QVBoxLayout& column, KnobModeChip*& shown, std::optional<KnobModeCue> cue) {
    if (shown != nullptr && shown->cue() == cue) {
        return;
    }
    auto* chip = new KnobModeChip(std::move(cue));
    if (shown != nullptr) {
        // replaceWidget returns the old layout item for the caller to delete and leaves the old
        // widget alive, hence the two deletes. The new chip takes over the old one's place in the
        // column.
        delete column.replaceWidget(shown, chip);
        delete shown;
    } else {
        column.insertWidget(0, chip, 0, Qt::AlignLeft);
    }
    shown = chip;
    shown->setVisible(shown->cue().has_value());
}

} // namespace kestrune

#include "moc_FunctionOriginButtons.cpp"
