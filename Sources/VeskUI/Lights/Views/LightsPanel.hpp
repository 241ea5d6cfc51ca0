#pragma once

// The side panel of the keyboard tab while it shows the lights: the switch between the effects,
// the built-in themes and the user's own style, the state of writing key colours at its right, and
// the section below; while the keyboard's lighting is read, away or failed, the state view in place
// of all of it. It reads the lighting when it comes on screen and writes a waiting change at once
// when it leaves. It keeps nothing of its own.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Lights/LightsScreenState.hpp"
#include "VeskUI/Lights/LightsWriteStatusContent.hpp"
#include "VeskUI/Services/WindowPlaces.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace kestrune {

class KeyLightsStore;
class PillButton;
class SegmentedControl;

// The state of writing the painted key colours, with the notice of how long the keyboard keeps
// them while rules choose the colours.
class LightsWriteStatusView final : public QWidget {
    Q_OBJECT

public:
    explicit LightsWriteStatusView(KeyLightsStore& keyLights, QWidget* parent = nullptr);
    const LightsWriteStatus& status() const { return status_; }
    // The line of the status; none while idle.
    QWidget* row() const { return row_; }
    QLabel* text() const { return text_; }
    PillButton* writeButton() const { return button_; }
    QLabel* notice() const { return notice_; }

private:
    void refresh();
    void rebuild();

    KeyLightsStore& keyLights_;
    LightsWriteStatus status_{LightsWriteStatusKind::idle};
    std::optional<std::string> shownNotice_;
    QVBoxLayout* column_;
    QWidget* row_ = nullptr;
    QLabel* text_ = nullptr;
    PillButton* button_ = nullptr;
    QLabel* notice_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

class LightsPanel final : public Card {
    Q_OBJECT

public:
    // `customSection` makes the content of the user's own style; without it that section is empty.
    using SectionView = std::function<QWidget*(KeyLightsStore& keyLights, QWidget* parent)>;

    LightsPanel(KeyLightsStore& keyLights, SectionView customSection = {}, QWidget* parent = nullptr);

    const LightsScreenState& screenState() const { return state_; }
    // None unless the lighting is ready.
    SegmentedControl* sectionSwitch() const { return switch_; }
    LightsWriteStatusView* writeStatus() const { return writeStatus_; }
    // The section shown, or the state view.
    QWidget* content() const { return content_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refreshState();
    void showReady();
    void showSection(bool fades);
    QWidget* makeSection(LightsSection section, QWidget* parent);

    KeyLightsStore& keyLights_;
    SectionView customSection_;
    LightsScreenState state_ = LightsScreenState::loading();
    QVBoxLayout* stack_;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    SegmentedControl* switch_ = nullptr;
    LightsWriteStatusView* writeStatus_ = nullptr;
    QWidget* content_ = nullptr;
    std::optional<LightsSection> shownSection_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
