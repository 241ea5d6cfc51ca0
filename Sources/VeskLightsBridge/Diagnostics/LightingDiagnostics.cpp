/*
 * Reads and resets a receiver's lighting over raw HID and turns each command's findings into two
 * texts, one for output and one for the problem. Control enters at run, which picks one private
 * method; that method gathers lines in a local Says and returns through done or fails, so lines
 * said before a failure still reach the caller. Commands that talk to the keyboard get a
 * LightingClient from openClient, and nothing but the environment, the snapshot store and the
 * timing lasts between commands. Reads pass a link check first, then either accept a block without
 * its signature or refuse it. The resets load the snapshot before they open a channel, and write
 * only when confirmed. After a write, the unchanged case is handled where it is told apart, then
 * the read-back, and success is reported last.
 */
#include "VeskLightsBridge/Diagnostics/LightingDiagnostics.hpp"

#include "VeskLighting/Channel/HIDInterfaceDescription.hpp"
#include "VeskLighting/Channel/LightingReceiver.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskLighting/Keys/LightKeyLEDMap.hpp"
#include "VeskLighting/Protocol/LightingHex.hpp"
#include "VeskLightsBridge/Diagnostics/DiagnosticText.hpp"
#include "VeskLightsBridge/LightsBridgeText.hpp"
#include "VeskLightsBridge/LightsErrorText.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"
#include "VeskRules/L10n.hpp"

#include <array>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <variant>

