#pragma once

// Pieces the settings cards share: the lamp and word of a state, the switch of a row, and the way
// a card is made again when what it shows changes.

#include "VeskRules/Appearance/RGBColor.hpp"
#include "VeskUI/Design/Tone.hpp"
#include "VeskUI/Settings/SettingsAppearanceContent.hpp"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace kestrune {

class NeonSwitch;
class Subscription;
class SwatchRow;

// A lamp beside a word, read out as the word.
QWidget* settingsLampBadge(Tone colour, bool isLit, const QString& text);

// A row's switch: it shows `isOn` and hands a press to `request` without moving by itself, so it
// keeps showing the configuration until the configuration changes. The title is its spoken name.
NeonSwitch* settingsSwitch(const QString& title, bool isOn, std::function<void(bool)> request);

// The swatches, then the well for another colour of `subject` (what the row colours), which starts
// at `custom`.
SwatchRow* settingsSwatchRow(const std::vector<SettingsSwatch>& swatches, RGBColor custom,
                             std::function<void(const SettingsSwatch&)> onPick,
                             std::function<void(RGBColor)> onCustom, bool wraps, const QString& subject);

// Holds a card that is made again whenever what it shows changes. The old card goes once the event
// that asked for the change is over, since one of its own controls may have asked.
class SettingsCardHost : public QWidget {
public:
    explicit SettingsCardHost(QWidget* parent = nullptr);
    // The observers end before the cards they render into.
    ~SettingsCardHost() override;

protected:
    void showCard(QWidget* card);
    QWidget* card() const { return card_; }

    std::vector<Subscription> subscriptions_;

private:
    QWidget* card_ = nullptr;
};

} // namespace kestrune
