#pragma once

// The side panel of one selected key: what the key is and does in the profile being edited, where
// that function comes from and whether the app in front gets something else, the moves of the
// function between that app and all apps, the reset and close buttons; beside them the knob mode
// in force now, a warning when the key's action cannot run, and the action picker that sets it.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskUI/Keyboard/Views/KeyboardHosts.hpp"

#include <QPointer>
#include <QWidget>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace kestrune {

class ActionPicker;
class FunctionOriginButtons;
class KnobModeChip;
class MainIconButton;
class MainModel;
class PanelIdentity;
class ProblemNotice;
class ProfilesStore;
class RoutinesStore;

class KeyPanel final : public QWidget {
    Q_OBJECT

public:
    // The façades and the model outlive the panel.
    KeyPanel(ProfilesStore& profiles, RoutinesStore& routines, MainModel& model, KeyControl key,
             KeyboardHosts hosts, QWidget* parent = nullptr);

    KeyControl key() const { return key_; }
    PanelIdentity* identity() const { return identity_; }
    // None when the hosts give no key colour button.
    QWidget* keyColorButton() const { return colorButton_; }
    FunctionOriginButtons* originButtons() const { return originButtons_; }
    MainIconButton* resetButton() const { return reset_; }
    KnobModeChip* modeChip() const { return chip_; }
    // None while the key's action can run.
    ProblemNotice* problemNotice() const { return problem_; }
    ActionPicker* picker() const { return picker_; }

private:
    void refresh();
    void buildIdentity();
    void buildChip();
    void buildProblem();

    ProfilesStore& profiles_;
    RoutinesStore& routines_;
    MainModel& model_;
    KeyControl key_;
    KeyboardHosts hosts_;
    QHBoxLayout* columns_;
    QVBoxLayout* work_;
    PanelIdentity* identity_ = nullptr;
    QPointer<QWidget> colorButton_;
    FunctionOriginButtons* originButtons_ = nullptr;
    MainIconButton* reset_ = nullptr;
    KnobModeChip* chip_ = nullptr;
    ProblemNotice* problem_ = nullptr;
    ActionPicker* picker_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
