#pragma once

// The card of the drawn keyboard's colours: a large drawing of the look, the ready-made sets with
// "Igual ao teclado" (the drawn keys shine with the keyboard's own light effect), and the swatches
// of each part with a well for any other colour. Only the drawing's colours change here, never the
// keyboard's lighting.

#include "VeskUI/Design/AppearanceEditing.hpp"
#include "VeskUI/Settings/Views/SettingsCardPieces.hpp"

#include <QWidget>
#include <array>
#include <vector>

namespace kestrune {

class SettingsStore;
class SettingsChoiceTile;
class Subscription;
class SwatchRow;

class SettingsKeyboardColorsSection final : public SettingsCardHost {
    Q_OBJECT

public:
    explicit SettingsKeyboardColorsSection(SettingsStore& settings, QWidget* parent = nullptr);

    // One per ready-made set, in their order, then "Igual ao teclado".
    const std::vector<SettingsChoiceTile*>& setTiles() const { return tiles_; }
    SwatchRow* partRow(KeyboardPart part) const { return parts_[static_cast<std::size_t>(part)]; }

private:
    void render();
    void store(const AppearanceSettings& appearance);

    SettingsStore& settings_;
    AppearanceSettings shown_;
    std::vector<SettingsChoiceTile*> tiles_;
    std::array<SwatchRow*, enumCount<KeyboardPart>> parts_{};
};

} // namespace kestrune
