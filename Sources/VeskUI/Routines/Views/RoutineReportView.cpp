/*
 * Builds a run's report as widgets, all of it in the constructor. RoutineReportRow::rows turns the
 * report and the steps into rows, each row becomes a status mark beside a column of texts, and
 * rows_ keeps pointers to these widgets for callers. Nothing rewrites the texts later, so another
 * report needs a new view. paintEvent only draws the rounded panel behind the children.
 */
#include "VeskUI/Routines/Views/RoutineReportView.hpp"

#include "VeskUI/Actions/Views/TextEditors.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Routines/RoutineReportRows.hpp"
#include "VeskUI/Routines/Views/RoutineStepEditors.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int reportPadding = 12;
constexpr int reportRowSpacing = 8;
constexpr int reportTextSpacing = 2;
constexpr double reportRadius = 14;
constexpr int reportStatusWidth = 22;
constexpr Theme::TextStyle reportOutputStyle{12, Theme::FontWeight::regular, ProfileTypeDesign::monospaced};

// What a command printed, as it printed it: it wraps anywhere, so that a long path or address
// never widens the report, and it can be selected and copied.
QPlainTextEdit* outputField(const std::string& output, QWidget* owner) {
    QPlainTextEdit* field = bareTextEditor(qText(output));
    field->setParent(owner);
    field->setReadOnly(true);
    // Has to follow setReadOnly, which replaces the interaction flags with its own and would drop
    // selection by keyboard.
    field->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    field->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    field->setFont(fontOf(reportOutputStyle, owner));
    // A palette holds a fixed colour, so the tone is looked up again at each theme change.
    // Starting from the field's current palette leaves its other colours alone.
    const auto applyTone = [field] {
        QPalette colours = field->palette();
        colours.setColor(QPalette::Text, colorOf(Palette::textSecondary()));
        field->setPalette(colours);
    };
    applyTone();
    // The field is the connection's context, so the connection ends with it and the lambda never
    // runs on a deleted field.
    QObject::connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, field, applyTone);
    growWithLines(field, 0, RoutineReportView::outputLines);
    return field;
}

} // namespace

RoutineReportView::RoutineReportView(const RoutineReport& report, std::span<const RoutineStep> steps,
                                     QWidget* parent)
    : QWidget(parent)
    , summary_(
          themedLabel(qText(report.summary()), Theme::Typography::headline, Palette::textPrimary, this)) {
    summary_->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(reportPadding, reportPadding, reportPadding, reportPadding);
    column->setSpacing(reportRowSpacing);
    column->addWidget(summary_);

    for (const RoutineReportRow& shown : RoutineReportRow::rows(report, steps)) {
        const RoutineStatusLook& look = RoutineStatusLook::of(shown.status);
        Row row;
        row.row = new QWidget(this);
        auto* line = new QHBoxLayout(row.row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(reportRowSpacing);
        row.status =
            new SymbolMark(std::string(look.symbolName), Theme::Typography::body.size, look.tone, row.row);
        // One width for whatever symbol the status has, so the texts of all rows start at the same
        // edge.
        row.status->setFixedWidth(reportStatusWidth);
        row.status->setAccessibleName(qTranslated(look.word));
        line->addWidget(row.status, 0, Qt::AlignTop);

        auto* texts = new QVBoxLayout;
        texts->setSpacing(reportTextSpacing);
        row.line = oneLineLabel(qText(shown.line), Theme::Typography::body, Palette::textPrimary, row.row);
        texts->addWidget(row.line);
        // Gathers the spoken name in reading order. A failed step with a detail but no output is
        // read as its status word, its line and its detail, separated by commas.
        QStringList spoken{qTranslated(look.word), row.line->text()};
        if (shown.detail) {
            row.detail =
                themedLabel(qText(*shown.detail), Theme::Typography::caption, Palette::danger, row.row);
            row.detail->setWordWrap(true);
            texts->addWidget(row.detail);
            spoken << row.detail->text();
        }
        if (shown.output) {
            row.output = outputField(*shown.output, row.row);
            texts->addWidget(row.output);
            spoken << row.output->toPlainText();
        }
        // The stretch gives the texts all the width the status leaves, which is what the wrapped
        // detail and output fill.
        line->addLayout(texts, 1);
        // One element for assistive technologies: the status, the step and what went wrong.
        row.row->setAccessibleName(spoken.join(QStringLiteral(", ")));
        column->addWidget(row.row);
        // The copy holds bare pointers: the widgets belong to the view through their Qt parents
        // and go when it does. The detail and output stay null for a row without them, so callers
        // have to check.
        rows_.push_back(row);
    }
    // paintEvent looks its colours up each time, so a repaint is enough to take on a new theme.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void RoutineReportView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedPath(QRectF(rect()), reportRadius);
    painter.fillPath(shape, colorOf(Palette::fill()));
    strokeInside(painter, shape, colorOf(Palette::hairline()), 1);
}

} // namespace kestrune

#include "moc_RoutineReportView.cpp"
