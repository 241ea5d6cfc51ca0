#pragma once

// One weekday of a profile's weekly time bands as a 24-hour strip: each band's piece in its scheme's
// colour with its name where it has room, handles on the real start and end of a band, stripes
// where bands cross, and the now mark when the shown day is today. A menu in the header chooses the
// day (today at first, from the store's key-light clock and calendar). Dragging on the strip creates
// a band on the shown day or moves an edge of one, previewing the result; releasing stores it.

#include "VeskRules/Configuration/Profile.hpp"
#include "VeskRules/KeyLights/ScheduleTimelineModel.hpp"
#include "VeskUI/KeySchemes/ScheduleTimelineDrag.hpp"

#include <QWidget>
#include <optional>
#include <vector>

class QLabel;

namespace kestrune {

class KeyLightsStore;
class ScheduleMenuChip;

// The strip itself, painted in one pass; each band's piece is read out as "name, 09:00 a 18:00".
class ScheduleTimelineStrip final : public QWidget {

public:
    explicit ScheduleTimelineStrip(KeyLightsStore& keyLights, QWidget* parent = nullptr);
    // What to draw: the day's pieces of the profile's bands, and the now minute when it is today.
    void present(const ScheduleTimelineModel& model, const Uuid& profileID, std::optional<int> nowMinute);

    const ScheduleTimelineModel& model() const { return model_; }
    const ScheduleTimelineDrag& drag() const { return drag_; }
    // Where the now mark stands; none when the day shown is not today.
    const std::optional<int>& nowMinute() const { return nowMinute_; }
    // The read-out names of the pieces, in the model's order.
    QStringList pieceNames() const;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString pieceName(const TimelineSegment& segment) const;
    void placePieces();
    // The help text of whatever lies under the point; empty where there is none.
    QString helpAt(double x) const;

    KeyLightsStore& keyLights_;
    ScheduleTimelineModel model_;
    Uuid profileID_;
    std::optional<int> nowMinute_;
    ScheduleTimelineDrag drag_;
    std::vector<QWidget*> pieces_;
};

class ScheduleTimelineView final : public QWidget {

public:
    ScheduleTimelineView(KeyLightsStore& keyLights, Profile profile, QWidget* parent = nullptr);
    void setProfile(Profile profile);

    // The chosen day, else today.
    Weekday day() const;
    void showDay(Weekday day);
    ScheduleMenuChip* dayMenu() const { return dayMenu_; }
    ScheduleTimelineStrip* strip() const { return strip_; }
    // "Faixas que se cruzam", the drag hint or nothing.
    QString statusText() const;

private:
    Weekday today() const;
    void refresh();

    KeyLightsStore& keyLights_;
    Profile profile_;
    std::optional<Weekday> shownDay_;
    ScheduleMenuChip* dayMenu_;
    QLabel* status_;
    QWidget* overlapMark_;
    ScheduleTimelineStrip* strip_;
};

} // namespace kestrune