namespace kestrune {

namespace {

using T = DiagnosticText;
using Outcome = LightingDiagnostics::Outcome;

// The one device these commands address: enumeration, opening, the client and the printed
// identifier take their numbers from here, so they cannot drift apart.
constexpr LightingDeviceID receiver{LightingReceiver::vendorID, LightingReceiver::productID};
// Handed to readBackProblem, which names it in its sentence when the read-back could not be made.
constexpr std::string_view statusCommand = "vesk-diag lighting status";
constexpr std::string_view keysStatusCommand = "vesk-diag lighting keys status";

// Builds what a command says, line by line.
class Says {
public:
    // The newline is added here, so callers pass text without one.
    void line(std::string text) {
        output_ += text;
        output_ += '\n';
    }
    // Moves the gathered text out, so a Says is finished after done or fails; callers use either
    // one only in a return statement.
    Outcome done() { return Outcome{std::move(output_), {}}; }
    // The problem must not be empty: Outcome::succeeded tests just that, and an empty one would
    // pass for success.
    Outcome fails(std::string problem) { return Outcome{std::move(output_), std::move(problem)}; }
    Outcome fails(const LightingFailure& failure) {
        return fails(LightsErrorText::message(failure, L10n::language()));
    }

private:
    std::string output_;
};

// Pads each number to four uppercase hex digits, so 0x1A2 is shown as 01A2.
std::string receiverText() {
    return fmt::format("{:04X}:{:04X}", receiver.vendorID, receiver.productID);
}

// An id that lightEffect does not know still gives a text with its number, so a status can
// describe a block with an unfamiliar effect.
std::string effectText(std::uint8_t id) {
    if (const auto effect = lightEffect(id)) {
        return fmt::format("{} ({})", id, driverName(*effect));
    }
    return L10n::tr(T::unknownEffect, int{id});
}

// The names are indexed by the enumerator's value, so their order must follow LightColor. The
// array takes its size from the enum: a new colour without a name here would compile and get an
// empty one.
std::string colorText(LightColor color) {
    constexpr std::array<std::string_view, enumCount<LightColor>> names = {
        T::red, T::green, T::blue, T::yellow, T::magenta, T::cyan, T::white, T::random};
    return fmt::format("{} ({})", colorCode(color), L10n::tr(names[static_cast<std::size_t>(color)]));
}

// Formats the clock's own UTC time without converting to a local zone, hence the fixed suffix.
// Seconds are cut, not rounded: 12:34:56 gives 12:34.
std::string dateText(std::chrono::system_clock::time_point time) {
    return fmt::format("{:%Y-%m-%d %H:%M} UTC", std::chrono::floor<std::chrono::seconds>(time));
}

// LEDs 3 and 17 give "3, 17". An empty list gives an empty string, so callers handle that case
// before they build a sentence from it.
std::string ledList(const std::vector<KeyLED>& leds) {
    std::vector<int> indices;
    indices.reserve(leds.size());
    for (const KeyLED led : leds) {
        indices.push_back(led.index());
    }
    return fmt::format("{}", fmt::join(indices, ", "));
}

// The block as the keyboard holds it: signed, or its bytes without the signature.
std::expected<LightingClient::BlockRead, LightingFailure> readBlock(const LightingClient& client) {
    // A failed link check ends the read here, with the check's own failure, before the block is
    // asked for.
    if (auto link = client.checkedLink(); !link) {
        return std::unexpected(std::move(link.error()));
    }
    return client.readBlockAllowingUnsigned();
}

// The block, refusing one that lost its signature as the client's own writes do.
std::expected<LEDSettingsBlock, LightingFailure> readSignedBlock(const LightingClient& client) {
    auto read = readBlock(client);
    if (!read) {
        return std::unexpected(std::move(read.error()));
    }
    // The raw bytes move into the failure, so whoever receives it still has what the keyboard
    // answered. The variant is not used again on this path.
    if (auto* bytes = std::get_if<std::vector<std::uint8_t>>(&*read)) {
        return std::unexpected(LightingClientError::UnsignedBlock{std::move(*bytes)});
    }
    return std::get<LEDSettingsBlock>(*read);
}

// Splits the bytes into rows of 16, the last one shorter: 20 bytes give rows of 16 and 4. The min
// keeps subspan inside the span, and no bytes give the heading alone.
void sayBytes(Says& says, std::span<const std::uint8_t> bytes) {
    constexpr std::size_t perRow = 16;
    says.line(L10n::tr(T::blockBytes));
    for (std::size_t at = 0; at < bytes.size(); at += perRow) {
        says.line("    " + LightingHex::format(bytes.subspan(at, std::min(perRow, bytes.size() - at))));
    }
}

// Shared by both status commands. It has no failure of its own: what cannot be decoded becomes a
// line of text, so the caller can go on with the rest of its report.
void sayEffect(Says& says, const LEDSettingsBlock& block) {
    says.line(L10n::tr(T::effectLine, effectText(block.effectID())));
    if (block.isPerKeyMode()) {
        // When the stored byte is not a valid level, the raw value is shown after a question mark.
        // An undecodable 200, for example, appears as "? (200)".
        const auto brightness = block.perKeyBrightness();
        says.line(L10n::tr(
            T::perKeyOn,
            brightness ? std::to_string(brightness->level())
                       : fmt::format("? ({})", block.bytes()[LEDSettingsBlock::perKeyBrightnessOffset])));
    } else {
        says.line(L10n::tr(T::perKeyOff));
    }
    const auto effect = block.activeEffect();
    // Folds two failures into one: an effect that cannot be determined and an effect whose
    // settings cannot be read both end up as the error tested below.
    const std::expected<EffectSettings, LightingError> settings =
        effect ? block.settings(*effect) : std::unexpected(effect.error());
    if (settings) {
        says.line(L10n::tr(T::brightnessLine, int{settings->brightness.level()}));
        says.line(L10n::tr(T::speedLine, int{settings->speed.level()}));
        says.line(L10n::tr(T::colorLine, colorText(settings->color)));
    } else if (settings.error().kind() == LightingErrorKind::effectHasNoSettingsSlot ||
               settings.error().kind() == LightingErrorKind::perKeyNotSupported) {
        says.line(L10n::tr(T::noSettings));
    } else {
        says.line("  " + LightsErrorText::message(LightingFailure(settings.error()), L10n::language()));
    }
}

// Why a write's read-back does not confirm it; empty when it does.
std::string readBackProblem(const std::optional<LightingVerification>& verification,
                            std::string_view status) {
    // No verification gives no problem, so callers carry on to their success sentence.
    if (!verification) {
        return {};
    }
    if (const auto* differs = verification->as<LightingVerification::Differs>()) {
        return L10n::tr(T::readBackDiffers, LightingFailureText::blockOffsets(differs->offsets));
    }
    // Unlike a difference, this says the result is unknown, so the sentence carries the cause and
    // the status command the caller chose.
    if (const auto* unreadable = verification->as<LightingVerification::Unreadable>()) {
        return L10n::tr(T::readBackUnreadable,
                        LightsErrorText::message(unreadable->cause.failure(), L10n::language()), status);
    }
    return {};
}

// Writes each usage as page:usage in hex, separated by spaces: page 0x1 with usage 0x6 becomes
// 0001:0006.
std::string usagesText(const HidRawInterfaceInfo& info) {
    std::vector<std::string> usages;
    usages.reserve(info.usages.size());
    for (const HidRawUsage& usage : info.usages) {
        usages.push_back(fmt::format("{:04X}:{:04X}", usage.page, usage.usage));
    }
    return fmt::format("{}", fmt::join(usages, " "));
}

// One usage on the vendor page is enough, and its usage number does not matter. An interface
// without usages is not marked.
bool isLightingChannel(const HidRawInterfaceInfo& info) {
    return std::ranges::any_of(info.usages, [](const HidRawUsage& usage) {
        return usage.page == VendorInterfaceSelector::usagePage;
    });
}

} // namespace

LightingDiagnostics::LightingDiagnostics(HIDChannelEnvironment environment, LightingSnapshotStore snapshots,
                                         LightingTiming timing)
    : environment_(environment)
    , snapshots_(std::move(snapshots))
    , timing_(timing) {}

// Only the two resets receive the confirmed flag; the mode switches write without it.
LightingDiagnostics::Outcome LightingDiagnostics::run(const DiagnosticCommand& command) const {
    using Action = DiagnosticCommand::Action;
    switch (command.action) {
    case Action::help:
        return Outcome{DiagnosticCommand::usage(), {}};
    case Action::list:
        return list();
    case Action::lightingStatus:
        return lightingStatus();
    case Action::lightingReset:
        return lightingReset(command.confirmed);
    case Action::keysStatus:
        return keysStatus();
    case Action::keysReset:
        return keysReset(command.confirmed);
    case Action::keysModeOn:
        return keysMode(true);
    case Action::keysModeOff:
        return keysMode(false);
    }
    // Reached only if the action holds a value outside the enumerators. With no default label
    // above, a compiler can warn when a new action lacks a case.
    return Outcome{DiagnosticCommand::usage(), {}};
}

// Identifies the device by vendor and product alone, leaving the identity's third member empty.
// The store remains a member because several commands load from it again after the client exists.
std::expected<LightingClient, LightingFailure> LightingDiagnostics::openClient() const {
    auto channel = HIDLightingTransport::open(DeviceIdentity{receiver.vendorID, receiver.productID, {}},
                                              ReportIDFraming::included, environment_);
    if (!channel) {
        return std::unexpected(channel.error());
    }
    return LightingClient(std::move(*channel), snapshots_, receiver, timing_);
}

// Works from the least demanding step to the most: enumerate, open, then check the link. The
// interface rows are therefore already in the output when opening or the check fails.
LightingDiagnostics::Outcome LightingDiagnostics::list() const {
    Says says;
    const std::vector<HidRawInterfaceInfo> interfaces =
        environment_.bus->enumerate(receiver.vendorID, receiver.productID);
    if (interfaces.empty()) {
        return says.fails(LightingTransportError::DeviceNotFound{receiver.vendorID, receiver.productID});
    }
    says.line(L10n::tr(T::receiverInterfaces, receiverText()));
    for (const HidRawInterfaceInfo& info : interfaces) {
        // A negative interface number stands for none and selects the sentence without it; 0 is
        // printed as a real number.
        std::string row = info.interfaceNumber >= 0 ? L10n::tr(T::interfaceRow, info.path, info.productName,
                                                               info.interfaceNumber, usagesText(info))
                                                    : L10n::tr(T::interfaceRowWithoutNumber, info.path,
                                                               info.productName, usagesText(info));
        if (isLightingChannel(info)) {
            row += L10n::tr(T::lightingChannelMark);
        }
        says.line(std::move(row));
    }
    const auto client = openClient();
    if (!client) {
        return says.fails(client.error());
    }
    const auto link = client->checkedLink();
    if (!link) {
        return says.fails(link.error());
    }
    // Two levels are tested: the expected says whether the check could be made, the bool inside it
    // whether the channel answered.
    if (!*link) {
        return says.fails(L10n::tr(T::channelSilent));
    }
    says.line(L10n::tr(T::channelAnswers));
    return says.done();
}

// Accepts an unsigned block, so its bytes can still be shown. The missing signature becomes the
// command's problem only at the end, after the snapshot has been reported too.
LightingDiagnostics::Outcome LightingDiagnostics::lightingStatus() const {
    Says says;
    const auto client = openClient();
    if (!client) {
        return says.fails(client.error());
    }
    const auto read = readBlock(*client);
    if (!read) {
        return says.fails(read.error());
    }
    says.line(L10n::tr(T::lightsRead));
    // Points into read and is null for an unsigned block; the rest of the method uses that null as
    // its signature test.
    const auto* block = std::get_if<LEDSettingsBlock>(&*read);
    if (block != nullptr) {
        says.line(L10n::tr(T::signaturePresent));
        sayEffect(says, *block);
        sayBytes(says, block->bytes());
    } else {
        says.line(L10n::tr(T::signatureMissing));
        sayBytes(says, std::get<std::vector<std::uint8_t>>(*read));
    }
    const auto snapshot = snapshots_.load();
    if (!snapshot) {
        return says.fails(snapshot.error());
    }
    // The outer expected covers a failed load, the inner optional a snapshot not saved yet. The
    // latter is an ordinary line here, not a failure.
    if (!*snapshot) {
        says.line(L10n::tr(T::noSnapshotYet, snapshots_.fileURL().string()));
    } else {
        says.line(L10n::tr(T::snapshotSaved, dateText((*snapshot)->savedAt), snapshots_.fileURL().string()));
        if (block != nullptr) {
            // Compares with what a restore would produce, not with the saved block itself. If the
            // two blocks differ at offsets 3 and 9 but restoringLighting changes only 3, only 3 is
            // named.
            const auto differing = block->differingOffsets(block->restoringLighting((*snapshot)->block));
            says.line(differing.empty() ? L10n::tr(T::lightsAsSnapshot)
                                        : L10n::tr(T::lightsDifferFromSnapshot,
                                                   LightingFailureText::blockOffsets(differing)));
        }
    }
    if (block == nullptr) {
        return says.fails(L10n::tr(T::signatureLost));
    }
    return says.done();
}

// Gives the resets a single failure path by turning an empty optional into NoSnapshot. The status
// commands load from the store directly, since for them an absent snapshot is no failure.
std::expected<LightingSnapshot, LightingClientError> LightingDiagnostics::keptSnapshot() const {
    auto snapshot = snapshots_.load();
    if (!snapshot) {
        return std::unexpected(std::move(snapshot.error()));
    }
    if (!*snapshot) {
        return std::unexpected(LightingClientError::NoSnapshot{});
    }
    return **snapshot;
}

// Without confirmation this is a dry run that reads and describes; with it, the saved block is
// written. Having no snapshot ends both before a channel is opened.
LightingDiagnostics::Outcome LightingDiagnostics::lightingReset(bool confirmed) const {
    Says says;
    const auto snapshot = keptSnapshot();
    if (!snapshot) {
        return says.fails(snapshot.error());
    }
    const LightingSnapshot& saved = *snapshot;
    const std::string savedOn = dateText(saved.savedAt);
    const auto client = openClient();
    if (!client) {
        return says.fails(client.error());
    }
    if (!confirmed) {
        const auto current = readSignedBlock(*client);
        if (!current) {
            return says.fails(current.error());
        }
        // Built in memory only. It supplies both the offsets and the effect named in the sentence,
        // so the preview describes the same block that was compared.
        const LEDSettingsBlock restored = current->restoringLighting(saved.block);
        const auto differing = current->differingOffsets(restored);
        says.line(differing.empty()
                      ? L10n::tr(T::lightsAlreadyAsSnapshot, savedOn)
                      : L10n::tr(T::wouldRestoreLights, savedOn, effectText(restored.effectID()),
                                 effectText(current->effectID()),
                                 LightingFailureText::blockOffsets(differing)));
        return says.done();
    }
    // A block without its signature is not replaced here: the sentences that send the user here say
    // to write nothing more then, and to send the status for analysis.
    const auto written = client->restore(saved.block, std::nullopt);
    if (!written) {
        return says.fails(written.error());
    }
    // Leaves before written->sent is dereferenced below.
    if (written->wasUnchanged()) {
        says.line(L10n::tr(T::lightsAlreadyAsSnapshot, savedOn));
        return says.done();
    }
    if (auto problem = readBackProblem(written->verification, statusCommand); !problem.empty()) {
        return says.fails(std::move(problem));
    }
    // Lists the offsets where the block sent differs from the one held before, which is what this
    // write changed.
    says.line(L10n::tr(T::lightsRestored, savedOn,
                       LightingFailureText::blockOffsets(written->before.differingOffsets(*written->sent))));
    return says.done();
}

// Needs a signed block, unlike lightingStatus: an unsigned one ends the command before the colour
// table is read.
LightingDiagnostics::Outcome LightingDiagnostics::keysStatus() const {
    Says says;
    const auto client = openClient();
    if (!client) {
        return says.fails(client.error());
    }
    const auto block = readSignedBlock(*client);
    if (!block) {
        return says.fails(block.error());
    }
    const auto table = client->readTable();
    if (!table) {
        return says.fails(table.error());
    }
    says.line(L10n::tr(T::lightsRead));
    sayEffect(says, *block);
    says.line(L10n::tr(T::keyColorsRead));
    for (const LightKey key : allCases<LightKey>()) {
        const KeyLED led = LightKeyLEDMap::led(key);
        const LEDColor color = table->color(led);
        // Fixed widths keep the columns aligned. LED 7 with red 255, green 128 and blue 0 ends its
        // row with "LED   7  #FF8000".
        says.line(fmt::format("  {:<14} LED {:>3}  #{:02X}{:02X}{:02X}", rawValue(key), led.index(),
                              color.red, color.green, color.blue));
    }
    std::vector<KeyLED> litWithoutKey;
    // LEDs that belong to no key have no row above, so they are named only when their colour is
    // not off.
    for (const KeyLED led : LightKeyLEDMap::ledsWithoutKey()) {
        if (table->color(led) != LEDColor::off()) {
            litWithoutKey.push_back(led);
        }
    }
    if (!litWithoutKey.empty()) {
        says.line(L10n::tr(T::litWithoutKey, ledList(litWithoutKey)));
    }
    const auto snapshot = snapshots_.load();
    if (!snapshot) {
        return says.fails(snapshot.error());
    }
    if (!*snapshot) {
        says.line(L10n::tr(T::noSnapshotYet, snapshots_.fileURL().string()));
        return says.done();
    }
    says.line(L10n::tr(T::snapshotSaved, dateText((*snapshot)->savedAt), snapshots_.fileURL().string()));
    // A snapshot can hold a block without a key table; it then gets its own sentence instead of a
    // comparison.
    if (const auto savedTable = (*snapshot)->keyColors) {
        const auto differing = table->differingLEDs(*savedTable);
        says.line(differing.empty() ? L10n::tr(T::tableAsSnapshot)
                                    : L10n::tr(T::tableDiffersFromSnapshot, ledList(differing)));
    } else {
        says.line(L10n::tr(T::snapshotWithoutTable));
    }
    return says.done();
}

LightingDiagnostics::Outcome LightingDiagnostics::keysReset(bool confirmed) const {
    Says says;
    const auto snapshot = keptSnapshot();
    if (!snapshot) {
        return says.fails(snapshot.error());
    }
    const LightingSnapshot& saved = *snapshot;
    // Refuses a snapshot without a key table before anything is opened. The table itself is used
    // only for the preview, as resetKeyColors takes no argument.
    const auto savedTable = saved.requireKeyColors();
    if (!savedTable) {
        return says.fails(savedTable.error());
    }
    const std::string savedOn = dateText(saved.savedAt);
    const auto client = openClient();
    if (!client) {
        return says.fails(client.error());
    }
    if (!confirmed) {
        const auto current = readSignedBlock(*client);
        if (!current) {
            return says.fails(current.error());
        }
        const auto table = client->readTable();
        if (!table) {
            return says.fails(table.error());
        }
        // Both the lighting block and the key table count: colours that match are not enough to
        // call the keyboard unchanged.
        const auto lights = current->differingOffsets(current->restoringLighting(saved.block));
        const auto leds = table->differingLEDs(*savedTable);
        // The dash stands in for the LED list when only the lighting block differs, where ledList
        // would give an empty string.
        says.line(lights.empty() && leds.empty() ? L10n::tr(T::keysAlreadyAsSnapshot, savedOn)
                                                 : L10n::tr(T::wouldRestoreKeys, savedOn,
                                                            leds.empty() ? std::string("—") : ledList(leds)));
        return says.done();
    }
    const auto reset = client->resetKeyColors();
    if (!reset) {
        return says.fails(reset.error());
    }
    if (reset->wasUnchanged()) {
        says.line(L10n::tr(T::keysAlreadyAsSnapshot, savedOn));
        return says.done();
    }
    // The effect's read-back comes first because its problem has a more specific sentence than the
    // check after it.
    if (auto problem = readBackProblem(reset->effect.verification, statusCommand); !problem.empty()) {
        return says.fails(std::move(problem));
    }
    // Catches a reset whose effect read back without a problem but which is still not confirmed as
    // a whole; it is reported as key colours that differ.
    if (!reset->isConfirmed()) {
        return says.fails(
            LightsBridgeText::text(LightsBridgeText::keyColorsReadBackDiffers, L10n::language()));
    }
    says.line(L10n::tr(T::keysRestored, savedOn));
    return says.done();
}

LightingDiagnostics::Outcome LightingDiagnostics::keysMode(bool on) const {
    Says says;
    const auto client = openClient();
    if (!client) {
        return says.fails(client.error());
    }
    if (on) {
        const auto written = client->enablePerKeyMode(std::nullopt);
        if (!written) {
            return says.fails(written.error());
        }
        // Asking for a mode that is already on counts as success. This return also comes before
        // written->sent is dereferenced for the brightness.
        if (written->wasUnchanged()) {
            says.line(L10n::tr(T::perKeyModeWasOn));
            return says.done();
        }
        if (auto problem = readBackProblem(written->verification, keysStatusCommand); !problem.empty()) {
            return says.fails(std::move(problem));
        }
        // Reports the brightness byte from the block that was sent. It is widened to int so that
        // it is treated as a number.
        says.line(L10n::tr(T::perKeyModeTurnedOn,
                           int{written->sent->bytes()[LEDSettingsBlock::perKeyBrightnessOffset]}));
        return says.done();
    }
    // Turning the mode off from an effect already showing would replace that effect: nothing is
    // written then.
    const auto current = readSignedBlock(*client);
    if (!current) {
        return says.fails(current.error());
    }
    if (!current->isPerKeyMode()) {
        says.line(L10n::tr(T::perKeyModeWasOff, effectText(current->effectID())));
        return says.done();
    }
    // A snapshot that cannot be loaded stops the command before it writes, while one that does not
    // exist only leads to the fallback below.
    const auto snapshot = snapshots_.load();
    if (!snapshot) {
        return says.fails(snapshot.error());
    }
    // Back to the effect the keyboard showed before Kestrune first wrote to it; the fixed colour
    // when that was per-key mode itself, or when there is no snapshot.
    LightEffect returningTo = LightEffect::fixed;
    if (*snapshot) {
        // A saved effect that activeEffect cannot determine also leaves the fixed colour in place.
        if (const auto saved = (*snapshot)->block.activeEffect(); saved && *saved != LightEffect::perKey) {
            returningTo = *saved;
        }
    }
    const auto written = client->disablePerKeyMode(returningTo);
    if (!written) {
        return says.fails(written.error());
    }
    if (auto problem = readBackProblem(written->verification, keysStatusCommand); !problem.empty()) {
        return says.fails(std::move(problem));
    }
    // Names the effect that was requested, converted to its hardware id because effectText works
    // from ids.
    says.line(L10n::tr(T::perKeyModeTurnedOff, effectText(hardwareID(returningTo))));
    return says.done();
}

} // namespace kestrune
