#pragma once

// The knob function a held key turns on: one radio row per listed function, grouped as the knob's
// function groups are. A row is selected by kind, whatever its option; a pick gives the function
// as listed.

#include "VeskRules/Knob/KnobFunction.hpp"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace kestrune {

class RadioRow;

class HoldKnobFunctionEditor final : public QWidget {
    Q_OBJECT

public:
    HoldKnobFunctionEditor(std::optional<KnobFunction> current,
                           std::function<void(const KnobFunction&)> onPick, QWidget* parent = nullptr);

    // The rows in order, with the function each offers.
    const std::vector<RadioRow*>& rows() const { return rows_; }
    const std::vector<KnobFunction>& offered() const { return offered_; }

private:
    std::vector<RadioRow*> rows_;
    std::vector<KnobFunction> offered_;
};

} // namespace kestrune
