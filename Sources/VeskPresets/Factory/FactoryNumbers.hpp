#pragma once

// The built-in presets for calculating and typing numbers and signs: a calculator, a numeric keypad,
// maths symbols, currency signs and three spreadsheets.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryNumbers {
    static const FactoryPreset& calculator();
    static const FactoryPreset& numericKeypad();
    static const FactoryPreset& mathSymbols();
    static const FactoryPreset& currencies();
    static const FactoryPreset& numbersApp();
    static const FactoryPreset& excel();
    // Filed under work, though it stands in this group.
    static const FactoryPreset& googleSheets();

    // Every preset of the group after the calculator.
    static const FactoryList& otherNumberPresets();
    // The calculator, then `otherNumberPresets`.
    static const FactoryList& all();
};

} // namespace kestrune
