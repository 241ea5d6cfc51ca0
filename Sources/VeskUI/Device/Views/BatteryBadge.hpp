#pragma once

#include "VeskRules/Battery/BatteryReading.hpp"
#include "VeskUI/Device/BatteryPresentation.hpp"

#include <QWidget>

namespace kestrune {

class Clock;
class Executor;
class RefreshLoop;

// The battery's symbol and percentage in the reading's tone. While shown it words the reading
// again every minute on the wall clock, so that an old reading turns stale by itself. Assistive
// technologies read it as one element: the spoken sentence.
class BatteryBadge final : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds refreshInterval{60};

    // The executor and the clock outlive the badge.
    BatteryBadge(BatteryReading reading, Executor& mainLoop, const Clock& clock, QWidget* parent = nullptr);

    const BatteryPresentation& presentation() const { return presentation_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void present(std::chrono::system_clock::time_point now);
    QFont textFont() const;

    BatteryReading reading_;
    BatteryPresentation presentation_;
};

} // namespace kestrune
