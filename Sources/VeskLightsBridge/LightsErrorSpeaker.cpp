/*
 * Words a lighting failure in the speaker's language by filling table sentences with the failure's
 * fields. describe finds which error family the failure holds and hands it on: client errors to
 * ClientWording, transport errors to text, the remaining families to a free helper or a single
 * key. Client sentences can nest others, so ClientWording calls back into the speaker for causes
 * and recoveries. Causes that arrive as finished Portuguese text are taken apart by Shape and
 * worded again. The speaker holds only its language, so its methods can be called in any order.
 */
#include "VeskLightsBridge/LightsErrorSpeaker.hpp"

#include "VeskLighting/LightingFailure.hpp"
#include "VeskLightsBridge/LightsBridgeText.hpp"
#include "VeskLightsBridge/LightsErrorKey.hpp"

#include <array>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace kestrune {

namespace {

using K = LightsErrorKey;

// The fixed sizes the sentences name, whatever a failure carries.
constexpr std::string_view blockPackets = "10";
constexpr std::string_view tablePackets = "27";
constexpr std::string_view tableBytes = "378";
// Goes into readIncomplete alone; a failed write names the attempts its own error carries. As
// literal text, it does not follow a change in the client.
constexpr std::string_view readAttempts = "4";

std::string commandText(LightingCommand command) {
    return fmt::format("0x{:X}", commandByte(command));
}

// Pads each half to four hex digits, so 0x1A2 and 3 give "01A2:0003".
std::string identifiers(int vendorID, int productID) {
    return fmt::format("{:04X}:{:04X}", vendorID, productID);
}

// The cast prints the code's bit pattern instead of a minus sign: -1 becomes 0xFFFFFFFF, not -0x1.
std::string codeText(std::int32_t code) {
    return fmt::format("0x{:X}", static_cast<std::uint32_t>(code));
}

// A cheap reader of the client's fixed sentence shapes: literal pieces and decimal numbers.
class Shape {
public:
    // Keeps a view and not a copy, so the text must outlive both the Shape and the pieces it hands
    // out.
    explicit Shape(std::string_view text)
        : rest_(text) {}

