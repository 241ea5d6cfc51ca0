/*
 * Carries out what the lights screens ask for: choosing the tab, editing key colours, schemes,
 * time bands and saved styles, and reporting how the write to the keyboard stands. Most edits are
 * functions that take the current configuration and return a changed one, handed to apply; the
 * ones that paint whole selections or boards then schedule a keyboard write. Forced schemes and
 * writes belong to the runtime, and the tab and selected keys to the shared selection. The store
 * itself remembers whether the tab should still follow the section in use, and whether per-key
 * mode was chosen with nothing to write.
 */
#include "VeskUI/Lights/KeyLightsStore.hpp"

#include "Platform/Files/FileSystem.hpp"
#include "Platform/Json/JsonReader.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/KeyLightResolver.hpp"
#include "VeskRules/KeyLights/LightStyleEditing.hpp"
#include "VeskRules/KeyLights/LightThemeDocument.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetFileReader.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskRules/Resolution/ResolvedBindings.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Lights/LightsStore.hpp"
#include "VeskUI/Lights/LightsStyleText.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Services/FollowChanges.hpp"
#include "VeskUI/Services/LightEffectCatalog.hpp"

#include <algorithm>

namespace kestrune {

// The observer captures this, so the store must stay at one address while lightingRead_ lives. A
// change of the keyboard's snapshot gives followSectionInUse another chance to pick the tab.
KeyLightsStore::KeyLightsStore(ConfigurationAccess configuration, KeyLightsSelection selection,
                               AppRuntime& runtime, AppServices& services, LightsStore& lights,
                               UuidGenerator& ids, KeyLightsTime time)
    : configuration_(std::move(configuration))
    , selection_(selection)
    , runtime_(runtime)
    , services_(services)
    , lights_(lights)
    , ids_(ids)
    , time_(time)
    , wearNotice_(services.preferences())
    , lightingRead_(lights.snapshot().observe([this](const auto&) { followSectionInUse(); })) {}

// Returned by value, so callers can keep it while the configuration changes. When the selection
// points at no existing profile, the global profile stands in, and edits made through this
// identifier land there.
Profile KeyLightsStore::selectedProfile() const {
    if (const Profile* selected = current().profile(selection_.profileID.value())) {
        return *selected;
    }
    return current().globalProfile();
}

ResolvedBindings KeyLightsStore::bindings() const {
    return ProfileResolver::resolve(current(), selection_.profileID.value());
}

void KeyLightsStore::showLightsSection(LightsSection section) {
    if (!services_.supportsLights()) {
        return;
    }
    // An explicit choice ends the following, otherwise a snapshot arriving later could move the
    // person to another tab.
    sectionFollowsUse_ = false;
    selection_.keyboardView.set(KeyboardView::lights);
    selection_.section.set(section);
    // Selected keys belong to the custom tab, so opening another one drops them.
    if (section != LightsSection::custom) {
        selection_.lightKeys.set(LightKeySelection::empty());
    }
}

void KeyLightsStore::openLights() {
    if (!services_.supportsLights()) {
        return;
    }
    // The flag must be raised before the call, which returns at once without it. If the keyboard
    // has not been read yet, the flag stays up and the snapshot observer completes the choice
    // later. The section is set before the view so that the lights open on the right tab when it
    // is known.
    sectionFollowsUse_ = true;
    followSectionInUse();
    selection_.keyboardView.set(KeyboardView::lights);
}

// Empty until a connected keyboard has been read, which callers take as not known yet. An effect
// other than per-key means the effects tab; with per-key on, colours that match a catalogue theme
// mean themes, and other colours mean custom.
std::optional<LightsSection> KeyLightsStore::lightsSectionInUse() const {
    const std::optional<KeyboardLightsState>& snapshot = lights_.snapshot().value();
    if (!snapshot || snapshot->status.kind() != LightsStatusKind::connected) {
        return std::nullopt;
    }
    if (snapshot->settings.effectID != LightEffectCatalog::perKeyID) {
        return LightsSection::effects;
    }
    return activeLightThemeID() ? LightsSection::themes : LightsSection::custom;
}

void KeyLightsStore::followSectionInUse() {
    if (!sectionFollowsUse_) {
        return;
    }
    if (const std::optional<LightsSection> inUse = lightsSectionInUse()) {
        // The choice is made once per opening: lowering the flag keeps later snapshots from moving
        // the tab again.
        sectionFollowsUse_ = false;
        selection_.section.set(*inUse);
        if (*inUse != LightsSection::custom) {
            selection_.lightKeys.set(LightKeySelection::empty());
        }
    }
}

// The simulation depends on four facts: the view, the section, the appearance setting and whether
// the profile shows any light colours. Outside the keyboard area they are not consulted.
LightSimulationSurface KeyLightsStore::lightSimulationSurface() const {
    if (selection_.mainArea.value() != MainArea::keyboard) {
        return LightSimulationSurface::plain;
    }
    return surface(selection_.keyboardView.value(), selection_.section.value(),
                   current().appearance.keyboardFollowsLights,
                   !shownLightColors(current(), selectedProfile().id).empty());
}

void KeyLightsStore::setKeyColorsFollowApp(bool follows) {
    apply([&](const Configuration& current) { return settingKeyColorsFollowApp(current, follows); });
}

void KeyLightsStore::setOtherKeysLight(OtherKeysLight otherKeys) {
    apply([&](const Configuration& current) { return settingOtherKeysLight(current, otherKeys); });
}

void KeyLightsStore::setKeyLightScheduling(bool enabled) {
    // The forced scheme is held by the runtime and not by the configuration, so changing the
    // setting alone would leave it in force.
    if (!enabled) {
        runtime_.clearForcedKeyLightScheme();
    }
    apply([&](const Configuration& current) { return settingKeyLightScheduling(current, enabled); });
}

void KeyLightsStore::moveKeyLightRuleTo(LightRuleKind kind, int index) {
    apply([&](const Configuration& current) { return movingKeyLightRuleTo(current, kind, index); });
}

void KeyLightsStore::moveKeyLightRuleBy(LightRuleKind kind, int offset) {
    apply([&](const Configuration& current) { return movingKeyLightRuleBy(current, kind, offset); });
}

void KeyLightsStore::resetKeyLightPrecedence() {
    apply([](const Configuration& current) {
        return settingKeyLightPrecedence(current, defaultLightRuleOrder());
    });
}

// Worked out afresh on each call from the configuration, front app, clock and forced scheme, so a
// caller that wants it current has to ask again.
KeyLightExplanation KeyLightsStore::keyLightExplanation() const {
    return KeyLightResolver::explain(current(), runtime_.keyColorsFrontmostBundleID(), time_.keyClock.now(),
                                     runtime_.manualKeyLightOverride.value(), time_.calendar,
                                     current().keyLightSchedulingEnabled);
}

// Gives one line for the colours in force, or nothing while the schedule is not in use. A scheme
// "Foco" chosen by a rule, with the next change at 15:00, reads "Agora: Foco (até 15:00)".
std::optional<std::string> KeyLightsStore::keyLightNowSummary() const {
    if (!runtime_.isKeyLightScheduleInUse()) {
        return std::nullopt;
    }
    const EffectiveKeyLights effective = runtime_.effectiveKeyLights();
    const std::optional<Instant> next = runtime_.nextKeyLightChange(time_.keyClock.now());
    // The default colours have no scheme, so the name may be empty; the text for that case does
    // not use it.
    const std::string scheme = effective.scheme ? effective.scheme->name : std::string();
    const std::string time =
        next ? KeyLightNowSummary::timeText(*next, time_.keyClock.now(), time_.calendar, L10n::locale())
             : std::string();
    switch (effective.source.kind()) {
    case KeyLightSource::Kind::rule:
        return next ? L10n::tr("Agora: %@ (até %@)", scheme, time) : L10n::tr("Agora: %@", scheme);
    case KeyLightSource::Kind::profileDefault:
        return next ? L10n::tr("Agora: cores padrão (próxima mudança %@)", time)
                    : L10n::tr("Agora: cores padrão");
    case KeyLightSource::Kind::manual:
        // The manual case leaves the switch for the return below, which also gives the function a
        // result on every path.
        break;
    }
    return next ? L10n::tr("Agora: %@ (forçado até %@)", scheme, time)
                : L10n::tr("Agora: %@ (forçado, até você soltar)", scheme);
}

void KeyLightsStore::setKeyColor(const std::optional<KeyColor>& color, KeyControl control) {
    // Taken from selectedProfile and not from the raw selection, so the fallback to the global
    // profile applies. Unlike the overload for selected keys, this one does not schedule a write
    // itself.
    const Uuid profileID = selectedProfile().id;
    apply([&](const Configuration& current) { return settingKeyColor(current, color, control, profileID); });
}

std::optional<Uuid> KeyLightsStore::addKeyLightScheme(std::string_view name) {
    const AddedKeyLightScheme added = addingKeyLightScheme(current(), name, ids_);
    // An unchanged configuration is how a refused addition shows, and no identifier is returned
    // then.
    if (added.configuration == current()) {
        return std::nullopt;
    }
    // The prepared configuration is handed over as it is. Adding again inside the function would
    // draw another identifier, and the one returned would not match.
    apply([&](const Configuration&) { return added.configuration; });
    return added.schemeID;
}

std::optional<Uuid> KeyLightsStore::saveShownColorsAsScheme(std::string_view name) {
    AddedKeyLightScheme added = addingKeyLightScheme(current(), name, ids_);
    if (added.configuration == current()) {
        return std::nullopt;
    }
    // One change: the scheme and its colours together.
    for (const KeyLightAssignment& assignment :
         KeyLightPlan::shown(current(), selection_.profileID.value()).assignments) {
        // The colours pile up in the prepared copy while the shown plan still comes from the
        // untouched current configuration.
        added.configuration = settingKeyLightSchemeColor(added.configuration, assignment.color,
                                                         assignment.control, added.schemeID);
    }
    apply([&](const Configuration&) { return added.configuration; });
    return added.schemeID;
}

void KeyLightsStore::renameKeyLightScheme(const Uuid& schemeID, std::string_view name) {
    apply([&](const Configuration& current) { return renamingKeyLightScheme(current, schemeID, name); });
}

std::optional<Uuid> KeyLightsStore::duplicateKeyLightScheme(const Uuid& schemeID) {
    // Here a refusal arrives as an empty optional, so no comparison with the current configuration
    // is needed.
    const std::optional<AddedKeyLightScheme> added = duplicatingKeyLightScheme(current(), schemeID, ids_);
    if (!added) {
        return std::nullopt;
    }
    apply([&](const Configuration&) { return added->configuration; });
    return added->schemeID;
}

void KeyLightsStore::removeKeyLightScheme(const Uuid& schemeID) {
    // Before the scheme goes, so that nothing ever resolves a forced scheme that no longer exists.
    if (runtime_.manualKeyLightOverride.value() &&
        runtime_.manualKeyLightOverride.value()->schemeID == schemeID) {
        runtime_.clearForcedKeyLightScheme();
    }
    apply([&](const Configuration& current) { return removingKeyLightScheme(current, schemeID); });
}

void KeyLightsStore::setKeyLightSchemeColor(const std::optional<KeyColor>& color, KeyControl control,
                                            const Uuid& schemeID) {
    apply([&](const Configuration& current) {
        return settingKeyLightSchemeColor(current, color, control, schemeID);
    });
}

void KeyLightsStore::setKeyLightSchemeBrightness(const std::optional<int>& brightness, const Uuid& schemeID) {
    apply([&](const Configuration& current) {
        return settingKeyLightSchemeBrightness(current, brightness, schemeID);
    });
}

void KeyLightsStore::setKeyLightSchemeOtherKeys(const std::optional<OtherKeysLight>& otherKeys,
                                                const Uuid& schemeID) {
    apply([&](const Configuration& current) {
        return settingKeyLightSchemeOtherKeys(current, otherKeys, schemeID);
    });
}

// Adds a band with starting values for the person to adjust. Without a scheme there is nothing for
// it to point at, so it gives up.
std::optional<Uuid> KeyLightsStore::addScheduleRule(const Uuid& profileID) {
    const std::vector<KeyLightScheme>& schemes = current().keyLightSchemes;
    if (schemes.empty()) {
        return std::nullopt;
    }
    ScheduleRule rule;
    rule.id = ids_.next();
    // Minutes from midnight: 9 * 60 is 540, or 09:00, and 18 * 60 is 1080, or 18:00. Both are
    // valid clock times, so the results are used unchecked.
    rule.start = *ClockTime::fromMinutes(9 * 60);
    rule.end = *ClockTime::fromMinutes(18 * 60);
    rule.days = {allCases<Weekday>().begin(), allCases<Weekday>().end()};
    rule.schemeID = schemes.front().id;
    if (!addScheduleRule(rule, profileID)) {
        return std::nullopt;
    }
    return rule.id;
}

bool KeyLightsStore::addScheduleRule(const ScheduleRule& rule, const Uuid& profileID) {
    Configuration added = addingScheduleRule(current(), rule, profileID);
    if (added == current()) {
        return false;
    }
    // The function moves the prepared configuration out, so it is good for a single call.
    apply([&](const Configuration&) { return std::move(added); });
    return true;
}

void KeyLightsStore::replaceScheduleRule(const ScheduleRule& rule, const Uuid& profileID) {
    apply([&](const Configuration& current) { return replacingScheduleRule(current, rule, profileID); });
}

void KeyLightsStore::removeScheduleRule(const Uuid& ruleID, const Uuid& profileID) {
    apply([&](const Configuration& current) { return removingScheduleRule(current, ruleID, profileID); });
}

void KeyLightsStore::moveScheduleRule(const Uuid& ruleID, const Uuid& profileID, int offset) {
    apply(
        [&](const Configuration& current) { return movingScheduleRule(current, ruleID, profileID, offset); });
}

void KeyLightsStore::forceKeyLightScheme(const Uuid& schemeID) {
    runtime_.forceKeyLightScheme(schemeID);
}

// Goes through the runtime's release, while removing a scheme or turning the schedule off uses
// clearForcedKeyLightScheme.
void KeyLightsStore::releaseForcedKeyLightScheme() {
    runtime_.releaseForcedKeyLightScheme();
}

void KeyLightsStore::clickLightKey(std::string_view placementID, bool extending) {
    // Picking a key withdraws the notice left by choosing per-key mode with no colours.
    perKeyChoiceWasEmpty.set(false);
    sectionFollowsUse_ = false;
    if (selection_.section.value() != LightsSection::custom) {
        // Painting keys is the custom style's business: the first pick opens its tab.
        selection_.section.set(LightsSection::custom);
        // The first pick from another tab replaces the selection with this one key, whatever
        // extending says, and returns so that the same click is not applied twice.
        selection_.lightKeys.set(LightKeySelection{{std::string(placementID)}});
        return;
    }
    selection_.lightKeys.set(selection_.lightKeys.value().clicking(placementID, extending));
}

// A profile whose only colour sits on the knob press counts as having none, while any entry in the
// board colours is enough.
bool KeyLightsStore::hasAnyKeyColor() const {
    const Profile profile = selectedProfile();
    // The knob press carries no light of its own.
    const bool keyHasColor = std::ranges::any_of(
        profile.keyColors, [](const auto& entry) { return entry.first != KeyControl::knobPress; });
    return keyHasColor || !profile.boardColors.empty();
}

void KeyLightsStore::clearAllKeyColors() {
    // With nothing to clear, neither the configuration changes nor a keyboard write is scheduled.
    if (!hasAnyKeyColor()) {
        return;
    }
    const Uuid profileID = selectedProfile().id;
    apply([&](const Configuration& current) {
        // All keys are cleared in a copy and handed over as one change, so observers do not see a
        // half-cleared board.
        Configuration cleared = current;
        for (const LightKey key : allCases<LightKey>()) {
            cleared = settingLightColor(cleared, std::nullopt, key, profileID);
        }
        return cleared;
    });
    // Scheduled after the change, so that the write is based on the new colours.
    scheduleKeyColorWrite();
}

void KeyLightsStore::setKeyColor(const std::optional<KeyColor>& color, const KeyboardLayout& layout) {
    // The selection holds placements on the drawn keyboard, and the layout turns them into keys
    // with a light. The result can be empty, and then nothing is painted or written. An empty
    // colour removes the colour of those keys.
    const std::vector<LightKey> keys = selection_.lightKeys.value().lightKeys(layout);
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

// Picks the controls whose resolved action differs from the key's original one. The knob press is
// left out because it has no light.
std::vector<KeyControl> KeyLightsStore::functionKeysWithLED() const {
    const ResolvedBindings resolved = bindings();
    std::vector<KeyControl> keys;
    for (const KeyControl control : allCases<KeyControl>()) {
        if (control != KeyControl::knobPress && resolved.action(control).kind() != ActionKind::original) {
            keys.push_back(control);
        }
    }
    return keys;
}

void KeyLightsStore::highlightFunctionKeys(const KeyColor& color) {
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
        // Part of the same change as the colours. It takes no profile, so this setting reaches
        // beyond the selected one.
        return settingOtherKeysLight(painted, OtherKeysLight::off);
    });
    scheduleKeyColorWrite();
}

