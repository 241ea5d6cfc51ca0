/*
 * Shows one weekday of a profile's bands on a 24-hour strip and turns mouse drags on it into new
 * or changed bands. ScheduleTimelineView holds the profile and the chosen day, builds a model from
 * them on each refresh and hands it to the strip. ScheduleTimelineStrip uses that one model for
 * painting, tooltips, accessible pieces and drags, with minutes placed through
 * ScheduleStripGeometry. A finished drag is written to the store and not to the model, so the
 * strip shows its result when the next model is presented.
 */
#include "VeskUI/KeySchemes/Views/ScheduleTimelineView.hpp"

#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/KeySchemes/KeyLightSchemeSummary.hpp"
#include "VeskUI/KeySchemes/ScheduleNames.hpp"
#include "VeskUI/KeySchemes/ScheduleStripGeometry.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleMenuChip.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

namespace StripGeometry = ScheduleStripGeometry;

constexpr int timelineRowSpacing = 6, timelineHeaderSpacing = 8, timelineTicksHeight = 12;
constexpr double stripRadius = 6, stripStripeSpacing = 6, stripHandleWidth = 2, stripHandleHeight = 15;
constexpr double stripNamePadding = 6, pieceOpacity = 0.78, previewOpacity = 0.35;

const ScheduleMenuChip::Look timelineDayMenuLook{.height = 22,
                                                 .padding = 8,
                                                 .font = Theme::Typography::footnote,
                                                 .chevronSize = 8,
                                                 .fill = Palette::fill,
                                                 .fillOpacity = 1,
                                                 .border = Palette::hairline,
                                                 .borderOpacity = 1};

QString timelineCrossingHelp() {
    return qTranslated("Cruza com outra faixa neste dia");
}

// A minute for which the model gives no time is written as midnight.
QString timelineMinuteText(int minute) {
    return qText(ScheduleTimelineModel::time(minute).value_or(ClockTime::midnight()).text());
}

// Diagonal lines rising at 45 degrees, `spacing` apart, over the whole rectangle.
void paintTimelineStripes(QPainter& painter, const QRectF& rect, double spacing) {
    // Each line moves h to the right as it rises h, so the first one starts h left of the
    // rectangle to cover the top left corner. With h = 24, spacing 6 and width 12, the feet stand
    // at -24, -18, -12, -6, 0 and 6. The lines reach past both sides, which the caller has to
    // clip.
    const double h = rect.height();
    for (int line = 0; -h + line * spacing < rect.width(); ++line) {
        const double x = -h + line * spacing;
        painter.drawLine(QPointF(rect.left() + x, rect.bottom()), QPointF(rect.left() + x + h, rect.top()));
    }
}

// "00", "06", "12", "18", "24", each standing at the hour it names on the strip above: the first
// starts at the left edge, the last ends at the right one, the others are centred on their hour.
class TimelineTicks final : public QWidget {
public:
    explicit TimelineTicks(QWidget* parent)
        : QWidget(parent) {
        setFixedHeight(timelineTicksHeight);
        setAccessibleName({});
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(fontOf(Theme::Typography::footnote, this));
        painter.setPen(colorOf(Palette::textTertiary()));
        const QFontMetricsF metrics(painter.font());
        constexpr int hours[] = {0, 6, 12, 18, 24};
        for (const int hour : hours) {
            const QString text = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
            const double textWidth = metrics.horizontalAdvance(text);
            const double centre = width() * hour / 24.0;
            // On a strip 480 wide with text 12 wide, "06" is centred on 120 and starts at 114,
            // while "00" would start at -6 and "24" at 474; the clamp moves them to 0 and 468. The
            // inner max keeps the upper bound from falling below 0 in a widget narrower than the
            // text, as std::clamp needs ordered bounds.
            const double left = std::clamp(centre - textWidth / 2, 0.0, std::max(0.0, width() - textWidth));
            painter.drawText(QRectF(left, 0, textWidth, height()), Qt::AlignHCenter | Qt::AlignVCenter, text);
        }
    }
};

} // namespace

