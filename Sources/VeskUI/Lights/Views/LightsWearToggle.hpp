#pragma once

// The switch of a feature that writes to the keyboard's memory by itself. The memory takes a
// limited number of writes, so turning such a feature on asks once, for every such switch and for
// good; turning it off never asks.

#include <QPointer>
#include <QWidget>
#include <functional>

namespace kestrune {

class NeonSwitch;
class WearNoticeMemory;
class WindowConfirmation;

class LightsWearToggle final : public QWidget {
    Q_OBJECT

public:
    // `title` is shown as given. The switch shows `isOn` and never changes it: `set` does, and its
    // owner hands the new value back through setOn. `wearNotice` must outlive the switch.
    LightsWearToggle(const QString& title, bool isOn, WearNoticeMemory& wearNotice,
                     std::function<void(bool)> set, QWidget* parent = nullptr);
    void setOn(bool isOn);
    NeonSwitch* toggle() const { return toggle_; }
    // The question while it is up; none otherwise.
    WindowConfirmation* confirmation() const;

private:
    void requested(bool on);
    void confirm();

    bool isOn_;
    WearNoticeMemory& wearNotice_;
    std::function<void(bool)> set_;
    NeonSwitch* toggle_;
    QPointer<WindowConfirmation> confirmation_;
};

} // namespace kestrune