void KeyLightsStore::choosePerKeyMode() {
    // With no colours planned there is nothing to write, so the flag is raised for the screen to
    // react to and the keyboard is left alone.
    if (runtime_.explicitKeyLightPlan().isEmpty()) {
        perKeyChoiceWasEmpty.set(true);
        return;
    }
    perKeyChoiceWasEmpty.set(false);
    // Key colours turn the keyboard's per-key effect on; the panel then shows what it reports.
    runtime_.applyKeyColors([this] { lights_.load(); });
}

// Only reports that the paint changed. The runtime's write scheduler decides when to write, and
// lightsWriteStatus shows writing while one is scheduled.
void KeyLightsStore::scheduleKeyColorWrite() {
    runtime_.keyColorWrites().paintDidChange();
}

void KeyLightsStore::writePaintedColorsNow() {
    // Cancelled first, or the scheduled write would still run after this immediate one.
    runtime_.cancelKeyColorWrite();
    runtime_.keyLightWriter().applyExactly(KeyLightPlan::shown(current(), selectedProfile().id));
}

// This and the following getters return the runtime's own observables by reference, so subscribers
// hear changes at their source and the references are valid only while the runtime lives.
const Observable<AppStatus>& KeyLightsStore::status() const {
    return runtime_.status;
}

