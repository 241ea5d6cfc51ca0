/*
 * Builds the panel that explains which layer decides the key colours. The view makes one line per
 * row it is given, in that order, between a heading and a footnote. Each line lays out a symbol
 * disc, title and detail, and a mark chosen by the row's state. The same state decides the
 * highlight painted behind the line, the dimming and the words for screen readers, so a new state
 * has to be considered in each of these places.
 */
#include "VeskUI/Lights/Views/KeyLightWhyView.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int panelWidth = 320;
constexpr int discSize = 22;
constexpr double discSymbolSize = 13;
constexpr double lineRadius = 8;
constexpr double skippedOpacity = 0.55;

// The layer's symbol on a filled circle: the accent's for the layer in force.
class LayerDisc final : public QWidget {
public:
    LayerDisc(std::string symbolName, bool isActive, QWidget* parent)
        : QWidget(parent)
        , symbolName_(std::move(symbolName))
        , isActive_(isActive) {
        setFixedSize(discSize, discSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Colours are looked up at each paint, so a repaint is enough to take on a changed theme.
        painter.setBrush(colorOf(isActive_ ? Palette::accent() : Palette::fill()));
        painter.drawEllipse(QRectF(rect()));
        drawSymbol(painter, rect(), symbolName_, discSymbolSize,
                   colorOf(isActive_ ? Palette::onAccent() : Palette::textSecondary()));
    }

private:
    std::string symbolName_;
    bool isActive_;
};

// "Em vigor" with a check for the layer in force, "Coberta" for one under it; nothing when skipped.
QWidget* trailingMark(KeyLightLayerState state, QWidget* parent) {
    const Theme::TextStyle footnote = Theme::Typography::footnote;
    switch (state) {
    case KeyLightLayerState::active: {
        auto* mark = new QWidget(parent);
        auto* row = new QHBoxLayout(mark);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(3);
        row->addWidget(new SymbolMark("checkmark", footnote.size, Palette::accentBright, mark));
        row->addWidget(themedLabel(qTranslated("Em vigor"), footnote.weighted(Theme::FontWeight::semibold),
                                   Palette::accentBright, mark));
        return mark;
    }
    case KeyLightLayerState::covered:
        return themedLabel(qTranslated("Coberta"), footnote, Palette::textSecondary, parent);
    case KeyLightLayerState::skipped:
        break;
    }
    return nullptr;
}

// Joins the non-empty parts with commas for the accessible name: a covered row titled "A" without
// detail reads "A, Coberta".
QString spokenLine(const KeyLightLayerRow& row) {
    QStringList parts;
    // A skipped line has no state word, and a subject that is gone no detail: neither is read out.
    for (const QString& part : {qText(row.title), qText(row.detail)}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    if (row.state == KeyLightLayerState::active) {
        parts << qTranslated("Em vigor");
    } else if (row.state == KeyLightLayerState::covered) {
        parts << qTranslated("Coberta");
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

KeyLightWhyLine::KeyLightWhyLine(KeyLightLayerRow row, QWidget* parent)
    : QWidget(parent)
    , row_(std::move(row)) {
    // The parameter has been moved from by now, so everything below reads `row_`.
    const bool isActive = row_.state == KeyLightLayerState::active;
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(8, 5, 8, 5);
    line->setSpacing(8);
    line->addWidget(new LayerDisc(row_.symbolName, isActive, this), 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(themedLabel(qText(row_.title),
                                 Theme::Typography::caption.weighted(Theme::FontWeight::semibold),
                                 Palette::textPrimary, this));
    texts->addWidget(
        themedLabel(qText(row_.detail), Theme::Typography::footnote, Palette::textSecondary, this));
    // The texts take all the spare width, which pushes the mark to the right edge.
    line->addLayout(texts, 1);
    if (QWidget* trailing = trailingMark(row_.state, this)) {
        line->addWidget(trailing, 0, Qt::AlignVCenter);
    }

    if (row_.state == KeyLightLayerState::skipped) {
        // The effect dims the whole line, child widgets included. It is installed for skipped
        // lines only, and drawnOpacity() relies on that.
        auto* dimming = new QGraphicsOpacityEffect(this);
        dimming->setOpacity(skippedOpacity);
        setGraphicsEffect(dimming);
    }
    setAccessibleName(spokenLine(row_));
    // The highlight takes its colours from the palette while painting, so a theme change only
    // needs a repaint.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

// Reads the opacity back from the installed effect; a line without one is drawn at full opacity.
double KeyLightWhyLine::drawnOpacity() const {
    const auto* dimming = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    return dimming != nullptr ? dimming->opacity() : 1.0;
}

void KeyLightWhyLine::paintEvent(QPaintEvent*) {
    // Only the layer in force has a background; the others show just their child widgets.
    if (row_.state != KeyLightLayerState::active) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillPath(roundedPath(bounds, lineRadius), colorOf(Palette::accent(), 0.18));
    // A 1-wide pen straddles its path, so the outline is inset by 0.5 to stay inside the widget.
    // The radius shrinks by the same amount, 8 to 7.5, to keep the corners parallel to the fill's.
    painter.strokePath(roundedPath(bounds.adjusted(0.5, 0.5, -0.5, -0.5), lineRadius - 0.5),
                       QPen(colorOf(Palette::accentBright(), 0.5), 1));
}

KeyLightWhyView::KeyLightWhyView(const std::vector<KeyLightLayerRow>& rows, QWidget* parent)
    : QWidget(parent) {
    // With the width fixed, the wrapped heading and footnote can only grow downwards.
    setFixedWidth(panelWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    QLabel* heading = themedLabel(qTranslated("Quem manda nas cores, de cima para baixo"),
                                  Theme::Typography::headline, Palette::textPrimary, this);
    heading->setWordWrap(true);
    column->addWidget(heading);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    for (const KeyLightLayerRow& row : rows) {
        // The line keeps its own copy of the row, so `rows` need not outlive this constructor. The
        // view owns the line as its parent; `lines_` only points to it.
        auto* line = new KeyLightWhyLine(row, this);
        line->setObjectName(qText(row.id));
        lines_.push_back(line);
        lines->addWidget(line);
    }
    column->addLayout(lines);

    QLabel* footnote = themedLabel(qTranslated("Vale a primeira que tiver cores."),
                                   Theme::Typography::footnote, Palette::textSecondary, this);
    footnote->setWordWrap(true);
    column->addWidget(footnote);
    // Takes up any extra height, so the lines stay together at the top.
    column->addStretch();
}

} // namespace kestrune

#include "moc_KeyLightWhyView.cpp"
