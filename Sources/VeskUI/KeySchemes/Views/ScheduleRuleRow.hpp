#pragma once

// One weekly time band of a profile, edited in place: its start and end, its scheme, its weekdays,
// buttons that move it up or down the profile's list (the band listed first wins where two cross)
// and one that deletes it. Edits go to a draft that reaches the configuration only while it is a
// valid band; an invalid draft stays on screen with a caution border and what is wrong. The draft
// follows the stored band when that changes elsewhere (a drag on the timeline). Under the days,
// "Passa da meia-noite" for a band that runs into the next day, then the band's problem or the
// panel's sentence about the bands it crosses.

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/KeyLights/Weekday.hpp"
#include "VeskUI/KeySchemes/ScheduleRuleDraft.hpp"

#include <QWidget>
#include <array>
#include <optional>
#include <string>

class QHBoxLayout;
class QLabel;
class QTimeEdit;
class QVBoxLayout;

namespace kestrune {

class KeyLightsStore;
class ControlButton;
class MainIconButton;
class ScheduleMenuChip;

class ScheduleRuleRow final : public QWidget {
    Q_OBJECT

public:
    ScheduleRuleRow(KeyLightsStore& store, const Uuid& profileID, bool isFirst, bool isLast,
                    std::optional<std::string> overlapWarning, ScheduleRuleDraft draft,
                    QWidget* parent = nullptr);

    // The band as the profile holds it now, its place in the list and the sentence about the bands
    // it crosses; the scheme menu takes the configuration's schemes anew.
    void present(const ScheduleRule& stored, bool isFirst, bool isLast,
                 std::optional<std::string> overlapWarning);

    const ScheduleRuleDraft& draft() const { return draft_; }
    QTimeEdit* startField() const { return start_; }
    QTimeEdit* endField() const { return end_; }
    ScheduleMenuChip* schemeMenu() const { return schemeMenu_; }
    ControlButton* dayChip(Weekday day) const { return days_[static_cast<std::size_t>(day)]; }
    MainIconButton* moveUpButton() const { return moveUp_; }
    MainIconButton* moveDownButton() const { return moveDown_; }
    MainIconButton* deleteButton() const { return delete_; }
    bool showsMidnightMark() const;
    // The problem or the crossing sentence shown under the days; empty when none shows.
    QString warningText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimeEdit* makeTimeField(std::string_view title);
    void edited(const std::optional<ScheduleRule>& valid);
    void refresh();
    void refreshSchemes();
    void refreshWarning();

    KeyLightsStore& store_;
    Uuid profileID_;
    std::optional<std::string> overlapWarning_;
    ScheduleRuleDraft draft_;
    QTimeEdit* start_;
    QTimeEdit* end_;
    ScheduleMenuChip* schemeMenu_;
    MainIconButton* moveUp_;
    MainIconButton* moveDown_;
    MainIconButton* delete_;
    std::array<ControlButton*, 7> days_{};
    QWidget* midnight_;
    QVBoxLayout* column_;
    QWidget* warning_ = nullptr;
    QLabel* warningLabel_ = nullptr;
};

} // namespace kestrune
