#pragma once

// What turning the knob does in the selected profile: a cycle of modes, one fixed function, or
// nothing of its own (follow all apps; on the all-apps profile, the keyboard's own knob), as three
// tiles beside the editor of the chosen kind. Every change of the rotation leaves through `set`,
// one call of the profiles' façade inside the main window's swap; the child editors only report.

#include "VeskRules/Knob/KnobRotation.hpp"

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace kestrune {

class KnobFixedEditor;
class Subscription;
enum class KnobRotationKind;
class KnobModeList;
class PanelTile;
class ProfilesStore;

class KnobRotationEditor final : public QWidget {
    Q_OBJECT

public:
    // The façade outlives the editor.
    explicit KnobRotationEditor(ProfilesStore& profiles, QWidget* parent = nullptr);
    ~KnobRotationEditor() override;

    // What a click on a kind's tile does.
    void setKind(KnobRotationKind kind);

    PanelTile* kindTile(KnobRotationKind kind) const;
    // The mode the editor treats as current: the live one when the profile's own cycle has it, else
    // the one recorded for the owner of the rotation in force.
    std::optional<Uuid> currentModeID() const;
    // The right column's editors, each while its kind is shown.
    KnobModeList* modeList() const { return modeList_; }
    KnobFixedEditor* fixedEditor() const { return fixedEditor_; }
    // Above the mode list while no control in force switches modes.
    QWidget* modeSwitcherNotice() const { return notice_; }
    QWidget* settings() const { return settings_; }

private:
    void refresh();
    void buildTiles();
    void buildSettings();
    QWidget* modeSwitcherNoticeView(QWidget* parent);
    QWidget* inheritedModes(QWidget* parent);
    void set(const std::optional<KnobRotation>& rotation);

    ProfilesStore& profiles_;
    std::array<PanelTile*, 3> tiles_{};
    QWidget* tileRow_ = nullptr;
    QVBoxLayout* right_;
    QWidget* settings_ = nullptr;
    KnobModeList* modeList_ = nullptr;
    KnobFixedEditor* fixedEditor_ = nullptr;
    QWidget* notice_ = nullptr;
    // What the tiles and the right column were built for.
    std::optional<Uuid> shownProfileID_;
    std::optional<KnobRotationKind> shownKind_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