// Starts with a model of no bands, so that a paint or resize before the first present has a model
// to read.
ScheduleTimelineStrip::ScheduleTimelineStrip(KeyLightsStore& keyLights, QWidget* parent)
    : QWidget(parent)
    , keyLights_(keyLights)
    , model_({}, Weekday::monday) {
    setFixedHeight(static_cast<int>(StripGeometry::height));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

QSize ScheduleTimelineStrip::sizeHint() const {
    return {300, static_cast<int>(StripGeometry::height)};
}

// The model and the profile id are replaced together, since a release works out its edit from
// model_ and writes it to profileID_. Without a minute no now mark is drawn. A drag under way is
// not reset and goes on against the new model.
void ScheduleTimelineStrip::present(const ScheduleTimelineModel& model, const Uuid& profileID,
                                    std::optional<int> nowMinute) {
    model_ = model;
    profileID_ = profileID;
    nowMinute_ = nowMinute;
    placePieces();
    update();
}

// A scheme called "Foco" from minute 480 to 720 gives "Foco, 08:00 a 12:00". A scheme id that is
// not found leaves the name part empty.
QString ScheduleTimelineStrip::pieceName(const TimelineSegment& segment) const {
    const KeyLightScheme* scheme = keyLightScheme(keyLights_.configuration().value(), segment.schemeID);
    const std::string times = L10n::tr("%@ a %@", timelineMinuteText(segment.startMinute).toStdString(),
                                       timelineMinuteText(segment.endMinute).toStdString());
    return qText((scheme ? scheme->name : std::string()) + ", " + times);
}

QStringList ScheduleTimelineStrip::pieceNames() const {
    QStringList names;
    for (const QWidget* piece : pieces_) {
        names << piece->accessibleName();
    }
    return names;
}

// Each piece is a child that assistive technologies read; the strip itself takes every press.
void ScheduleTimelineStrip::placePieces() {
    const auto& segments = model_.segments();
    // Children are reused by index: when three pieces become two, the last child is deleted, and
    // the loop at the end gives the others new bounds and names.
    while (pieces_.size() > segments.size()) {
        delete pieces_.back();
        pieces_.pop_back();
    }
    while (pieces_.size() < segments.size()) {
        auto* piece = new QWidget(this);
        piece->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A child created after its parent is on screen stays hidden until it is shown.
        piece->show();
        pieces_.push_back(piece);
    }
    for (std::size_t index = 0; index < segments.size(); ++index) {
        const StripGeometry::Span span =
            StripGeometry::piece(segments[index].startMinute, segments[index].endMinute, width());
        // Rounded outwards to whole pixels: x 10.4 with width 5.2 becomes 10 to 16, so the child
        // covers the whole painted piece.
        pieces_[index]->setGeometry(QRectF(span.x, 0, span.width, height()).toAlignedRect());
        pieces_[index]->setAccessibleName(pieceName(segments[index]));
    }
}

void ScheduleTimelineStrip::resizeEvent(QResizeEvent*) {
    // Painting reads the width each time, but the children keep their old bounds until they are
    // placed again.
    placePieces();
}

// Looks in the reverse of the painting order, first the now mark, then the drag preview, then the
// crossings, so the tip belongs to what lies on top at x. An empty text means that there is no tip
// to show.
QString ScheduleTimelineStrip::helpAt(double x) const {
    const double w = width();
    if (nowMinute_) {
        const double mark = StripGeometry::nowMarkX(*nowMinute_, w);
        if (x >= mark && x <= mark + StripGeometry::nowMarkWidth) {
            return qTranslated("Agora");
        }
    }
    if (const auto preview = drag_.preview(model_)) {
        const StripGeometry::Span span = StripGeometry::piece(preview->lowerMinute, preview->upperMinute, w);
        if (x >= span.x && x <= span.x + span.width) {
            return preview->crosses ? timelineCrossingHelp()
                                    : qTranslated("Arraste na linha para criar uma faixa");
        }
    }
    for (const TimelineOverlap& overlap : model_.overlaps()) {
        const StripGeometry::Span span = StripGeometry::piece(overlap.startMinute, overlap.endMinute, w);
        if (x >= span.x && x <= span.x + span.width) {
            return timelineCrossingHelp();
        }
    }
    return {};
}

bool ScheduleTimelineStrip::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const QString text = helpAt(help->pos().x()); !text.isEmpty()) {
            QToolTip::showText(help->globalPos(), text, this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void ScheduleTimelineStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        drag_.press(event->position().x(), event->position().y());
    }
}

