#pragma once

// The middle of the keyboard tab: the keyboard drawing over a soft halo in the keyboard's backlight
// colour, at half opacity while the keyboard is not connected.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"

#include <QWidget>

namespace kestrune {

class KeyboardIllustration;
class MainModel;
class ProfilesStore;

class KeyboardStage final : public QWidget {
    Q_OBJECT

public:
    // The façades and the model outlive the stage.
    KeyboardStage(ProfilesStore& profiles, KeyLightsStore& keyLights, MainModel& model,
                  const KeyboardMetrics& metrics, QWidget* parent = nullptr);

    KeyboardIllustration* illustration() const { return illustration_; }
    // The halo's colour now: clear unless a connected keyboard's look has a backlight and glows,
    // and no light is simulated.
    Tone haloTone() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followConnection(bool animated);

    // The running application's status, which says whether the keyboard is connected.
    const Observable<AppStatus>& status_;
    KeyboardIllustration* illustration_;
    AnimatedValue opacity_;
    Subscription statusFollower_;
};

} // namespace kestrune