const Observable<std::optional<AppReference>>& KeyLightsStore::frontmostApp() const {
    return runtime_.frontmostApp;
}

const Observable<std::optional<KeyLightManualOverride>>& KeyLightsStore::forcedScheme() const {
    return runtime_.manualKeyLightOverride;
}

const Observable<KeyColorFollowState>& KeyLightsStore::keyFollowState() const {
    return runtime_.keyFollower().state();
}

const Observable<bool>& KeyLightsStore::isWritingKeyColors() const {
    return runtime_.keyLightWriter().isApplying();
}

// The list has to cover whatever lightsWriteStatus reads: a new input there that is missing here
// would leave the status on screen out of date. The subscriptions go to the caller, which decides
// how long they last.
void KeyLightsStore::followLightsWriteStatus(std::vector<Subscription>& into,
                                             const std::function<void()>& onChange) const {
    const KeyLightWriter& writer = runtime_.keyLightWriter();
    followChanges(into, onChange, configuration_.configuration, selection_.profileID, runtime_.status,
                  runtime_.keyColorWrites().isScheduled(), runtime_.manualKeyLightOverride,
                  writer.isApplying(), writer.isSettling(), writer.lastApplied(), writer.failure());
}

LightsWriteStatus KeyLightsStore::lightsWriteStatus() const {
    using Kind = LightsWriteStatusKind;
    // The order of the checks is the order of importance: without a device, neither a scheduled
    // write nor the writer's state matters.
    if (!runtime_.status.value().isDeviceConnected) {
        return LightsWriteStatus(Kind::offline);
    }
    // Checked before the writer, which does not know of a write that is still waiting. Right after
    // a key is painted, this already reports writing instead of asking for a write.
    if (runtime_.keyColorWrites().isScheduled().value()) {
        return LightsWriteStatus(Kind::writing);
    }
    const KeyLightPlan painted = KeyLightPlan::shown(current(), selectedProfile().id);
    const KeyLightWriter& writer = runtime_.keyLightWriter();
    // The writer is asked about the colours shown now, so its answer concerns this plan and not
    // merely the last write.
    const KeyLightsState state = writer.state(painted);
    switch (state.kind()) {
    case KeyLightsStateKind::pending:
        return LightsWriteStatus(Kind::needsWrite);
    case KeyLightsStateKind::settling:
    case KeyLightsStateKind::applying:
        return LightsWriteStatus(Kind::writing);
    case KeyLightsStateKind::applied:
        return LightsWriteStatus(Kind::saved);
    case KeyLightsStateKind::failed:
        // A failure is split in two: an unavailable keyboard is reported as asleep without a
        // message, and other failures carry the writer's own message.
        return writer.isUnavailable(painted)
                   ? LightsWriteStatus(Kind::asleep)
                   : LightsWriteStatus::failed(state.as<KeyLightsState::Failed>()->message);
    case KeyLightsStateKind::nothingToApply:
        return LightsWriteStatus(Kind::idle);
    case KeyLightsStateKind::unsupported:
        break;
    }
    return LightsWriteStatus(Kind::unsupported);
}

