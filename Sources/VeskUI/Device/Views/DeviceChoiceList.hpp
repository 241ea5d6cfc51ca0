#pragma once

// Choosing the keyboard among the connected devices: the list with the chosen one ticked and the
// one that just sent a key marked, and the hint above it that asks for a key press, names the
// detected device, or says that detecting needs the input permission. Both show what their host
// passes and report a click; they keep no choice of their own.

#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Device/DeviceListing.hpp"

#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QScrollArea;

namespace kestrune {

class DeviceChoiceRow final : public ControlButton {
    Q_OBJECT

public:
    DeviceChoiceRow(DeviceSummary device, bool isSelected, bool isDetected, QWidget* parent = nullptr);
    const DeviceSummary& device() const { return device_; }
    bool isSelected() const { return isSelected_; }
    bool isDetected() const { return isDetected_; }
    // A newly detected device's badge scales and fades in with the smooth spring (and out again);
    // a new choice's tick comes in with the quick one.
    void setMarks(bool isSelected, bool isDetected);
    // How far the "É este" badge and the tick are there, 0 to 1.
    double detectedPresence() const { return detected_.value(); }
    double selectedPresence() const { return selected_.value(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A name or detail too long for one line wraps, and the row grows to hold it.
    void resizeEvent(QResizeEvent* event) override;
    // Choosing the row again keeps it the choice: its checked state is the list's, never a toggle.
    void nextCheckState() override {}

private:
    struct TextPlaces {
        QRectF name;
        QRectF detail;
    };

    void describe();
    // The badge's width and the gap before it, kept from the texts while the device is detected.
    double badgeRoom() const;
    TextPlaces textPlaces(double rowWidth) const;
    // Draws the badge at its place from the trailing edge.
    void paintDetectedBadge(QPainter& painter);

    DeviceSummary device_;
    bool isSelected_;
    bool isDetected_;
    AnimatedValue detected_;
    AnimatedValue selected_;
};

class DeviceChoiceList final : public Card {
    Q_OBJECT

public:
    static constexpr int scrollingHeight = 190;
    // From this many devices on, the rows scroll.
    static constexpr std::size_t scrollingCount = 4;

    DeviceChoiceList(std::function<void(const DeviceSummary&)> onChoose, QWidget* parent = nullptr);
    // Rows keep their identity (and their hover) while their device stays listed; two devices of
    // one model are told apart by their place among the devices with that identifier.
    void setDevices(const std::vector<DeviceSummary>& devices, const std::optional<std::string>& selectedID,
                    const std::optional<std::string>& detectedID);
    std::vector<DeviceChoiceRow*> rows() const;
    bool scrolls() const;
    bool showsEmptyState() const;

private:
    // A device's identifier and its place among the listed devices with that identifier.
    using RowKey = std::pair<std::string, int>;

    std::function<void(const DeviceSummary&)> onChoose_;
    std::vector<std::pair<RowKey, DeviceChoiceRow*>> rows_;
    QWidget* body_ = nullptr;
    QScrollArea* scroller_ = nullptr;
};

// The radio waves beside "Aperte uma tecla no R38": the dot and its two waves light up one after
// another, over and over, while seen; all lit and still when animations are instant.
class DetectionWaves final : public SteppedIndicator {
    Q_OBJECT

public:
    static constexpr int layerCount = 3;
    static constexpr std::chrono::milliseconds stepInterval{320};

    explicit DetectionWaves(double size, QWidget* parent = nullptr);
    bool isPulsing() const { return isStepping(); }
    // The lit layer, 0 for the dot to 2 for the outer waves; none while every layer is lit.
    std::optional<int> litLayer() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The callout above the list.
QWidget* deviceDetectionHint(bool canDetect, const std::optional<std::string>& detectedName,
                             QWidget* parent = nullptr);

} // namespace kestrune
