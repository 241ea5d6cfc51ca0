#pragma once

// What the side panel shows while nothing is selected: the edited profile's name, then either a
// line saying nothing is set up or the list of its configured controls, whose rows open a control's
// panel and undo the profile's own changes. It keeps nothing: every change of the profiles or the
// knob's mode it reads builds the list again.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"
#include "VeskUI/Keyboard/ConfiguredSummary.hpp"

#include <QWidget>
#include <set>
#include <string>
#include <vector>

class QGridLayout;
class QVBoxLayout;

namespace kestrune {

class ChangedKeyRow;
class ChangedKeysHeader;
class ProfilesStore;

// The overview of the edited profile as the profiles have it now, with the knob in `modeState`.
struct ConfiguredOverviewContent {
    std::string heading;
    std::vector<ConfiguredControl> controls;
    // The identifiers of the controls whose change is the profile's own.
    std::set<std::string, std::less<>> undoable;

    static ConfiguredOverviewContent of(const ProfilesStore& profiles, const KnobModeState& modeState);

    bool operator==(const ConfiguredOverviewContent&) const = default;
};

class ConfiguredOverview final : public QWidget {
    Q_OBJECT

public:
    // The list's columns are at least this wide, and wide enough for every row's whole title, as
    // many as the width holds.
    static constexpr int minimumColumnWidth = 300;
    static constexpr int columnSpacing = 8;

    // `modeState` is the running application's.
    ConfiguredOverview(ProfilesStore& profiles, const Observable<KnobModeState>& modeState,
                       QWidget* parent = nullptr);

    const ConfiguredOverviewContent& content() const { return content_; }
    QWidget* heading() const { return heading_; }
    // Present only with something configured.
    ChangedKeysHeader* changesHeader() const { return changesHeader_; }
    const std::vector<ChangedKeyRow*>& rows() const { return rows_; }
    int columnCount() const { return columns_; }
    // "Nada configurado", present only with nothing configured.
    QWidget* emptyLine() const { return emptyLine_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void build();
    void arrangeRows();

    ProfilesStore& profiles_;
    const Observable<KnobModeState>& modeState_;
    ConfiguredOverviewContent content_;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
    QWidget* heading_ = nullptr;
    ChangedKeysHeader* changesHeader_ = nullptr;
    QWidget* emptyLine_ = nullptr;
    QGridLayout* grid_ = nullptr;
    std::vector<ChangedKeyRow*> rows_;
    int columns_ = 1;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