// Following the app is tested first, so when the schedule is in use as well, the notice speaks of
// changing apps.
std::optional<std::string> KeyLightsStore::lightsFollowerNotice() const {
    if (current().keyColorsFollowApp) {
        return L10n::tr("O teclado fica com esta escolha até você trocar de app.");
    }
    if (runtime_.isKeyLightScheduleInUse()) {
        return L10n::tr("O teclado fica com esta escolha até a próxima faixa de horário.");
    }
    return std::nullopt;
}

std::optional<std::string> KeyLightsStore::activeLightThemeID() const {
    const BoardColorMap board = shownLightColors(current(), selectedProfile().id);
    // The first matching theme in catalogue order wins.
    for (const LightTheme& theme : LightTheme::catalog()) {
        if (theme.matches(board)) {
            return theme.id();
        }
    }
    return std::nullopt;
}

std::optional<Uuid> KeyLightsStore::activeLightStyleID() const {
    const BoardColorMap board = shownLightColors(current(), selectedProfile().id);
    for (const LightStyle& style : current().lightStyles) {
        // The colours must be equal as a whole. Repainting one key in another colour makes the
        // style inactive, and of two styles with equal colours the earlier one is reported.
        if (style.colors == board) {
            return style.id;
        }
    }
    return std::nullopt;
}

