/*
 * Edits the selected profile's key light colours and reports how far they have reached the
 * keyboard. A colour edit hands apply a function from the current configuration to a new one, then
 * calls scheduleKeyColorWrite, which passes no colours along. The painted-colour writes rebuild a
 * KeyLightPlan from the stored configuration when they run, and lightsWriteStatus builds the same
 * plan to ask keyLights_ about it. Saved styles and theme files sit on top of this path.
 */
#include "Platform/Json/JsonReader.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/LightStyleEditing.hpp"
#include "VeskRules/KeyLights/LightThemeDocument.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetFileReader.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Lights/LightsStyleText.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <algorithm>

namespace kestrune {

// A click outside the custom section ignores extending and selects just that key; inside it, the
// new selection is worked out from the old one. Both cases lower the flag that choosePerKeyMode
// may have raised.
void AppStore::clickLightKey(std::string_view placementID, bool extending) {
    perKeyChoiceWasEmpty.set(false);
    if (lightsSection.value() != LightsSection::custom) {
        // Painting keys is the custom style's business: the first pick opens its tab.
        lightsSection.set(LightsSection::custom);
        lightSelection.set(LightKeySelection{{std::string(placementID)}});
        return;
    }
    lightSelection.set(lightSelection.value().clicking(placementID, extending));
}

bool AppStore::hasAnyKeyColor() const {
    const Profile profile = selectedProfile();
    // The knob press carries no light of its own.
    const bool keyHasColor = std::ranges::any_of(
        profile.keyColors, [](const auto& entry) { return entry.first != KeyControl::knobPress; });
    // Board colours count on their own, so a profile with no coloured entry in keyColors can still
    // give true.
    return keyHasColor || !profile.boardColors.empty();
}

void AppStore::clearAllKeyColors() {
    if (!hasAnyKeyColor()) {
        return;
    }
    const Uuid profileID = selectedProfile().id;
    apply([&](const Configuration& current) {
        Configuration cleared = current;
        // settingLightColor returns a new configuration, so each result feeds the next call;
        // starting from current every time would keep only the last key's change.
        for (const LightKey key : allCases<LightKey>()) {
            cleared = settingLightColor(cleared, std::nullopt, key, profileID);
        }
        return cleared;
    });
    scheduleKeyColorWrite();
}

// No colour means clearing the selected keys, the same nullopt that clearAllKeyColors passes. A
// selection that yields no light keys in this layout changes nothing and schedules no write.
void AppStore::setKeyColor(const std::optional<KeyColor>& color, const KeyboardLayout& layout) {
    const std::vector<LightKey> keys = lightSelection.value().lightKeys(layout);
    if (keys.empty()) {
        return;
    }
    const Uuid profileID = selectedProfile().id;
    apply([&](const Configuration& current) {
        Configuration painted = current;
        for (const LightKey key : keys) {
            painted = settingLightColor(painted, color, key, profileID);
        }
        return painted;
    });
    scheduleKeyColorWrite();
}

std::vector<KeyControl> AppStore::functionKeysWithLED() const {
    const ResolvedBindings resolved = bindings();
    std::vector<KeyControl> keys;
    for (const KeyControl control : allCases<KeyControl>()) {
        // A key counts once its resolved action is something other than original. The knob press
        // is skipped whatever its action, because it has no light.
        if (control != KeyControl::knobPress && resolved.action(control).kind() != ActionKind::original) {
            keys.push_back(control);
        }
    }
    return keys;
}

void AppStore::highlightFunctionKeys(const KeyColor& color) {
    const std::vector<KeyControl> keys = functionKeysWithLED();
    if (keys.empty()) {
        return;
    }
    const Uuid profileID = selectedProfile().id;
    apply([&](const Configuration& current) {
        Configuration painted = current;
        for (const KeyControl control : keys) {
            painted = settingKeyColor(painted, color, control, profileID);
        }
        // The other keys go dark in the same apply as the colouring, so no configuration is stored
        // with one change and not the other.
        return settingOtherKeysLight(painted, OtherKeysLight::off);
    });
    scheduleKeyColorWrite();
}

void AppStore::choosePerKeyMode() {
    // With no colours to send, raising the flag is the whole effect and nothing goes to the
    // keyboard.
    if (explicitKeyLightPlan().isEmpty()) {
        perKeyChoiceWasEmpty.set(true);
        return;
    }
    perKeyChoiceWasEmpty.set(false);
    // Key colours turn the keyboard's per-key effect on; the panel then shows what it reports.
    keyLights_.apply(explicitKeyLightPlan(), [this] { lights_.load(); });
}

void AppStore::scheduleKeyColorWrite() {
    runtime_.keyColorWrites().paintDidChange();
}

void AppStore::writePaintedColors(std::move_only_function<void()> done) {
    const KeyLightPlan painted = KeyLightPlan::shown(configuration.value(), selectedProfile().id);
    // An already applied plan ends here, and done is then not called; it is handed on only when
    // applyExactly runs.
    if (keyLights_.state(painted).kind() == KeyLightsStateKind::applied) {
        return;
    }
    keyLights_.applyExactly(painted, std::move(done));
}

bool AppStore::paintedColorsArePending() const {
    const KeyLightPlan now = KeyLightPlan::shown(configuration.value(), selectedProfile().id);
    return keyLights_.state(now).kind() == KeyLightsStateKind::pending;
}

void AppStore::writePaintedColorsNow() {
    // The scheduled write is dropped first so that it does not follow this one. Unlike
    // writePaintedColors, the plan is sent even if it is already applied.
    cancelKeyColorWrite();
    keyLights_.applyExactly(KeyLightPlan::shown(configuration.value(), selectedProfile().id));
}

void AppStore::cancelKeyColorWrite() {
    runtime_.cancelKeyColorWrite();
}

// The order of the checks decides the answer: a missing device wins over everything, and a
// scheduled write wins over the plan's own state. If a plan is pending while its write is
// scheduled, the answer is writing, not needsWrite.
LightsWriteStatus AppStore::lightsWriteStatus() const {
    using Kind = LightsWriteStatusKind;
    if (!status.value().isDeviceConnected) {
        return LightsWriteStatus(Kind::offline);
    }
    if (isKeyColorWriteScheduled.value()) {
        return LightsWriteStatus(Kind::writing);
    }
    const KeyLightPlan painted = KeyLightPlan::shown(configuration.value(), selectedProfile().id);
    const KeyLightsState state = keyLights_.state(painted);
    switch (state.kind()) {
    case KeyLightsStateKind::pending:
        return LightsWriteStatus(Kind::needsWrite);
    case KeyLightsStateKind::settling:
    case KeyLightsStateKind::applying:
        return LightsWriteStatus(Kind::writing);
    case KeyLightsStateKind::applied:
        return LightsWriteStatus(Kind::saved);
    case KeyLightsStateKind::failed:
        // An unavailable plan is reported as asleep and its failure message is left out; other
        // failures carry the message along.
        return keyLights_.isUnavailable(painted)
                   ? LightsWriteStatus(Kind::asleep)
                   : LightsWriteStatus::failed(state.as<KeyLightsState::Failed>()->message);
    case KeyLightsStateKind::nothingToApply:
        return LightsWriteStatus(Kind::idle);
    case KeyLightsStateKind::unsupported:
        break;
    }
    return LightsWriteStatus(Kind::unsupported);
}

std::optional<std::string> AppStore::lightsFollowerNotice() const {
    // Following the app is checked first, so when a schedule is in use as well, only the app
    // notice is given.
    if (configuration.value().keyColorsFollowApp) {
        return L10n::tr("O teclado fica com esta escolha até você trocar de app.");
    }
    if (isKeyLightScheduleInUse()) {
        return L10n::tr("O teclado fica com esta escolha até a próxima faixa de horário.");
    }
    return std::nullopt;
}

std::optional<std::string> AppStore::activeLightThemeID() const {
    const BoardColorMap board = shownLightColors(configuration.value(), selectedProfile().id);
    // The active theme is found by comparison with the shown board, not read from a stored id. If
    // several themes match, the earliest in the catalogue is reported.
    for (const LightTheme& theme : LightTheme::catalog()) {
        if (theme.matches(board)) {
            return theme.id();
        }
    }
    return std::nullopt;
}

std::optional<Uuid> AppStore::activeLightStyleID() const {
    const BoardColorMap board = shownLightColors(configuration.value(), selectedProfile().id);
    for (const LightStyle& style : configuration.value().lightStyles) {
        // The whole board must be equal. Two saved styles with identical colours cannot be told
        // apart here, so the first in the list wins.
        if (style.colors == board) {
            return style.id;
        }
    }
    return std::nullopt;
}

bool AppStore::canSaveLightStyle() const {
    // With maxLightStyles - 1 styles one more fits; with maxLightStyles none does. An empty board
    // is refused even when there is room.
    return configuration.value().lightStyles.size() < maxLightStyles &&
           !shownLightColors(configuration.value(), selectedProfile().id).empty();
}

std::optional<Uuid> AppStore::saveShownLightStyle(std::string_view name) {
    if (!canSaveLightStyle()) {
        return std::nullopt;
    }
    // The style is built before apply so that its id can be returned. No keyboard write follows,
    // since these colours are already the shown ones.
    const LightStyle style(ids_.next(), name, shownLightColors(configuration.value(), selectedProfile().id));
    apply([&](const Configuration& current) { return addingLightStyle(current, style); });
    return style.id;
}

void AppStore::removeLightStyle(const Uuid& styleID) {
    apply([&](const Configuration& current) { return removingLightStyle(current, styleID); });
}

// Common last step for saved styles, imported styles and one colour for all keys. Themes go
// through applyingLightTheme instead, but schedule the write in the same way.
void AppStore::paintBoard(const BoardColorMap& colors) {
    const Uuid profileID = selectedProfile().id;
    apply([&](const Configuration& current) { return applyingLightColors(current, colors, profileID); });
    scheduleKeyColorWrite();
}

void AppStore::applyLightStyle(const LightStyle& style) {
    paintBoard(style.colors);
}

void AppStore::applyLightTheme(const LightTheme& theme) {
    const Uuid profileID = selectedProfile().id;
    apply([&](const Configuration& current) { return applyingLightTheme(current, theme, profileID); });
    scheduleKeyColorWrite();
}

void AppStore::paintAllLightKeys(const KeyColor& color) {
    BoardColorMap board;
    for (const LightKey key : allCases<LightKey>()) {
        board.emplace(key, color);
    }
    paintBoard(board);
}

// Reading and decoding report different messages, and both failures leave the configuration
// unchanged. Adding the decoded document to the list is a separate call to addImportedLightStyle.
std::optional<LightThemeDocument> AppStore::readLightThemeFile(const std::filesystem::path& file) {
    const std::expected<std::string, PresetFileError> bytes =
        PresetFileReader::read(services_.files(), file.native(), LightThemeDocument::maxFileBytes);
    if (!bytes) {
        setFailureMessage("Não consegui ler este arquivo.");
        return std::nullopt;
    }
    std::expected<LightThemeDocument, LightThemeDocumentError> document = LightThemeDocument::decode(*bytes);
    if (!document) {
        setFailureMessage(LightsStyleText::importMessage(document.error()));
        return std::nullopt;
    }
    return std::move(*document);
}

bool AppStore::addImportedLightStyle(const LightThemeDocument& document) {
    if (configuration.value().lightStyles.size() >= maxLightStyles) {
        setFailureMessage("A lista de estilos está cheia. Apague um para adicionar outro.");
        return false;
    }
    // The author stays in the file: a style keeps only its name and colours.
    const LightStyle style = document.makeStyle(ids_);
    apply([&](const Configuration& current) { return addingLightStyle(current, style); });
    // The apply above only adds the style to the list; this second one puts its colours on the
    // profile and schedules the keyboard write.
    paintBoard(style.colors);
    return true;
}

bool AppStore::shareLightStyle(const LightStyle& style, const std::filesystem::path& file) {
    const auto bytes = LightThemeDocument(style, std::nullopt).encoded();
    // The encoding test must come first, because *bytes may be read only on success. Both kinds of
    // failure share one message.
    if (!bytes || !services_.files().writeFileAtomically(file, *bytes)) {
        setFailureMessage("Não consegui salvar o arquivo. Tente outra pasta.");
        return false;
    }
    return true;
}

} // namespace kestrune
