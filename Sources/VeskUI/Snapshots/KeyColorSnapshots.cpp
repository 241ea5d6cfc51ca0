/*
 * Supplies coloured configurations and the screens that show them in the main window or in the key
 * colour picker. The window screens hand MainSnapshots::window a function that colours a sample
 * configuration, plus an optional step that selects something in the store. The picker screens
 * build their own preview store and place the picker in a popover card. Colours go through
 * keyColorSnapshotColour, which takes a configuration by value and returns the changed one, so the
 * caller's sample stays as it was.
 */
#include "VeskUI/Snapshots/KeyColorSnapshots.hpp"

#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskUI/Design/Views/PopoverCard.hpp"
#include "VeskUI/Design/Views/WindowBackdrop.hpp"
#include "VeskUI/KeyColors/Views/KeyColorPicker.hpp"
#include "VeskUI/Snapshots/MainSnapshots.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace kestrune {

namespace {

using enum KeyControl;

constexpr QSize keyColorWindowSize{1120, 860};
constexpr QSize keyColorPickerScreenSize{332, 520};
constexpr int keyColorPickerScreenPadding = 16;

// The ready colour of the id; white when none has it.
KeyColor keyColorSnapshotPreset(std::string_view id) {
    // Kept in a local variable so that the iterator found in it stays valid until the colour has
    // been read.
    const auto presets = keyColorPresets();
    const auto preset = std::ranges::find(presets, id, &KeyColorPreset::id);
    return preset != presets.end() ? preset->color : KeyColor::white;
}

// Feeds the result of one setting into the next, so the colours add up in one configuration. An
// empty list returns the configuration unchanged.
Configuration keyColorSnapshotColour(Configuration configuration, const Uuid& profileID,
                                     std::initializer_list<std::pair<KeyControl, KeyColor>> colours) {
    for (const auto& [control, colour] : colours) {
        configuration = settingKeyColor(configuration, colour, control, profileID);
    }
    return configuration;
}

// The coloured configuration with red F5 and green F6 of the design app's own.
Configuration appProfileColours(const Configuration& sample, UuidGenerator&) {
    Configuration configuration = KeyColorSnapshots::coloured(sample);
    if (const Profile* figma = configuration.profile(SampleApps::inkscape().bundleID)) {
        // The id is copied out first, because the call below moves away the configuration that
        // figma points into.
        const Uuid figmaID = figma->id;
        configuration = keyColorSnapshotColour(
            std::move(configuration), figmaID,
            {{f5, keyColorSnapshotPreset("red")}, {f6, keyColorSnapshotPreset("green")}});
    }
    return configuration;
}

// The keycap colours of the graphite and the light looks, white and black: keys that hardly stand
// out in one look or another.
Configuration lowContrastColours(const Configuration& sample, UuidGenerator&) {
    const Uuid global = sample.globalProfile().id;
    return keyColorSnapshotColour(sample, global,
                                  {{f1, *KeyColor::fromHex("#3A3D45")},
                                   {f2, KeyColor::white},
                                   {f3, KeyColor::black},
                                   {f5, *KeyColor::fromHex("#F7F7F9")}});
}

// Gives coloured() the two parameters that MainSnapshots::window passes; the generator is not
// needed, since no new ids are made.
Configuration colouredColours(const Configuration& sample, UuidGenerator&) {
    return KeyColorSnapshots::coloured(sample);
}

// The picker of F5, for all apps or for the design app's profile (the file manager stays in front).
SnapshotScreen::Builder keyColorPickerScreen(std::optional<KeyColor> appColor, bool forDesignApp) {
    return [=](SnapshotContext& context) -> SnapshotView {
        auto preview = std::make_shared<PreviewAppStore>(PreviewAppStore::make(
            KeyColorSnapshots::colouredConfiguration(context.ids), context.mainLoop, context.ids));
        AppStore& store = *preview->store;
        if (forDesignApp) {
            // If the configuration has no profile for the app, the selection stays as the store
            // was made with. The selection comes before the picker is built, so the picker finds
            // it in place from the start.
            if (const Profile* figma = store.configuration.value().profile(SampleApps::inkscape().bundleID)) {
                store.selectedProfileID.set(figma->id);
            }
        }
        // The popover as it opens over the window.
        auto screen = std::make_unique<WindowBackdrop>();
        auto* layout = new QVBoxLayout(screen.get());
        layout->setContentsMargins(keyColorPickerScreenPadding, keyColorPickerScreenPadding,
                                   keyColorPickerScreenPadding, keyColorPickerScreenPadding);
        // The alignment keeps the card at its own size in the corner. Without it the card would
        // fill the space inside the margins, 332 - 2 * 16 = 300 wide and 520 - 2 * 16 = 488 high.
        layout->addWidget(
            new PopoverCard(new KeyColorPicker(store.keyLights(), f5, "F5", appColor), screen.get()), 0,
            Qt::AlignTop | Qt::AlignLeft);
        // The store is returned with the widget because the picker works on its key lights.
        return {preview, std::move(screen)};
    };
}

} // namespace

