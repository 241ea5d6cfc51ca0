/*
 * Builds the rows that show a preset's content, once, in the constructor; other content takes a
 * new list. The constructor decides from the presentation which parts exist, and the make
 * functions build each row and record the widgets that the accessors hand out. A part that is
 * absent leaves its pointer null or its vector empty. Colours of the hand-painted caps and chips
 * are read at paint time.
 */
#include "VeskUI/Presets/Views/PresetContentList.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/KeyColors/Views/KeyColorDot.hpp"
#include "VeskUI/Presets/Views/PresetRiskViews.hpp"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {

// The height does more than size the cap: key symbols take it too, and the first text line is
// centred on it, so the three share one middle.
constexpr QSize contentCapSize{52, 24};
constexpr double contentCapRadius = 7;
// One width for every symbol, so the texts beside them start at the same place whatever the
// symbol's shape.
constexpr int contentSymbolWidth = 22;
constexpr double contentSymbolSize = 16;
constexpr double contentDotSize = 9;

// A key's cap: its name, its colour's dot, on a filled rounded box; the key rows' is outlined.
class ContentKeyCap final : public QWidget {
public:
    ContentKeyCap(const QString& name, std::optional<KeyColor> color, bool isOutlined, QWidget* parent)
        : QWidget(parent)
        , isOutlined_(isOutlined) {
        // The size does not follow the name, so caps line up from row to row.
        setFixedSize(contentCapSize);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        // Equal stretches on both sides keep the dot and the name centred as a pair, and the name
        // alone when there is no dot.
        row->addStretch(1);
        if (color) {
            row->addWidget(new KeyColorDot(*color, contentDotSize, this), 0, Qt::AlignVCenter);
        }
        row->addWidget(themedLabel(name, Theme::Typography::footnote, &Palette::textSecondary, this), 0,
                       Qt::AlignVCenter);
        row->addStretch(1);
        // A repaint is enough after a theme change, since paintEvent asks the palette for its
        // colours each time.
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape = roundedPath(rect(), contentCapRadius);
        painter.fillPath(shape, colorOf(Palette::fill()));
        if (isOutlined_) {
            strokeInside(painter, shape, colorOf(Palette::hairline()), 1);
        }
    }

private:
    bool isOutlined_;
};

// A scheme's name on its capsule.
class ContentSchemeChip final : public QLabel {
public:
    ContentSchemeChip(const QString& name, QWidget* parent)
        : QLabel(name, parent) {
        // The name comes from the preset. Left to itself, QLabel would detect markup in it and
        // render it as rich text.
        setTextFormat(Qt::PlainText);
        setForegroundRole(QPalette::WindowText);
        setFont(fontOf(Theme::Typography::caption, this));
        setLabelTone(this, &Palette::textPrimary);
        // The margins make the capsule: the background fills the whole rectangle, while the text
        // keeps clear of the round ends.
        setContentsMargins(8, 2, 8, 2);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // The inner block ends this painter before QLabel starts its own, as a widget can have
            // only one active painter at a time. Drawing first also puts the capsule behind the
            // text.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(pillPath(rect()), colorOf(Palette::fillHover()));
        }
        QLabel::paintEvent(event);
    }
};

SymbolMark* contentSymbol(std::string symbolName, ToneSource tone, QWidget* parent) {
    auto* symbol = new SymbolMark(std::move(symbolName), contentSymbolSize, tone, parent);
    symbol->setFixedWidth(contentSymbolWidth);
    return symbol;
}

} // namespace

PresetContentList::PresetContentList(const PresetContentPresentation& content, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // The lights-only line can appear only when there is no grid. A preset with neither shows just
    // its schemes, if it has them.
    if (content.hasGrid()) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(4);
        int cell = 0;
        // Fills the grid from left to right, two to a line: cells 0, 1 and 2 go to row 0 column 0,
        // row 0 column 1 and row 1 column 0. After three keys the knob is cell 3, at row 1 column
        // 1.
        const auto place = [&](QWidget* row) {
            grid->addWidget(row, cell / 2, cell % 2);
            ++cell;
        };
        for (const PresetContentPresentation::KeyRow& row : content.keys) {
            keyRows_.push_back(makeKeyRow(row));
            place(keyRows_.back());
        }
        if (content.knob) {
            knobRow_ = makeKnobRow(*content.knob);
            place(knobRow_);
        }
        // Equal stretch keeps both columns the same width, however long the texts in one of them
        // are.
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        column->addLayout(grid);
    } else if (content.isLightsOnly) {
        lightsOnly_ = new PresetSymbolLabel("paintpalette",
                                            qTranslated("Só luzes e estilo: nenhuma tecla muda de função"),
                                            Theme::Typography::caption, &Palette::textSecondary, this);
        column->addWidget(lightsOnly_);
    }
    if (!content.schemeNames.empty()) {
        column->addWidget(makeSchemesRow(content.schemeNames));
    }
}

