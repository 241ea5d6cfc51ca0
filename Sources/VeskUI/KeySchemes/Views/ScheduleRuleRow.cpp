/*
 * Edits one time band through a draft and writes it to the store only when the draft yields a
 * valid rule. Times, days and scheme all pass through edited, which stores the rule if there is
 * one and then redraws the row from the draft. Moving and deleting bypass this and act on the
 * stored rule by its id. When the stored band changes, present hands it to the draft and renews
 * the scheme menu and the warning, so the widgets hold no state of their own that matters.
 */
#include "VeskUI/KeySchemes/Views/ScheduleRuleRow.hpp"

#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/KeySchemes/ScheduleNames.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleMenuChip.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleTimeConversion.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int bandRowPadding = 10, bandRowLineSpacing = 8, bandRowItemSpacing = 6, bandRowDaysSpacing = 4;
constexpr int bandRowTimeWidth = 84, bandDayChipWidth = 36, bandDayChipHeight = 24;
constexpr double bandRowRadius = 8, bandRowButtonSize = 24, bandRowSymbolSize = 14;

const ScheduleMenuChip::Look bandSchemeMenuLook{.height = 28,
                                                .padding = 10,
                                                .font = Theme::Typography::caption,
                                                .chevronSize = 9,
                                                .fill = Palette::accent,
                                                .fillOpacity = 0.14,
                                                .border = Palette::accent,
                                                .borderOpacity = 0.4};

// A weekday's capsule: lit in the accent while the band runs on that day.
class BandDayChip final : public ControlButton {
public:
    BandDayChip(Weekday day, QWidget* parent)
        : ControlButton(parent)
        , day_(day) {
        // A click flips the check by itself before the row hears of it; the row's refresh then
        // sets it again from the draft, which has the last word.
        setCheckable(true);
        setFixedSize(bandDayChipWidth, bandDayChipHeight);
        setAccessibleName(qTranslated(ScheduleNames::fullName(day)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath capsule = pillPath(rect());
        painter.fillPath(capsule, colorOf(isChecked() ? Palette::accent() : Palette::fill()));
        if (!isChecked()) {
            strokeInside(painter, capsule, colorOf(Palette::hairline()), 1);
        }
        painter.setFont(fontOf(Theme::Typography::footnote.weighted(Theme::FontWeight::semibold), this));
        painter.setPen(colorOf(isChecked() ? Palette::onAccent() : Palette::textSecondary()));
        painter.drawText(rect(), Qt::AlignCenter, qTranslated(ScheduleNames::shortName(day_)));
    }

private:
    Weekday day_;
};

// How a line's text takes the room it is given.
enum class BandRowText { whole, elided, wrapped };

// A symbol beside a text in one tone.
QWidget* bandRowSymbolLine(std::string symbolName, const QString& text, ToneSource tone, BandRowText fit,
                           QWidget* parent, QLabel** label) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(bandRowItemSpacing);
    row->addWidget(new SymbolMark(std::move(symbolName), bandRowSymbolSize, tone, line), 0, Qt::AlignTop);
    QLabel* shown = fit == BandRowText::elided ? oneLineLabel(text, Theme::Typography::footnote, tone, line)
                                               : themedLabel(text, Theme::Typography::footnote, tone, line);
    // Set for each fit, so that only the wrapped kind may grow in height.
    shown->setWordWrap(fit == BandRowText::wrapped);
    row->addWidget(shown, 1);
    if (label) {
        *label = shown;
    }
    return line;
}

} // namespace

