#pragma once

// The appearance card of the settings: the ready-made looks, light or dark or the desktop's mode,
// the accent colour (the desktop's, eight swatches or any other) and the neon glow. Every choice
// stores a whole appearance through the settings, and the theme follows at once.

#include "VeskUI/Settings/Views/SettingsCardPieces.hpp"

#include <QWidget>
#include <vector>

namespace kestrune {

class SettingsStore;
class ChoiceBar;
class NeonSwitch;
class SettingsChoiceTile;
class Subscription;
class SwatchRow;

class SettingsAppearanceSection final : public SettingsCardHost {
    Q_OBJECT

public:
    explicit SettingsAppearanceSection(SettingsStore& settings, QWidget* parent = nullptr);

    // One per ready-made look, in their order.
    const std::vector<SettingsChoiceTile*>& lookTiles() const { return tiles_; }
    ChoiceBar* modeBar() const { return mode_; }
    SwatchRow* accentRow() const { return accents_; }
    NeonSwitch* glowSwitch() const { return glow_; }

private:
    void render();

    SettingsStore& settings_;
    std::vector<SettingsChoiceTile*> tiles_;
    ChoiceBar* mode_ = nullptr;
    SwatchRow* accents_ = nullptr;
    NeonSwitch* glow_ = nullptr;
};

} // namespace kestrune