// Needs both a free place below maxLightStyles and at least one shown colour, so an empty board
// cannot become a style.
bool KeyLightsStore::canSaveLightStyle() const {
    return current().lightStyles.size() < maxLightStyles &&
           !shownLightColors(current(), selectedProfile().id).empty();
}

std::optional<Uuid> KeyLightsStore::saveShownLightStyle(std::string_view name) {
    if (!canSaveLightStyle()) {
        return std::nullopt;
    }
    // Made after the check, so no identifier is drawn for a style that will not be saved.
    const LightStyle style(ids_.next(), name, shownLightColors(current(), selectedProfile().id));
    apply([&](const Configuration& current) { return addingLightStyle(current, style); });
    return style.id;
}

void KeyLightsStore::removeLightStyle(const Uuid& styleID) {
    apply([&](const Configuration& current) { return removingLightStyle(current, styleID); });
}

// The common path of saved styles, imported ones and a single colour for the whole board: change
// the selected profile first, then schedule the write.
void KeyLightsStore::paintBoard(const BoardColorMap& colors) {
    const Uuid profileID = selectedProfile().id;
    apply([&](const Configuration& current) { return applyingLightColors(current, colors, profileID); });
    scheduleKeyColorWrite();
}

void KeyLightsStore::applyLightStyle(const LightStyle& style) {
    paintBoard(style.colors);
}