ScheduleRuleRow::ScheduleRuleRow(KeyLightsStore& store, const Uuid& profileID, bool isFirst, bool isLast,
                                 std::optional<std::string> overlapWarning, ScheduleRuleDraft draft,
                                 QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , profileID_(profileID)
    , overlapWarning_(std::move(overlapWarning))
    , draft_(std::move(draft))
    , column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(bandRowPadding, bandRowPadding, bandRowPadding, bandRowPadding);
    column_->setSpacing(bandRowLineSpacing);

    auto* times = new QHBoxLayout;
    times->setSpacing(bandRowItemSpacing);
    start_ = makeTimeField("Início");
    // A time that does not convert is passed over without touching the draft or the store. Times
    // written by refresh do not arrive here, because it blocks the field's signals.
    connect(start_, &QTimeEdit::timeChanged, this, [this](const QTime& time) {
        if (const std::optional<ClockTime> start = ScheduleTimeConversion::clockTime(time)) {
            edited(draft_.setStart(*start));
        }
    });
    times->addWidget(start_);
    times->addWidget(new SymbolMark("arrow.right", bandRowSymbolSize, Palette::textTertiary, this));
    end_ = makeTimeField("Fim");
    connect(end_, &QTimeEdit::timeChanged, this, [this](const QTime& time) {
        if (const std::optional<ClockTime> end = ScheduleTimeConversion::clockTime(time)) {
            edited(draft_.setEnd(*end));
        }
    });
    times->addWidget(end_);
    schemeMenu_ = new ScheduleMenuChip(bandSchemeMenuLook, qTranslated("Esquema"), this);
    times->addWidget(schemeMenu_);
    times->addStretch(1);
    const auto button = [this, times](std::string symbolName, std::string_view label) {
        auto* made =
            new MainIconButton(std::move(symbolName), qTranslated(label), {}, bandRowButtonSize, this);
        made->setFixedSize(static_cast<int>(bandRowButtonSize), static_cast<int>(bandRowButtonSize));
        times->addWidget(made);
        return made;
    };
    moveUp_ = button("chevron.up", "Mover para cima: vale antes");
    moveDown_ = button("chevron.down", "Mover para baixo");
    delete_ = button("trash", "Excluir faixa");
    // Moving and deleting act on the stored list, whatever the draft holds.
    connect(moveUp_, &QAbstractButton::clicked, this,
            [this] { store_.moveScheduleRule(draft_.rule().id, profileID_, -1); });
    connect(moveDown_, &QAbstractButton::clicked, this,
            [this] { store_.moveScheduleRule(draft_.rule().id, profileID_, 1); });
    connect(delete_, &QAbstractButton::clicked, this,
            [this] { store_.removeScheduleRule(draft_.rule().id, profileID_); });
    // The first band cannot go up and the last cannot go down; a band that is alone has both
    // buttons off.
    moveUp_->setEnabled(!isFirst);
    moveDown_->setEnabled(!isLast);
    column_->addLayout(times);

    auto* daysLine = new QHBoxLayout;
    daysLine->setSpacing(bandRowLineSpacing);
    auto* dayChips = new QWidget(this);
    dayChips->setAccessibleName(qTranslated("Dias da semana"));
    auto* chips = new QHBoxLayout(dayChips);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(bandRowDaysSpacing);
    for (Weekday day : allCases<Weekday>()) {
        auto* chip = new BandDayChip(day, dayChips);
        // Uses clicked rather than toggled, so that setChecked in refresh does not count as an
        // edit.
        connect(chip, &QAbstractButton::clicked, this, [this, day] { edited(draft_.toggle(day)); });
        // The weekday's numeric value is the index, here and in refresh, so the values must stay
        // within the bounds of days_.
        days_[static_cast<std::size_t>(day)] = chip;
        chips->addWidget(chip);
    }
    daysLine->addWidget(dayChips);
    midnight_ = bandRowSymbolLine("moon.stars", qTranslated("Passa da meia-noite"), Palette::textSecondary,
                                  BandRowText::whole, this, nullptr);
    daysLine->addWidget(midnight_);
    daysLine->addStretch(1);
    column_->addLayout(daysLine);

    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    // Fills the menu first, then the title, times, days and warning. Both calls need the widgets
    // made above.
    refreshSchemes();
    refresh();
}

QTimeEdit* ScheduleRuleRow::makeTimeField(std::string_view title) {
    auto* field = new QTimeEdit(this);
    field->setFixedWidth(bandRowTimeWidth);
    field->setAccessibleName(qTranslated(title));
    field->setFont(fontOf(Theme::Typography::caption, field));
    field->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The time as the timeline beside it and the band's every other text write it, in every
    // language: 24 hours, zero-padded ("19:30"). The desktop's format showed "7:30 PM" beside
    // "19:30 to 23:00", in a Portuguese window too, and its half-day could not be typed back.
    field->setDisplayFormat(QString::fromLatin1(ScheduleTimeConversion::displayFormat));
    return field;
}

