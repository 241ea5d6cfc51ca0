#pragma once

// The pieces from which a lighting failure's sentence is rebuilt in English and Spanish. Each key's
// text is a Portuguese format sentence ("%@" for every argument, each a text) that matches, filled in,
// what the failure itself says in Portuguese; its English and Spanish forms keep the placeholders in
// the same order. This table is read directly by the failure wording, which picks the language
// itself; it is not registered with L10n.

#include "Platform/Text/TextFormat.hpp"
#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/Translation.hpp"

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

KESTRUNE_ENUM(LightsErrorKey, keyboardAway, noReply, readIncomplete, writeFailed, causeRejected,
              causeNotConfirmed, nothingWritten, partlyWritten, transportFailedDuringWrite, writeInterrupted,
              snapshotUnreadable, snapshotNotSaved, unsignedBlock, wholeBlockRefused, noSnapshot,
              keyColorReplyUnexpected, keyColorsNotWritten, keyColorWriteInterrupted,
              keyColorsNotStoredUnchanged, keyColorsNotStoredDiffers, keyColorsPartlyDoneTable,
              keyColorsPartlyDoneEffect, noKeyColorSnapshot, outdatedKeyColorSnapshot, whatToDoNextKeys,
              keysNotAttempted, keysRestored, keysRestoredButDiffers, keysRestoredButUnreadable,
              keysRecoveryFailed, whatToDoNext, channelStuck, notAttempted, restored, restoredButDiffers,
              restoredButUnreadable, recoveryFailed, stoppedRejected, stoppedNotConfirmed, stoppedSendFailed,
              deviceNotFound, vendorInterfaceMissing, openFailed, sendFailed, sendTimedOut, invalidReport,
              channelClosed, unusableAfterTimeout, notTheReceiver, nothingToWrite, keyRequestSuperseded,
              keyColorsDiscardedAtQuit, writeLimited, missingSignature, unknownEffect,
              effectHasNoSettingsSlot, effectHasNoSpeed, effectHasNoColor, perKeyNotSupported,
              keyboardReportedError);

struct LightsErrorKeys {
    // The key's Portuguese format sentence.
    static std::string_view sentence(LightsErrorKey key);
    // The key whose sentence is exactly `text`.
    static std::optional<LightsErrorKey> fromSentence(std::string_view text);

    // Portuguese sentence to its English and Spanish forms, built once.
    static const std::map<std::string_view, Translation, std::less<>>& table();

    // The key's sentence in `language` (Spanish, Portuguese, English for any other), filled with the
    // arguments; a sentence missing from the table is used in Portuguese.
    static std::string text(LightsErrorKey key, AppLanguage language,
                            std::initializer_list<FormatArgument> arguments = {});
};

} // namespace kestrune
