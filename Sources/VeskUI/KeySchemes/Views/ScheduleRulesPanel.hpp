#pragma once

// The time bands of one profile: a header with the title, a menu that picks the profile and the
// button that adds a band; the weekly timeline once a colour scheme exists; and one editable row per
// band, in list order, each told which other bands it crosses. Rows are kept by band id, so a band
// that moves keeps its row and the row its draft; choosing another profile drops them. It follows
// every change of the configuration through the store.

#include "Platform/Values/Observable.hpp"
#include "Platform/Values/Uuid.hpp"

#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace kestrune {

class KeyLightsStore;
class LightsLabelWithInfo;
class MainIconButton;
class ScheduleMenuChip;
class ScheduleRuleRow;
class ScheduleTimelineView;
struct Profile;

class ScheduleRulesPanel final : public QWidget {
public:
    // The profile shown is `profileID()`'s, else the global one; choosing one in the menu hands
    // its id to `chooseProfile`, whose owner shows it through `refresh`.
    ScheduleRulesPanel(KeyLightsStore& keyLights, std::function<Uuid()> profileID,
                       std::function<void(const Uuid&)> chooseProfile, QWidget* parent = nullptr);

    void refresh();
    // The profile whose bands are shown.
    const Uuid& shownProfileID() const { return shownProfileID_; }
    LightsLabelWithInfo* heading() const { return heading_; }
    ScheduleMenuChip* profileMenu() const { return profileMenu_; }
    MainIconButton* addButton() const { return add_; }
    // "Sem faixas" or "Crie um esquema antes"; empty while the profile has bands.
    QString emptyText() const;
    // None while no colour scheme exists.
    ScheduleTimelineView* timeline() const { return timeline_; }
    // In list order.
    std::vector<ScheduleRuleRow*> rows() const;

private:
    void refreshHeading(const Profile& profile);
    void refreshRows(const Profile& profile);

    KeyLightsStore& keyLights_;
    std::function<Uuid()> profileID_;
    std::function<void(const Uuid&)> chooseProfile_;
    Uuid shownProfileID_;
    QVBoxLayout* column_;
    QVBoxLayout* headingSlot_;
    LightsLabelWithInfo* heading_ = nullptr;
    bool headingHasInfo_ = false;
    ScheduleMenuChip* profileMenu_;
    MainIconButton* add_;
    QLabel* empty_;
    QVBoxLayout* timelineSlot_;
    ScheduleTimelineView* timeline_ = nullptr;
    QVBoxLayout* rowsColumn_;
    std::map<Uuid, ScheduleRuleRow*> rowsByBand_;
    std::vector<Uuid> order_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
