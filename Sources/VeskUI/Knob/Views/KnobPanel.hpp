#pragma once

// The side panel of the knob: its name, what it does now and where that comes from, the moves of
// that function between the app in front and all apps, and two pages, one for turning the knob
// and one for pressing it. The page is the window's selection (the knob rotation or the knob-press
// key): the page switch selects the other one, and the side panel builds the panel again on it.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Keyboard/Views/KeyboardHosts.hpp"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace kestrune {

class FunctionOriginButtons;
class KnobModeChip;
class MainModel;
class PanelIdentity;
class ProblemNotice;
class ProfilesStore;
class RoutinesStore;
class SegmentedControl;

class KnobPanel final : public QWidget {
    Q_OBJECT

public:
    enum class Page { rotate, press };

    // The façades and the model outlive the panel.
    KnobPanel(ProfilesStore& profiles, RoutinesStore& routines, MainModel& model, Page page,
              KeyboardHosts hosts, QWidget* parent = nullptr);

    Page page() const { return page_; }
    PanelIdentity* identity() const { return identity_; }
    FunctionOriginButtons* originButtons() const { return originButtons_; }
    KnobModeChip* modeChip() const { return chip_; }
    SegmentedControl* pageSwitch() const { return pageSwitch_; }
    // The rotation editor on the rotate page; the action picker on the press page.
    QWidget* pageContent() const { return pageContent_; }
    // On the press page while the knob press's action cannot run.
    ProblemNotice* problemNotice() const { return problem_; }

    // What the page switch does: selects the control of the page.
    void show(Page page);

private:
    void refresh();
    void buildIdentity();
    void buildChip();
    void buildProblem();

    ProfilesStore& profiles_;
    RoutinesStore& routines_;
    MainModel& model_;
    Page page_;
    KeyboardHosts hosts_;
    QPointer<QWidget> colorButton_;
    QHBoxLayout* columns_;
    QVBoxLayout* pageColumn_;
    PanelIdentity* identity_ = nullptr;
    FunctionOriginButtons* originButtons_ = nullptr;
    KnobModeChip* chip_ = nullptr;
    SegmentedControl* pageSwitch_ = nullptr;
    QWidget* pageContent_ = nullptr;
    ProblemNotice* problem_ = nullptr;
    std::optional<QString> problemText_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