// Adds one symbol to keySymbols_ for each row it builds. The constructor stores the rows in the
// same order, so an index fits both lists.
QWidget* PresetContentList::makeKeyRow(const PresetContentPresentation::KeyRow& row) {
    auto* view = new QWidget(this);
    auto* line = new QHBoxLayout(view);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(new ContentKeyCap(qText(row.cap), row.color, true, view), 0, Qt::AlignTop);
    // The symbol and the first line stand on the cap's middle, the other lines under them.
    keySymbols_.push_back(
        contentSymbol(row.symbolName, row.isRisky ? &Palette::warning : &Palette::accentBright, view));
    keySymbols_.back()->setFixedHeight(contentCapSize.height());
    line->addWidget(keySymbols_.back(), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    const int firstLine = QFontMetrics(fontOf(Theme::Typography::body, view)).height();
    texts->setContentsMargins(0, std::max(0, (contentCapSize.height() - firstLine) / 2), 0, 0);
    texts->setSpacing(0);
    // The spoken name grows together with the visible lines, because add does both. A line that is
    // left out is therefore not read out either.
    QStringList spoken{qText(row.cap)};
    const auto add = [&](const std::string& text, const Theme::TextStyle& style, ToneSource tone) {
        texts->addWidget(oneLineLabel(qText(text), style, tone, view));
        spoken << qText(text);
    };
    if (!row.firstLine.empty()) {
        add(row.firstLine, Theme::Typography::body, &Palette::textPrimary);
    }
    if (row.secondLine) {
        add(*row.secondLine, Theme::Typography::footnote, &Palette::textTertiary);
    }
    if (row.authorLabel) {
        add("“" + *row.authorLabel + "”", Theme::Typography::footnote, &Palette::textTertiary);
    }
    // However many lines there are, they stack from the top.
    texts->addStretch(1);
    line->addLayout(texts, 1);
    // Read out as one element.
    view->setAccessibleName(spoken.join(QStringLiteral(", ")));
    return view;
}

QWidget* PresetContentList::makeKnobRow(const PresetContentPresentation::KnobRow& row) {
    auto* view = new QWidget(this);
    auto* line = new QHBoxLayout(view);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    const QString knob = qTranslated("Knob");
    line->addWidget(new ContentKeyCap(knob, std::nullopt, false, view), 0, Qt::AlignVCenter);
    // A risky knob changes its symbol as well as its colour. In a key row only the tone is chosen
    // here, and the symbol comes with the row.
    knobSymbol_ = row.isRisky ? contentSymbol("exclamationmark.triangle", &Palette::warning, view)
                              : contentSymbol("dial.medium", &Palette::accentBright, view);
    line->addWidget(knobSymbol_, 0, Qt::AlignVCenter);
    line->addWidget(oneLineLabel(qText(row.titles), Theme::Typography::body, &Palette::textPrimary, view), 1,
                    Qt::AlignVCenter);
    // Read out as one element, like a key row: the word for the knob, then its titles.
    view->setAccessibleName(knob + QStringLiteral(", ") + qText(row.titles));
    return view;
}

QWidget* PresetContentList::makeSchemesRow(const std::vector<std::string>& names) {
    auto* view = new QWidget(this);
    auto* line = new QHBoxLayout(view);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(
        new SymbolMark("swatchpalette", Theme::Typography::footnote.size, &Palette::accentBright, view), 0,
        Qt::AlignVCenter);
    line->addWidget(themedLabel(qTranslated("Esquemas de cores"), Theme::Typography::footnote,
                                &Palette::textSecondary, view),
                    0, Qt::AlignVCenter);
    for (const std::string& name : names) {
        schemes_.push_back(new ContentSchemeChip(qText(name), view));
        line->addWidget(schemes_.back(), 0, Qt::AlignVCenter);
    }
    // Keeps the chips together at the left, and the spare width after the last one.
    line->addStretch(1);
    return view;
}

} // namespace kestrune

#include "moc_PresetContentList.cpp"
