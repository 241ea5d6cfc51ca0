#pragma once

// Pieces the settings cards share: the lamp and word of a state, the switch of a row, and the way
// a card is made again when what it shows changes.

#include "VeskRules/Appearance/RGBColor.hpp"
#include "VeskUI/Design/Tone.hpp"
#include "VeskUI/Settings/SettingsAppearanceContent.hpp"

#include <QString>
#include <functional>

class QWidget;

namespace kestrune {

class NeonSwitch;
class SwatchRow;

// A lamp beside a word, read out as the word.
QWidget* settingsLampBadge(Tone colour, bool isLit, const QString& text);

// A row's switch: it shows `isOn` and hands a press to `request` without moving by itself, so it
// keeps showing the configuration until the configuration changes. The title is its spoken name.
NeonSwitch* settingsSwitch(const QString& title, bool isOn, std::function<void(bool)> request);

// The swatches, then the well for another colour, which starts at `custom`.
SwatchRow* settingsSwatchRow(const std::vector<SettingsSwatch>& swatches, RGBColor custom,
                             std::function<void(const SettingsSwatch&)> onPick,
                             std::function<void(RGBColor)> onCustom, bool wraps);

// Puts `next` in the host's layout where `current` stood (or at its end) and lets `current` go once
// the event that asked for the change is over.
void replaceSettingsCard(QWidget* host, QWidget*& current, QWidget* next);

} // namespace kestrune