// Sets ten colours on the all-apps profile and leaves other keys as the sample has them; F6, for
// one, gets none here.
Configuration KeyColorSnapshots::coloured(Configuration sample) {
    // Taken as a copy before the next statement moves the sample away.
    const Uuid global = sample.globalProfile().id;
    return keyColorSnapshotColour(std::move(sample), global,
                                  {{f1, keyColorSnapshotPreset("purple")},
                                   {f2, keyColorSnapshotPreset("yellow")},
                                   {f3, keyColorSnapshotPreset("blue")},
                                   {f5, KeyColor::spotifyGreen},
                                   {f8, keyColorSnapshotPreset("pink")},
                                   {f9, keyColorSnapshotPreset("orange")},
                                   {f11, keyColorSnapshotPreset("cyan")},
                                   {f12, keyColorSnapshotPreset("red")},
                                   {end, KeyColor::white},
                                   {knobPress, KeyColor::spotifyGreen}});
}

Configuration KeyColorSnapshots::colouredConfiguration(UuidGenerator& ids) {
    return coloured(sampleConfiguration(ids));
}

std::vector<SnapshotScreen> KeyColorSnapshots::screens() {
    using enum PermissionStatus;
    const AppStatus allGood = allGoodAppStatus();
    const AppStatus disconnected{granted, granted, false, false};
    // Makes a step that selects one key. The control is captured by value because the step runs
    // when the screen is built, after screens() has returned.
    const auto selecting = [](KeyControl control) {
        return [control](AppStore& store) { store.selectedControl.set(ControlID::key(control)); };
    };
    // The first picker is given the same green that coloured() sets on F5, the second no colour at
    // all together with the app's profile.
    return {
        {"main-cores-teclado", keyColorWindowSize, MainSnapshots::window(allGood, colouredColours, {})},
        {"main-cores-tecla-f5", keyColorWindowSize,
         MainSnapshots::window(allGood, colouredColours, selecting(f5))},
        {"main-cores-knob-pressionar", keyColorWindowSize,
         MainSnapshots::window(allGood, colouredColours, selecting(knobPress))},
        {"main-cores-perfil-app", keyColorWindowSize,
         MainSnapshots::window(allGood, appProfileColours, MainSnapshots::selectInkscape)},
        {"main-cores-sem-contraste", keyColorWindowSize,
         MainSnapshots::window(allGood, lowContrastColours, {})},
        {"main-cores-desconectado", keyColorWindowSize,
         MainSnapshots::window(disconnected, colouredColours, {})},
        {"main-cores-seletor", keyColorPickerScreenSize, keyColorPickerScreen(KeyColor::spotifyGreen, false)},
        {"main-cores-seletor-app", keyColorPickerScreenSize, keyColorPickerScreen(std::nullopt, true)},
    };
}

} // namespace kestrune