void ScheduleRuleRow::present(const ScheduleRule& stored, bool isFirst, bool isLast,
                              std::optional<std::string> overlapWarning) {
    // The draft takes in the stored rule before anything is redrawn, since refresh reads only the
    // draft and not the argument.
    draft_.follow(stored);
    overlapWarning_ = std::move(overlapWarning);
    moveUp_->setEnabled(!isFirst);
    moveDown_->setEnabled(!isLast);
    refreshSchemes();
    refresh();
}

void ScheduleRuleRow::edited(const std::optional<ScheduleRule>& valid) {
    // Without a valid rule the store keeps its last good version. The row is redrawn in both
    // cases, so that the title, the midnight mark and the problem text match the draft.
    if (valid) {
        store_.replaceScheduleRule(*valid, profileID_);
    }
    refresh();
}

void ScheduleRuleRow::refreshSchemes() {
    QStringList names;
    std::vector<Uuid> ids;
    for (const KeyLightScheme& scheme : store_.configuration().value().keyLightSchemes) {
        names << qText(scheme.name);
        ids.push_back(scheme.id);
    }
    // Names and ids are gathered in one pass, so entry 1 stands for ids[1]. The callback keeps its
    // own copy of the ids, which matches the names shown until the next call replaces both.
    schemeMenu_->setEntries(names, [this, ids](int index) { edited(draft_.setScheme(ids.at(index))); });
}

void ScheduleRuleRow::refresh() {
    const ScheduleRule& rule = draft_.rule();
    for (auto [field, time] : {std::pair{start_, rule.start}, std::pair{end_, rule.end}}) {
        // Without the blocker, setting the time would raise timeChanged and send the row's own
        // redraw through edited as if the user had typed it.
        const QSignalBlocker quiet(field);
        field->setTime(ScheduleTimeConversion::time(time));
    }
    const KeyLightScheme* scheme = keyLightScheme(store_.configuration().value(), rule.schemeID);
    // A band whose scheme is no longer in the configuration shows an empty title.
    schemeMenu_->setTitle(scheme ? qText(scheme->name) : QString());
    for (Weekday day : allCases<Weekday>()) {
        days_[static_cast<std::size_t>(day)]->setChecked(rule.days.contains(day));
    }
    // The mark follows the draft, so it appears while a band such as 22:00 to 06:00 is still being
    // edited.
    midnight_->setVisible(draft_.crossesMidnight());
    refreshWarning();
    update();
}

void ScheduleRuleRow::refreshWarning() {
    // The line is rebuilt at each refresh. Deleting it also deletes its label and takes it out of
    // the column, so both pointers are cleared before either branch may set them.
    delete warning_;
    warning_ = nullptr;
    warningLabel_ = nullptr;
    // The draft's own problem comes before an overlap, and only one of them is shown. The problem
    // wraps to be read whole; the overlap stays on one line with a tooltip that tells which band
    // wins.
    if (const std::optional<std::string_view> problem = draft_.problem()) {
        warning_ = bandRowSymbolLine("exclamationmark.triangle.fill", qTranslated(*problem), Palette::caution,
                                     BandRowText::wrapped, this, &warningLabel_);
    } else if (overlapWarning_) {
        warning_ = bandRowSymbolLine("square.2.layers.3d", qText(*overlapWarning_), Palette::caution,
                                     BandRowText::elided, this, &warningLabel_);
        warning_->setToolTip(qTranslated("Quando duas faixas se cruzam, vale a primeira da lista."));
    }
    if (warning_) {
        // Added last, so the warning sits below the times and the days.
        column_->addWidget(warning_);
    }
}

bool ScheduleRuleRow::showsMidnightMark() const {
    // Asks whether the mark itself was hidden, so the answer is right even while the row is not on
    // screen.
    return !midnight_->isHidden();
}

QString ScheduleRuleRow::warningText() const {
    // Empty while there is no warning line.
    return warningLabel_ ? warningLabel_->text() : QString();
}

void ScheduleRuleRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedPath(rect(), bandRowRadius);
    painter.fillPath(shape, colorOf(Palette::fill()));
    // The border turns to the caution tone only for a draft that is not valid; an overlap warning
    // alone leaves the hairline.
    strokeInside(painter, shape, colorOf(draft_.isValid() ? Palette::hairline() : Palette::caution()), 1);
}

} // namespace kestrune

#include "moc_ScheduleRuleRow.cpp"
