/*
 * Lays out the whole review in the constructor, from the app mark and intro down to the row of
 * buttons, and leaves it unchanged afterwards. The presentation derived from the pending review
 * decides which optional parts appear; an absent part leaves no widget and keeps its null pointer
 * or empty list. The sheet's height is taken from the finished column, so everything must be in
 * the layout before that last step. After that, control only runs from a clicked button to the
 * store: the sheet neither watches the store nor closes its own window.
 */
#include "VeskUI/Presets/Views/PresetReviewSheet.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/FlowLayout.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Presets/PresetsStore.hpp"
#include "VeskUI/Presets/Views/PresetMarkView.hpp"
#include "VeskUI/Presets/Views/PresetRiskViews.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace kestrune {

namespace {

constexpr int reviewBlockSpacing = 16;
constexpr double reviewMarkSize = 32;
constexpr int reviewChipSpacing = 8;
// Shared by measuring and painting in the label below; the two must use the same limit, or the
// label would reserve room for lines it does not draw, or the reverse.
constexpr int reviewIgnoredMaxLines = 2;

// An ignored item: the decoder's sentence about a stranger's file, on at most two lines.
class ReviewIgnoredItemLabel final : public QLabel {
public:
    explicit ReviewIgnoredItemLabel(const QString& text)
        : QLabel(text) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setForegroundRole(QPalette::WindowText);
        setFont(fontOf(Theme::Typography::footnote));
        setLabelTone(this, &Palette::textTertiary);
        // The width hint is ignored so that a long sentence cannot widen the list; the label takes
        // the width it is given and answers with a height.
        QSizePolicy wrapping(QSizePolicy::Ignored, QSizePolicy::Preferred);
        wrapping.setHeightForWidth(true);
        setSizePolicy(wrapping);
    }

    // Wraps exactly as paintEvent does, so the room asked for fits what is drawn. An empty text
    // still takes one line. With a line spacing of 14.4, two lines give 28.8, rounded up to 29.
    int heightForWidth(int width) const override {
        const QFontMetricsF metrics(font());
        const auto lines = wrappedLines(text(), font(), width, reviewIgnoredMaxLines).size();
        return static_cast<int>(
            std::ceil(metrics.lineSpacing() * static_cast<double>(std::max<qsizetype>(lines, 1))));
    }

protected:
    // Replaces QLabel's own drawing, which knows no limit on lines. The text stays in the label as
    // the source for wrapping, while only the lines that wrappedLines returns are drawn, each one
    // line spacing below the last.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetricsF metrics(font());
        double top = 0;
        for (const QString& line : wrappedLines(text(), font(), width(), reviewIgnoredMaxLines)) {
            painter.drawText(QRectF(0, top, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                             line);
            top += metrics.lineSpacing();
        }
    }
};

// Made without a parent: the layout it is added to hands it to the sheet.
QLabel* reviewWrappingLabel(const QString& text, const Theme::TextStyle& style, ToneSource tone) {
    QLabel* label = themedLabel(text, style, tone);
    label->setWordWrap(true);
    return label;
}

} // namespace