// Mouse tracking also delivers moves with no button held, which must not feed the drag. The drag
// state is read before and after the move, so the strip repaints when a drag begins, goes on or
// ends with it.
void ScheduleTimelineStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const bool wasDragging = drag_.isDragging();
    drag_.move(event->position().x(), event->position().y(), width(), model_);
    if (wasDragging || drag_.isDragging()) {
        update();
    }
}

void ScheduleTimelineStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const auto& schemes = keyLights_.configuration().value().keyLightSchemes;
    const std::optional<Uuid> firstScheme =
        schemes.empty() ? std::nullopt : std::optional(schemes.front().id);
    const auto edit =
        drag_.release(event->position().x(), width(), model_, firstScheme, keyLights_.identifiers());
    update();
    if (!edit) {
        return;
    }
    // Crossing bands are allowed; the strip then shows where they cross.
    if (edit->kind == ScheduleTimelineDrag::Edit::Kind::add) {
        // model_ is left alone here: the change in the store makes the panel refresh, which brings
        // the new bands back through setProfile and present.
        keyLights_.addScheduleRule(edit->rule, profileID_);
    } else {
        keyLights_.replaceScheduleRule(edit->rule, profileID_);
    }
}

void ScheduleTimelineStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const QPainterPath shape = roundedPath(rect(), stripRadius);
    painter.fillPath(shape, colorOf(Palette::fill()));
    painter.save();
    // Painting up to the matching restore is cut to the rounded shape. The border is stroked after
    // it, so that no piece covers it.
    painter.setClipPath(shape);

    const QFont nameFont = fontOf(Theme::Typography::footnote.weighted(Theme::FontWeight::semibold), this);
    painter.setFont(nameFont);
    for (const TimelineSegment& segment : model_.segments()) {
        const KeyLightScheme* scheme = keyLightScheme(keyLights_.configuration().value(), segment.schemeID);
        const StripGeometry::Span span = StripGeometry::piece(segment.startMinute, segment.endMinute, w);
        const QRectF piece(span.x, 0, span.width, h);
        painter.fillRect(piece, colorOf(KeyLightSchemeSummary::tint(scheme), pieceOpacity));
        if (StripGeometry::showsName(span.width) && scheme) {
            const QRectF text = piece.adjusted(stripNamePadding, 0, -stripNamePadding, 0);
            painter.setPen(colorOf(Palette::textPrimary()));
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                             elidedAtWord(qText(scheme->name), nameFont, text.width()));
        }
        const QColor handle = colorOf(Palette::textPrimary(), 0.55);
        const double handleY = (h - stripHandleHeight) / 2;
        // A handle marks an edge where the band itself starts or ends; a piece that continues
        // across midnight has none on that side. For a piece from 100 to 150 the handles take 101
        // to 103 and 147 to 149.
        if (!segment.continuesFromPrevious) {
            painter.fillRect(QRectF(piece.left() + 1, handleY, stripHandleWidth, stripHandleHeight), handle);
        }
        if (!segment.continuesIntoNext) {
            painter.fillRect(
                QRectF(piece.right() - 1 - stripHandleWidth, handleY, stripHandleWidth, stripHandleHeight),
                handle);
        }
    }

    for (const TimelineOverlap& overlap : model_.overlaps()) {
        const StripGeometry::Span span = StripGeometry::piece(overlap.startMinute, overlap.endMinute, w);
        const QRectF crossed(span.x, 0, span.width, h);
        painter.save();
        // Intersecting keeps the rounded clip in force and also cuts off the stripes that reach
        // past the crossing. The inner save and restore undo only this clip, ready for the next
        // crossing.
        painter.setClipRect(crossed, Qt::IntersectClip);
        painter.fillRect(crossed, colorOf(Palette::caution(), 0.18));
        painter.setPen(QPen(colorOf(Palette::caution()), 2));
        paintTimelineStripes(painter, crossed, stripStripeSpacing);
        painter.restore();
    }

    if (const auto preview = drag_.preview(model_)) {
        const double x = StripGeometry::x(preview->lowerMinute, w);
        // At least 1 wide, so that a range whose two ends fall on the same x can still be seen.
        const QRectF range(x, 0, std::max(1.0, StripGeometry::x(preview->upperMinute, w) - x), h);
        const Tone fill = preview->crosses ? Palette::caution() : Palette::accent();
        painter.fillRect(range, colorOf(fill, previewOpacity));
        QPainterPath outline;
        outline.addRect(range);
        strokeInside(painter, outline,
                     colorOf(preview->crosses ? Palette::caution() : Palette::accentBright()), 1);
    }

    if (nowMinute_) {
        painter.fillRect(QRectF(StripGeometry::nowMarkX(*nowMinute_, w), 0, StripGeometry::nowMarkWidth, h),
                         colorOf(Palette::accentBright()));
    }
    painter.restore();
    strokeInside(painter, shape, colorOf(model_.hasOverlap() ? Palette::caution() : Palette::hairline()), 1);
}