    // A mismatch consumes nothing, but pieces matched earlier stay consumed. That is why
    // translatedCause starts a fresh Shape for each sentence it tries.
    bool literal(std::string_view piece) {
        if (!rest_.starts_with(piece)) {
            return false;
        }
        rest_.remove_prefix(piece.size());
        return true;
    }
    // Takes the longest run of ASCII digits and returns it as text, so a long number cannot
    // overflow and leading zeros survive. Without a digit the result is empty and nothing is
    // consumed.
    std::optional<std::string_view> digits() {
        std::size_t count = 0;
        while (count < rest_.size() && rest_[count] >= '0' && rest_[count] <= '9') {
            ++count;
        }
        if (count == 0) {
            return std::nullopt;
        }
        const std::string_view number = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return number;
    }
    // Everything up to a final `suffix`, which ends the text.
    std::optional<std::string_view> untilFinal(std::string_view suffix) {
        if (!rest_.ends_with(suffix)) {
            return std::nullopt;
        }
        // Only the last suffix is cut off, so brackets inside the piece survive: "abc (7))" with
        // the suffix ")" gives "abc (7)".
        const std::string_view inner = rest_.substr(0, rest_.size() - suffix.size());
        rest_ = {};
        return inner;
    }
    bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

} // namespace

std::string LightsErrorSpeaker::text(const LightingTransportError& error) const {
    using T = LightingTransportError;
    const auto say = [&](K key, std::initializer_list<FormatArgument> arguments = {}) {
        return LightsErrorKeys::text(key, language_, arguments);
    };
    // The kinds that carry fields are tested one by one, because their sentences need the typed
    // values; the switch below then needs only the kind.
    if (const auto* e = error.as<T::DeviceNotFound>()) {
        return say(K::deviceNotFound, {identifiers(e->vendorID, e->productID)});
    }
    if (const auto* e = error.as<T::VendorInterfaceMissing>()) {
        return say(K::vendorInterfaceMissing, {identifiers(e->vendorID, e->productID)});
    }
    if (const auto* e = error.as<T::OpenFailed>()) {
        return say(K::openFailed, {codeText(e->code)});
    }
    if (const auto* e = error.as<T::SendFailed>()) {
        return say(K::sendFailed, {codeText(e->code)});
    }
    if (const auto* e = error.as<T::InvalidReport>()) {
        return say(K::invalidReport, {e->reason});
    }
    switch (error.kind()) {
    case LightingTransportErrorKind::permissionDenied:
        // LightsErrorKey has no key for this case, so the sentence comes from the bridge's own
        // texts.
        return LightsBridgeText::text(LightsBridgeText::permissionNeeded, language_);
    case LightingTransportErrorKind::sendTimedOut:
        return say(K::sendTimedOut);
    case LightingTransportErrorKind::closed:
        return say(K::channelClosed);
    // Takes unusableAfterTimeout and any kind not named above, so a new kind gets its own sentence
    // only with its own case.
    default:
        return say(K::unusableAfterTimeout);
    }
}

namespace {

// The keys of one recovery report: after a lighting-block write or after a colour-table write.
struct RecoveryKeys {
    K notAttempted;
    K restoredButDiffers;
    K restoredButUnreadable;
    K failed;
    K restored;
    K whatToDoNext;
    // Formats the list of differing offsets; the block and the colour table write theirs through
    // different functions.
    std::string (*offsets)(const std::vector<int>&);
};

// Offsets get at least two hex digits: 10 and 300 become "0x0A, 0x12C". An empty list gives an
// empty string.
std::string blockOffsets(const std::vector<int>& offsets) {
    std::vector<std::string> hex;
    for (const int offset : offsets) {
        hex.push_back(fmt::format("0x{:02X}", offset));
    }
    return fmt::format("{}", fmt::join(hex, ", "));
}

// Filled by position, and all the keys share one type: swapping two would still compile but report
// the wrong outcome. Keep the order of the fields in RecoveryKeys.
constexpr RecoveryKeys blockRecovery{K::notAttempted,   K::restoredButDiffers, K::restoredButUnreadable,
                                     K::recoveryFailed, K::restored,           K::whatToDoNext,
                                     blockOffsets};
constexpr RecoveryKeys tableRecovery{
    K::keysNotAttempted, K::keysRestoredButDiffers, K::keysRestoredButUnreadable, K::keysRecoveryFailed,
    K::keysRestored,     K::whatToDoNextKeys,       WriteRecovery::offsetList};

// Words either kind of recovery; the caller picks the key set. The advice on what to do next is
// itself a table sentence, passed in as the last argument of the outcomes that take it.
std::string recoverySentence(const WriteRecovery& recovery, const RecoveryKeys& keys, AppLanguage language) {
    const auto say = [&](K key, std::initializer_list<FormatArgument> arguments = {}) {
        return LightsErrorKeys::text(key, language, arguments);
    };
    if (const auto* e = recovery.as<WriteRecovery::NotAttempted>()) {
        // The stuck-channel reason is a fixed sentence of the client, recognised by equality and
        // replaced by its translation. Any other reason is inserted as it came.
        const std::string reason =
            e->reason == LightingClientError::channelStuckReason() ? say(K::channelStuck) : e->reason;
        return say(keys.notAttempted, {reason, say(keys.whatToDoNext)});
    }
    if (const auto* e = recovery.as<WriteRecovery::RestoredButDiffers>()) {
        return say(keys.restoredButDiffers, {keys.offsets(e->offsets), say(keys.whatToDoNext)});
    }
    if (const auto* e = recovery.as<WriteRecovery::RestoredButUnreadable>()) {
        return say(keys.restoredButUnreadable, {e->reason});
    }
    if (const auto* e = recovery.as<WriteRecovery::Failed>()) {
        return say(keys.failed, {e->reason, say(keys.whatToDoNext)});
    }
    // Reached when none of the types above matched, so a new recovery outcome must be tested
    // before this line or it would read as a full restore.
    return say(keys.restored);
}

} // namespace

std::string LightsErrorSpeaker::sentence(const WriteRecovery& recovery) const {
    return recoverySentence(recovery, blockRecovery, language_);
}

std::string LightsErrorSpeaker::tableSentence(const WriteRecovery& recovery) const {
    return recoverySentence(recovery, tableRecovery, language_);
}

// Tries three known sentences, whose openings differ, so at most one can match and their order
// does not matter. The literals must equal the client's wording byte for byte, accents included;
// if they drift apart, the cause stays in Portuguese inside the translated sentence.
std::string LightsErrorSpeaker::translatedCause(std::string_view cause) const {
    {
        Shape shape(cause);
        if (shape.literal("o teclado recusou o pacote ")) {
            // For "o teclado recusou o pacote 3 (erro de soma) em todas as tentativas" the
            // argument is "3". The atEnd check rejects a longer text, whose extra words would
            // otherwise be lost.
            if (const auto packet = shape.digits();
                packet && shape.literal(" (erro de soma) em todas as tentativas") && shape.atEnd()) {
                return LightsErrorKeys::text(K::stoppedRejected, language_, {*packet});
            }
        }
    }
    {
        Shape shape(cause);
        if (shape.literal("o teclado não confirmou o pacote ")) {
            // "o teclado não confirmou o pacote 5 em 4 tentativas (dormindo ou fora de alcance?)"
            // yields "5" and "4", in the order the sentence's placeholders expect.
            const auto packet = shape.digits();
            if (packet && shape.literal(" em ")) {
                if (const auto attempts = shape.digits();
                    attempts && shape.literal(" tentativas (dormindo ou fora de alcance?)") &&
                    shape.atEnd()) {
                    return LightsErrorKeys::text(K::stoppedNotConfirmed, language_, {*packet, *attempts});
                }
            }
        }
    }
    {
        Shape shape(cause);
        if (shape.literal("o envio do pacote ")) {
            const auto packet = shape.digits();
            if (packet && shape.literal(" falhou (")) {
                // The bracketed part is a transport error's own sentence and may contain brackets,
                // so it runs to the final one and is then translated separately.
                if (const auto inner = shape.untilFinal(")")) {
                    return LightsErrorKeys::text(K::stoppedSendFailed, language_,
                                                 {*packet, translatedTransportCause(*inner)});
                }
            }
        }
    }
    return std::string(cause);
}

std::string LightsErrorSpeaker::translatedTransportCause(std::string_view cause) const {
    // These three errors carry no fields, so one default instance of each has the full sentence to
    // compare with. Built once, on the first call.
    static const std::array<LightingTransportError, 3> stuck = {
        LightingTransportError::SendTimedOut{}, LightingTransportError::Closed{},
        LightingTransportError::UnusableAfterTimeout{}};
    for (const auto& error : stuck) {
        if (cause == error.message()) {
            return text(error);
        }
    }
    // Other transport sentences, such as those with a code filled in, match none of the three and
    // come back unchanged.
    return std::string(cause);
}

namespace {

// One overload per client error, chosen by visit in describe. It only refers to the speaker, so it
// must not outlive it; describe uses it as a temporary.
struct ClientWording {
    const LightsErrorSpeaker& speaker;
    AppLanguage language;
    using E = LightingClientError;

