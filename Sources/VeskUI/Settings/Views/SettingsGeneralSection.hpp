#pragma once

// The "Comportamento" card of the general page: opening at login, the knob notice, smooth knob
// scrolling and, while the configured keyboard takes lighting writes, colours per app and colour
// schemes by time of day. Every switch shows the settings' or the key lights' value and writes
// through that area's façade.

#include "VeskUI/Settings/Views/SettingsCardPieces.hpp"

#include <QWidget>
#include <vector>

namespace kestrune {

class KeyLightsStore;
class NeonSwitch;
class SettingsStore;
class Subscription;

class SettingsGeneralSection final : public SettingsCardHost {
    Q_OBJECT

public:
    enum class Row { launchAtLogin, modeNotice, smoothScrolling, colorsPerApp, colorSchemes };

    // Both façades outlive the card.
    SettingsGeneralSection(SettingsStore& settings, KeyLightsStore& keyLights, QWidget* parent = nullptr);

    // The rows shown, in order, and the switch of one (none when the row is not shown).
    const std::vector<Row>& rows() const { return rows_; }
    NeonSwitch* toggle(Row row) const;

private:
    struct Shown {
        bool launchAtLogin, showsModeHUD, smoothScrolling, colorsFollowApp, scheduling, supportsLights;
        bool operator==(const Shown&) const = default;
    };

    void render();

    SettingsStore& settings_;
    KeyLightsStore& keyLights_;
    std::optional<Shown> shown_;
    std::vector<Row> rows_;
    std::vector<NeonSwitch*> toggles_;
};

} // namespace kestrune