ScheduleTimelineView::ScheduleTimelineView(KeyLightsStore& keyLights, Profile profile, QWidget* parent)
    : QWidget(parent)
    , keyLights_(keyLights)
    , profile_(std::move(profile)) {
    setAccessibleName(qTranslated("Linha do tempo de 24 horas"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(timelineRowSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(timelineHeaderSpacing);
    header->addWidget(new SymbolMark("clock", 14, Palette::textSecondary, this));
    header->addWidget(themedLabel(QStringLiteral("24 h"),
                                  Theme::Typography::footnote.weighted(Theme::FontWeight::semibold),
                                  Palette::textSecondary, this));
    dayMenu_ = new ScheduleMenuChip(timelineDayMenuLook, qTranslated("Dia mostrado"), this);
    QStringList days;
    for (Weekday day : allCases<Weekday>()) {
        days << qTranslated(ScheduleNames::fullName(day));
    }
    // The entries and the callback both follow the order of allCases, so the index leads straight
    // back to the day.
    dayMenu_->setEntries(days, [this](int index) { showDay(allCases<Weekday>()[index]); });
    header->addWidget(dayMenu_);
    overlapMark_ = new SymbolMark("exclamationmark.triangle.fill", 12, Palette::caution, this);
    overlapMark_->setToolTip(timelineCrossingHelp());
    header->addWidget(overlapMark_);
    status_ = oneLineLabel({}, Theme::Typography::footnote, Palette::textTertiary, this);
    header->addWidget(status_, 1);
    column->addLayout(header);

    strip_ = new ScheduleTimelineStrip(keyLights_, this);
    column->addWidget(strip_);
    column->addWidget(new TimelineTicks(this));
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    refresh();
}

// shownDay_ is kept, so a change of bands does not throw the user back to today.
void ScheduleTimelineView::setProfile(Profile profile) {
    profile_ = std::move(profile);
    refresh();
}

Weekday ScheduleTimelineView::today() const {
    return ScheduleTimelineModel::weekdayOf(keyLights_.keyClock().now(), keyLights_.calendar());
}

// Until a day is chosen in the menu the view follows the clock, so a refresh after midnight moves
// it to the new day. A chosen day stays, even if it was today when chosen.
Weekday ScheduleTimelineView::day() const {
    return shownDay_.value_or(today());
}

void ScheduleTimelineView::showDay(Weekday day) {
    shownDay_ = day;
    refresh();
}

QString ScheduleTimelineView::statusText() const {
    return status_->text();
}

void ScheduleTimelineView::refresh() {
    const Weekday shown = day();
    const ScheduleTimelineModel model(profile_.scheduleRules, shown);
    dayMenu_->setTitle(qTranslated(ScheduleNames::shortName(shown)));
    dayMenu_->setAccessibleDescription(qTranslated(ScheduleNames::fullName(shown)));
    overlapMark_->setVisible(model.hasOverlap());
    // The label is reused across refreshes, so each branch sets text, tone and tooltip; otherwise
    // the caution look would outlast the crossing.
    if (model.hasOverlap()) {
        status_->setText(qTranslated("Faixas que se cruzam"));
        setLabelTone(status_, Palette::caution);
        status_->setToolTip(timelineCrossingHelp());
    } else {
        status_->setText(profile_.scheduleRules.empty()
                             ? QString()
                             : qTranslated("Arraste na linha para criar uma faixa"));
        setLabelTone(status_, Palette::textTertiary);
        status_->setToolTip({});
    }
    std::optional<int> now;
    // The mark depends on the day shown, whether chosen or followed. Its minute is that of this
    // refresh, as the strip has no clock of its own.
    if (shown == today()) {
        now = ScheduleTimelineModel::minuteOf(keyLights_.keyClock().now(), keyLights_.calendar());
    }
    strip_->present(model, profile_.id, now);
}

} // namespace kestrune
