#pragma once

// The middle of the keyboard tab: the keyboard drawing over a soft halo in the keyboard's backlight
// colour, at half opacity while the keyboard is not connected.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QWidget>

namespace kestrune {

class AppStore;
class KeyboardIllustration;
class MainModel;

class KeyboardStage final : public QWidget {
    Q_OBJECT

public:
    KeyboardStage(AppStore& store, MainModel& model, const KeyboardMetrics& metrics,
                  QWidget* parent = nullptr);

    KeyboardIllustration* illustration() const { return illustration_; }
    // The halo's colour now: clear unless a connected keyboard's look has a backlight and glows,
    // and no light is simulated.
    Tone haloTone() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followConnection(bool animated);

    AppStore& store_;
    KeyboardIllustration* illustration_;
    AnimatedValue opacity_;
    Subscription status_;
};

} // namespace kestrune