void KeyLightsStore::applyLightTheme(const LightTheme& theme) {
    const Uuid profileID = selectedProfile().id;
    // Themes have their own editing function and so do not go through paintBoard, but they end
    // with the same scheduled write.
    apply([&](const Configuration& current) { return applyingLightTheme(current, theme, profileID); });
    scheduleKeyColorWrite();
}

void KeyLightsStore::paintAllLightKeys(const KeyColor& color) {
    BoardColorMap board;
    for (const LightKey key : allCases<LightKey>()) {
        // Every light key gets an entry, so no key is left to the setting for keys without a
        // colour.
        board.emplace(key, color);
    }
    paintBoard(board);
}

// Reads and decodes without touching the configuration; addImportedLightStyle does the adding.
// Both kinds of failure set a message on the runtime and return nothing, so callers need no
// message of their own.
std::optional<LightThemeDocument> KeyLightsStore::readLightThemeFile(const std::filesystem::path& file) {
    const std::expected<std::string, PresetFileError> bytes =
        PresetFileReader::read(services_.files(), file.native(), LightThemeDocument::maxFileBytes);
    if (!bytes) {
        runtime_.setFailureMessage("Não consegui ler este arquivo.");
        return std::nullopt;
    }
    std::expected<LightThemeDocument, LightThemeDocumentError> document = LightThemeDocument::decode(*bytes);
    if (!document) {
        runtime_.setFailureMessage(LightsStyleText::importMessage(document.error()));
        return std::nullopt;
    }
    return std::move(*document);
}

bool KeyLightsStore::addImportedLightStyle(const LightThemeDocument& document) {
    // Checked before anything changes, so a full list leaves both the styles and the painted
    // colours as they were.
    if (current().lightStyles.size() >= maxLightStyles) {
        runtime_.setFailureMessage("A lista de estilos está cheia. Apague um para adicionar outro.");
        return false;
    }
    // The author stays in the file: a style keeps only its name and colours.
    const LightStyle style = document.makeStyle(ids_);
    apply([&](const Configuration& current) { return addingLightStyle(current, style); });
    // An import also paints the selected profile, as a second change after the style has been
    // added.
    paintBoard(style.colors);
    return true;
}

bool KeyLightsStore::shareLightStyle(const LightStyle& style, const std::filesystem::path& file) {
    const auto bytes = LightThemeDocument(style, std::nullopt).encoded();
    // A style that cannot be encoded skips the file write, and both failures show the same
    // message. The atomic write keeps an existing file whole if saving fails midway.
    if (!bytes || !services_.files().writeFileAtomically(file, *bytes)) {
        runtime_.setFailureMessage("Não consegui salvar o arquivo. Tente outra pasta.");
        return false;
    }
    return true;
}

} // namespace kestrune