    std::string say(K key, std::initializer_list<FormatArgument> arguments = {}) const {
        return LightsErrorKeys::text(key, language, arguments);
    }

    std::string operator()(const E::NoReply& e) const { return say(K::noReply, {commandText(e.command)}); }
    std::string operator()(const E::ReadIncomplete& e) const {
        return say(K::readIncomplete,
                   {commandText(e.command), fmt::format("{}", fmt::join(e.missing, ", ")), readAttempts});
    }
    std::string operator()(const E::WriteFailed& e) const {
        // Two nested choices fill one sentence: why the packet failed, and what is already on the
        // keyboard. With packetIndex 3 and packetsConfirmed 3 it names packet 4 of 10 and adds the
        // partlyWritten sentence with 3 of 10.
        const std::string cause =
            e.rejectedByKeyboard ? say(K::causeRejected) : say(K::causeNotConfirmed, {e.attempts});
        const std::string rest =
            e.packetsConfirmed > 0
                ? say(K::partlyWritten, {e.packetsConfirmed, blockPackets, say(K::whatToDoNext)})
                : say(K::nothingWritten);
        return say(K::writeFailed, {e.packetIndex + 1, blockPackets, cause, rest});
    }
    std::string operator()(const E::TransportFailedDuringWrite& e) const {
        // Here the cause is still a typed transport error, so text words it directly. The
        // interrupted writes below carry a string and need translatedCause.
        return say(K::transportFailedDuringWrite,
                   {e.packetIndex + 1, blockPackets, e.packetsConfirmed, speaker.text(e.cause)});
    }
    std::string operator()(const E::WriteInterrupted& e) const {
        return say(K::writeInterrupted, {speaker.translatedCause(e.cause), e.packetsConfirmed, blockPackets,
                                         speaker.sentence(e.recovery)});
    }
    std::string operator()(const E::SnapshotUnreadable& e) const {
        return say(K::snapshotUnreadable, {e.reason});
    }
    std::string operator()(const E::SnapshotNotSaved& e) const {
        return say(K::snapshotNotSaved, {e.reason});
    }
    std::string operator()(const E::UnsignedBlock&) const { return say(K::unsignedBlock); }
    std::string operator()(const E::WholeBlockReplacementRefused& e) const {
        return say(K::wholeBlockRefused, {e.reason});
    }
    std::string operator()(const E::UnexpectedKeyColorReply& e) const {
        return say(K::keyColorReplyUnexpected, {e.packets, tablePackets});
    }
    std::string operator()(const E::KeyColorsNotWritten& e) const {
        return say(K::keyColorsNotWritten, {speaker.translatedCause(e.cause)});
    }
    std::string operator()(const E::KeyColorWriteInterrupted& e) const {
        // Uses tableSentence, not sentence, so that the recovery speaks of the key colours and
        // counts against the table's 27 packets.
        return say(K::keyColorWriteInterrupted, {speaker.translatedCause(e.cause), e.packetsConfirmed,
                                                 tablePackets, speaker.tableSentence(e.recovery)});
    }
    std::string operator()(const E::KeyColorsNotStored& e) const {
        if (e.unchanged) {
            return say(K::keyColorsNotStoredUnchanged, {tablePackets});
        }
        return say(K::keyColorsNotStoredDiffers,
                   {tablePackets, e.differingBytes.size(), WriteRecovery::offsetList(e.differingBytes)});
    }
    std::string operator()(const E::OutdatedKeyColorSnapshot& e) const {
        return say(K::outdatedKeyColorSnapshot, {e.bytes, tableBytes});
    }
    std::string operator()(const E::KeyColorsPartlyDone& e) const {
        // Any step other than tableWritten takes the effect sentence.
        const K key =
            e.step == KeyColorStep::tableWritten ? K::keyColorsPartlyDoneTable : K::keyColorsPartlyDoneEffect;
        return say(key, {e.reason, say(K::whatToDoNextKeys)});
    }
    std::string operator()(const E::KeyboardAway&) const { return say(K::keyboardAway); }
    std::string operator()(const E::NoSnapshot&) const { return say(K::noSnapshot); }
    std::string operator()(const E::NoKeyColorSnapshot&) const { return say(K::noKeyColorSnapshot); }
};

// Gives no text for codec errors without a key, and describe passes that empty result on to its
// caller.
std::optional<std::string> codecText(const LightingError& error, AppLanguage language) {
    using L = LightingError;
    const auto say = [&](K key, std::initializer_list<FormatArgument> arguments = {}) {
        return LightsErrorKeys::text(key, language, arguments);
    };
    if (const auto* e = error.as<L::UnknownEffect>()) {
        return say(K::unknownEffect, {e->id});
    }
    if (const auto* e = error.as<L::EffectHasNoSettingsSlot>()) {
        return say(K::effectHasNoSettingsSlot, {e->id});
    }
    switch (error.kind()) {
    case LightingErrorKind::effectHasNoSpeed:
        return say(K::effectHasNoSpeed);
    case LightingErrorKind::effectHasNoColor:
        return say(K::effectHasNoColor);
    case LightingErrorKind::keyboardReportedError:
        return say(K::keyboardReportedError);
    case LightingErrorKind::missingSignature:
        return say(K::missingSignature);
    case LightingErrorKind::perKeyNotSupported:
        return say(K::perKeyNotSupported);
    default:
        // Malformed reports, lengths, out-of-range values and battery replies keep their own words.
        return std::nullopt;
    }
}

std::string controllerText(const LightingControllerError& error, AppLanguage language) {
    if (const auto* limited = error.as<LightingControllerError::WriteLimited>()) {
        return LightsErrorKeys::text(K::writeLimited, language,
                                     {LightingControllerError::waitText(limited->retryAfter)});
    }
    switch (error.kind()) {
    case LightingControllerErrorKind::nothingToWrite:
        return LightsErrorKeys::text(K::nothingToWrite, language);
    case LightingControllerErrorKind::supersededByNewerKeyRequest:
        return LightsErrorKeys::text(K::keyRequestSuperseded, language);
    // Every controller error not named above is worded as key colours discarded at quit.
    default:
        return LightsErrorKeys::text(K::keyColorsDiscardedAtQuit, language);
    }
}

} // namespace

std::optional<std::string> LightsErrorSpeaker::describe(const LightingFailure& failure) const {
    if (const auto* client = failure.as<LightingClientError>()) {
        return client->visit(ClientWording{*this, language_});
    }
    if (const auto* transport = failure.as<LightingTransportError>()) {
        return text(*transport);
    }
    if (const auto* codec = failure.as<LightingError>()) {
        return codecText(*codec, language_);
    }
    if (const auto* controller = failure.as<LightingControllerError>()) {
        return controllerText(*controller, language_);
    }
    // Session errors share one sentence, whatever their kind.
    if (failure.is<LightingSessionError>()) {
        return LightsErrorKeys::text(K::notTheReceiver, language_);
    }
    return std::nullopt;
}

} // namespace kestrune
