#pragma once

// The editors of one knob mode: its settings (the two keys of a custom pair, the tab style or text
// unit, the sensitivity and the acceleration), and the editor of a profile whose knob has one fixed
// mode, which adds the choice of its function. Neither touches the store: each edit is reported as
// the whole changed rotation, once.

#include "VeskRules/Knob/KnobRotation.hpp"
#include "VeskUI/Knob/Views/KnobFunctionPicker.hpp"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QSlider;
class QVBoxLayout;

namespace kestrune {

class NeonSwitch;
class SegmentedControl;
class ShortcutRecorderField;

using KnobRotationChange = std::function<void(const KnobRotation&)>;

class KnobModeSettings final : public QWidget {
    Q_OBJECT

public:
    KnobModeSettings(KnobMode mode, KnobRotation rotation, KnobRotationChange onChange,
                     QWidget* parent = nullptr);
    // Shows the mode as the rotation now holds it. The controls follow without reporting anything, so
    // a stored value between the slider's steps stays as it is; a slider being dragged keeps its draft.
    void showMode(KnobMode mode, KnobRotation rotation);

    const KnobMode& mode() const { return mode_; }
    // Each control while the mode's kind has it; none otherwise.
    ShortcutRecorderField* counterClockwiseRecorder() const { return counterClockwise_; }
    ShortcutRecorderField* clockwiseRecorder() const { return clockwise_; }
    SegmentedControl* variantControl() const { return variant_; }
    QSlider* sensitivitySlider() const { return slider_; }
    NeonSwitch* accelerationSwitch() const { return accelerates_; }
    // "1,5×": the value while it is dragged, else the mode's.
    QString sensitivityText() const;

private:
    void build();
    void sync();
    void setSensitivity(double value);
    void endDrag();
    void commitSensitivity(double value);
    void report(const KnobRotation& changed) const;
    void recordPair(const KeyCombo& combo, bool isClockwise);

    KnobMode mode_;
    KnobRotation rotation_;
    KnobRotationChange onChange_;
    std::optional<double> draftSensitivity_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    ShortcutRecorderField* counterClockwise_ = nullptr;
    ShortcutRecorderField* clockwise_ = nullptr;
    SegmentedControl* variant_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* sensitivityLabel_ = nullptr;
    NeonSwitch* accelerates_ = nullptr;
};

// "Ao girar": the fixed mode's function, which opens the knob-function picker, over its settings.
class KnobFixedEditor final : public QWidget {
    Q_OBJECT

public:
    KnobFixedEditor(KnobRotation rotation, KnobRotationChange onChange, QWidget* parent = nullptr);
    void setRotation(KnobRotation rotation);

    // None when the rotation has no mode.
    QWidget* functionButton() const { return functionButton_; }
    KnobModeSettings* settings() const { return settings_; }
    // While the picker is open.
    KnobFunctionPicker* picker() const { return popover_.picker(); }
    bool isPicking() const { return picker() != nullptr; }
    void openPicker();

private:
    void build();
    void pick(const KnobFunction& function);

    KnobRotation rotation_;
    KnobRotationChange onChange_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    QWidget* functionButton_ = nullptr;
    KnobModeSettings* settings_ = nullptr;
    KnobPickerPopover popover_;
};

} // namespace kestrune