PresetReviewSheet::PresetReviewSheet(PresetsStore& store, const PendingPresetReview& review, QWidget* parent)
    : QWidget(parent)
    , store_(store) {
    // Lives only as long as the constructor, so whatever a button needs after that must be copied
    // out of it.
    const PresetReviewPresentation shown = PresetReviewPresentation::of(review);
    // The same width is used at the end to work out the height, so the two calls must agree.
    setFixedWidth(sheetWidth);
    // A sheet is a window of its own: its base colour and Qt's own widgets follow the theme.
    applyAppTheme(this);
    setAutoFillBackground(true);
    setAccessibleName(qTranslated("Revisar preset"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(reviewBlockSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new PresetMarkView(review.document(), store_.services(), reviewMarkSize, this), 0,
                      Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        themedLabel(qTranslated("Revisar preset"), Theme::Typography::title, &Palette::textPrimary));
    intro_ = reviewWrappingLabel(qText(shown.intro), Theme::Typography::body, &Palette::textSecondary);
    titles->addWidget(intro_);
    // The stretch gives the titles all the width beside the mark, and the intro wraps within it.
    header->addLayout(titles, 1);
    column->addLayout(header);

    // The row is left out when no app is named: an empty one would still add a block spacing of 16
    // to the column.
    if (!review.content.targets.empty()) {
        auto* flow = new QWidget(this);
        auto* chips = new FlowLayout(reviewChipSpacing, reviewChipSpacing, false, flow);
        for (const PresetTargetApp& target : review.content.targets) {
            chips_.push_back(
                new PresetTargetChip(target, store_.services().iconForBundleID(target.bundleID), flow));
            chips->addWidget(chips_.back());
        }
        column->addWidget(flow);
    }
    if (review.content.typesIntoTerminal) {
        terminal_ =
            new PresetSymbolLabel("terminal", qTranslated("Digita num terminal: o texto roda como comando"),
                                  Theme::Typography::caption, &Palette::warning, this);
        column->addWidget(terminal_);
    }
    if (shown.hasDetails()) {
        // Fills riskCount_, lines_ and ignored_ too, so these stay null or empty when there are no
        // details.
        details_ = makeDetails(review, shown);
        column->addWidget(details_);
    }
    column->addWidget(new PresetSymbolLabel(
        "info.circle",
        qTranslated(
            "Só use presets de quem você conhece. Nada muda no teclado até você adicionar o preset a um "
            "perfil."),
        Theme::Typography::caption, &Palette::textTertiary, this));
    column->addWidget(makeButtons(shown));
    // As tall as its content at its width: texts wrap, and are never cut.
    setFixedHeight(column->heightForWidth(sheetWidth));
}

// Builds the details in two parts: the risk count stays fixed on top, while the risky actions and
// the ignored items share one scrolling list below it. The widgets are also recorded in the
// members that the accessors return.
QWidget* PresetReviewSheet::makeDetails(const PendingPresetReview& review,
                                        const PresetReviewPresentation& shown) {
    auto* details = new QWidget(this);
    auto* column = new QVBoxLayout(details);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (shown.riskCount) {
        riskCount_ = new PresetSymbolLabel("exclamationmark.triangle", qText(*shown.riskCount),
                                           Theme::Typography::caption, &Palette::warning, details);
        column->addWidget(riskCount_);
    }
    // Has no parent until the scroll box at the end takes it over.
    auto* list = new QWidget;
    auto* items = new QVBoxLayout(list);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(12);
    for (const PresetReviewLine& line : review.content.lines) {
        lines_.push_back(new RiskLineView(qText(line.item.placeLabel()), line.reviewed(), list));
        items->addWidget(lines_.back());
    }
    if (shown.ignored) {
        // A layout of its own, with a tighter spacing of 4 instead of 12, keeps the heading and
        // its items together as one group in the list.
        auto* ignored = new QVBoxLayout;
        ignored->setSpacing(4);
        ignored->addWidget(new PresetSymbolLabel("questionmark.circle", qText(shown.ignored->heading),
                                                 Theme::Typography::caption, &Palette::textSecondary, list));
        for (const std::string& item : shown.ignored->listed) {
            ignored_.push_back(new ReviewIgnoredItemLabel(qText(item)));
            ignored->addWidget(ignored_.back());
        }
        if (shown.ignored->more) {
            // Goes in after the listed items, so the line about the rest is the last entry of
            // ignored_.
            ignored_.push_back(themedLabel(qText(*shown.ignored->more), Theme::Typography::footnote,
                                           &Palette::textTertiary));
            ignored->addWidget(ignored_.back());
        }
        items->addLayout(ignored);
    }
    // The list already has its layout here, as a scroll area needs when it takes a widget over. A
    // list 200 high gives a box of 200, and one 900 high gives a box of 380 that scrolls.
    column->addWidget(new PresetScrollBox(list, maximumDetailsHeight, details));
    return details;
}

// Makes one button for each entry of the presentation, in its order, and pushes the row to the
// trailing edge with a stretch in front.
QWidget* PresetReviewSheet::makeButtons(const PresetReviewPresentation& shown) {
    using Role = PresetReviewButton::Role;
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addStretch(1);
    for (const PresetReviewButton& button : shown.buttons) {
        // The two ways of going on differ only in their words: each button carries its own.
        PillButton* made =
            symbolPillButton(qText(button.label), std::string(button.symbolName), button.isProminent,
                             button.isWarning ? std::optional(Palette::warning()) : std::nullopt, bar);
        // The role is copied into the handler because the presentation it comes from is gone once
        // the constructor returns.
        connect(made, &QAbstractButton::clicked, this, [this, role = button.role] {
            // Any role other than cancel confirms, and the flag is true only for the one that
            // leaves the risky actions out. A role added later would therefore confirm everything
            // unless it gets a branch here.
            if (role == Role::cancel) {
                store_.cancelPresetReview();
            } else {
                store_.confirmPresetReview(role == Role::confirmWithoutRiskyActions);
            }
        });
        row->addWidget(made, 0, Qt::AlignVCenter);
        buttons_.push_back(made);
    }
    return bar;
}

} // namespace kestrune

#include "moc_PresetReviewSheet.cpp"
