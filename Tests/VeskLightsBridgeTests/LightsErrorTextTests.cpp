/*
 * Checks the sentences shown for lighting failures, in three languages. A failure may carry
 * another one as its cause, and a recovery result with a cause of its own, so a message is put
 * together from nested parts that must all come out in one language. Portuguese is the failure's
 * own wording, while English and Spanish are looked up and filled in. Failures without a
 * translation keep the Portuguese words. The last test covers a separate question: which failures
 * mean that the keyboard or receiver is simply not there.
 */
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskLighting/Protocol/LightEffect.hpp"
#include "VeskLightsBridge/LightsBridgeText.hpp"
#include "VeskLightsBridge/LightsErrorText.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

using C = LightingClientError;
using T = LightingTransportError;
using L = LightingError;

// The two helpers for translated text go through the bridge, the code under test.
std::string english(const LightingFailure& failure) {
    return LightsErrorText::message(failure, AppLanguage::english);
}
std::string spanish(const LightingFailure& failure) {
    return LightsErrorText::message(failure, AppLanguage::spanish);
}
// Asks the lighting client directly instead of the bridge, so comparisons with it check the bridge
// against the source of the Portuguese words.
std::string portuguese(const LightingFailure& failure) {
    return LightingFailureText::text(failure, AppLanguage::portuguese);
}

// The failures whose sentences have English and Spanish forms, nested causes and recoveries included.
std::vector<LightingFailure> translatedFailures() {
    // Thirteen positions, to exercise messages that list many bytes next to those that list two or
    // none.
    const std::vector<int> manyOffsets = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const WriteRecovery::Skipped stuck = WriteRecovery::Skipped::channelStuck;
    // One cause reused inside several failures below. It has a sentence of its own, so a nested
    // part left untranslated would show up in the outer message.
    const LightingCause noReply(C(C::NoReply{LightingCommand::readLEDBlock}));
    // Many failures appear more than once because their fields select different wording: a write
    // with 0 packets accepted reads differently from one with 3, and each recovery result adds its
    // own sentence. A new failure or variant with a translation belongs in this list, since the
    // test below checks only what is listed.
    return {
        C(C::NoReply{LightingCommand::readLEDBlock}),
        C(C::NoReply{LightingCommand::readOnline}),
        C(C::ReadIncomplete{LightingCommand::readKeyColors, {2, 5}}),
        C(C::WriteFailed{3, 0, 5, false}),
        C(C::WriteFailed{3, 3, 5, false}),
        C(C::WriteFailed{9, 2, 5, true}),
        C(C::TransportFailedDuringWrite{1, 1, T::Closed{}}),
        C(C::TransportFailedDuringWrite{1, 0, T::SendFailed{-536870186}}),
        C(C::WriteInterrupted{4, C::WriteFailed{4, 4, 5, true}, WriteRecovery::NotAttempted{stuck}}),
        C(C::WriteInterrupted{4, C::WriteFailed{4, 4, 5, false},
                              WriteRecovery::RestoredButDiffers{{10, 57}}}),
        C(C::WriteInterrupted{2, C::TransportFailedDuringWrite{2, 2, T::Closed{}},
                              WriteRecovery::RestoredButUnreadable{noReply}}),
        C(C::WriteInterrupted{2, C::WriteFailed{2, 2, 5, true}, WriteRecovery::Failed{noReply}}),
        C(C::WriteInterrupted{2, C::TransportFailedDuringWrite{2, 2, T::SendFailed{5}},
                              WriteRecovery::Restored{}}),
        C(C::SnapshotUnreadable{"JSON inválido"}),
        C(C::SnapshotNotSaved{"disco cheio"}),
        C(C::UnsignedBlock{{}}),
        C(C::WholeBlockReplacementRefused{"assinatura ausente"}),
        C(C::UnexpectedKeyColorReply{26}),
        C(C::KeyColorsNotWritten{C::WriteFailed{1, 0, 5, true}, false}),
        C(C::KeyColorWriteInterrupted{5, C::WriteFailed{5, 5, 5, true}, WriteRecovery::NotAttempted{stuck}}),
        C(C::KeyColorWriteInterrupted{5, C::WriteFailed{5, 5, 5, true},
                                      WriteRecovery::RestoredButDiffers{manyOffsets}}),
        C(C::KeyColorWriteInterrupted{5, C::WriteFailed{5, 5, 5, false},
                                      WriteRecovery::RestoredButUnreadable{noReply}}),
        C(C::KeyColorWriteInterrupted{5, C::WriteFailed{5, 5, 5, false}, WriteRecovery::Failed{noReply}}),
        C(C::KeyColorWriteInterrupted{5, C::WriteFailed{5, 5, 5, false}, WriteRecovery::Restored{}}),
        C(C::KeyColorsNotStored{{}, true}),
        C(C::KeyColorsNotStored{manyOffsets, false}),
        C(C::OutdatedKeyColorSnapshot{126}),
        C(C::KeyColorsPartlyDone{KeyColorStep::tableWritten, noReply, false, false}),
        C(C::KeyColorsPartlyDone{KeyColorStep::effectRestored, noReply, false, true}),
        C(C::KeyboardAway{}),
        C(C::NoSnapshot{}),
        C(C::NoKeyColorSnapshot{}),
        T(T::DeviceNotFound{0x3554, 0xFA09}),
        T(T::VendorInterfaceMissing{0x3554, 0xA}),
        T(T::OpenFailed{-1}),
        T(T::SendFailed{5}),
        T(T::InvalidReport{"relatório curto"}),
        T(T::SendTimedOut{}),
        T(T::Closed{}),
        T(T::UnusableAfterTimeout{}),
        L(L::UnknownEffect{30}),
        L(L::EffectHasNoSettingsSlot{21}),
        L(L::EffectHasNoSpeed{LightEffect::fixed}),
        L(L::EffectHasNoColor{LightEffect::rainbow}),
        L(L::KeyboardReportedError{}),
        L(L::MissingSignature{}),
        L(L::PerKeyNotSupported{}),
        LightingSessionError{},
        LightingControllerError(LightingControllerError::WriteLimited{std::chrono::seconds(61)}),
        LightingControllerError(LightingControllerError::NothingToWrite{}),
        LightingControllerError(LightingControllerError::SupersededByNewerKeyRequest{}),
        LightingControllerError(LightingControllerError::KeyColorsDiscardedAtQuit{}),
    };
}

TEST(LightsErrorTextTest, EnglishAndSpanishSentencesAreWhollyTranslatedAndFilled) {
    for (const LightingFailure& failure : translatedFailures()) {
        for (const AppLanguage language : {AppLanguage::english, AppLanguage::spanish}) {
            const std::string sentence = LightsErrorText::message(failure, language);
            // A marker still in the text means that a sentence got fewer arguments than it has
            // places.
            EXPECT_EQ(sentence.find("%@"), std::string::npos) << sentence;
            // Equality would mean that the message fell back to the Portuguese wording as a whole;
            // the word search below catches a fallback in just one part.
            EXPECT_NE(sentence, portuguese(failure));
            // The client's Portuguese words of what to do next and of the causes never leak through.
            for (const std::string_view portuguese :
                 {"Aperte", "tentativas", "pacote", "canal com o teclado"}) {
                // Inside this loop `portuguese` is the word searched for and hides the function of
                // the same name used above.
                EXPECT_EQ(sentence.find(portuguese), std::string::npos) << sentence;
            }
        }
    }
}

TEST(LightsErrorTextTest, PortugueseIsTheFailuresOwnDescription) {
    const LightingFailure failure = C(C::NoReply{LightingCommand::readLEDBlock});
    // Portuguese passes through the bridge unchanged, so rewording it in the client needs no
    // change there. The missing permission, tested further down, is an exception.
    EXPECT_EQ(LightsErrorText::message(failure, AppLanguage::portuguese), portuguese(failure));
    EXPECT_EQ(english(failure), "The keyboard did not answer request 0x44. Press a key to wake it (it falls "
                                "asleep on its own) and try again.");
    // The request number is written in hexadecimal without padding: 0x7, not 0x07.
    EXPECT_TRUE(english(C(C::NoReply{LightingCommand::readOnline}))
                    .starts_with("The keyboard did not answer request 0x7."));
}

TEST(LightsErrorTextTest, ASpentBudgetNamesTheWait) {
    // The wait is rounded up to whole minutes: 61 s becomes 2 min, so the user is not told a time
    // that is too short.
    EXPECT_EQ(
        english(LightingControllerError(LightingControllerError::WriteLimited{std::chrono::seconds(61)})),
        "Too many writes in a row: to spare the keyboard's memory, the change is kept and will be written "
        "in about 2 min.");
}

TEST(LightsErrorTextTest, AFailedWriteSaysWhetherPartOfTheBlockWasAccepted) {
    EXPECT_EQ(
        english(C(C::WriteFailed{3, 0, 5, false})),
        "Failed to write packet 4 of 10: the keyboard did not confirm the packet in 5 attempts (asleep or "
        "out of range?). Nothing was written.");
    EXPECT_EQ(
        english(C(C::WriteFailed{3, 3, 5, false})),
        "Failed to write packet 4 of 10: the keyboard did not confirm the packet in 5 attempts (asleep or "
        "out of range?). 3 of 10 packets had already been accepted; the block may have been left "
        "half-written. Press a key and run `vesk-diag lighting status`. If it shows the wrong lights, "
        "`vesk-diag lighting reset --yes` puts only the light fields back as the saved snapshot has them. "
        "If it says the block lost its signature, do not write anything else: send the output for "
        "analysis.");
}

TEST(LightsErrorTextTest, TheStuckChannelReasonIsTranslatedInsideARecovery) {
    // The leading space is part of the expected text, because this advice follows directly after
    // the recovery sentence.
    const std::string whatNext = " Press a key and run `vesk-diag lighting status`.";
    // Keeps the failed write the same and varies only the recovery, so a difference between the
    // two messages comes from the recovery part. Both checks search for a fragment, which leaves
    // the opening words to other tests.
    const auto interrupted = [](WriteRecovery recovery) {
        return english(C(C::WriteInterrupted{4, C::WriteFailed{4, 4, 5, true}, std::move(recovery)}));
    };
    EXPECT_NE(
        interrupted(WriteRecovery::NotAttempted{WriteRecovery::Skipped::channelStuck})
            .find("I did not try to write the previous block back: the channel to the keyboard got stuck or "
                  "was closed, and nothing more is sent through it." +
                  whatNext),
        std::string::npos);
    EXPECT_NE(
        interrupted(WriteRecovery::RestoredButDiffers{{10, 57}})
            .find(
                "I wrote the previous block back, but reading it back differs from it in bytes 0x0A, 0x39." +
                whatNext),
        std::string::npos);
}

// A failure inside another is worded in the language of the sentence around it.
TEST(LightsErrorTextTest, ACauseReadsInTheLanguageOfItsSentence) {
    // The expected texts below insert this failure's own message where the cause belongs, so they
    // keep matching if that message is reworded and fail if the cause comes out in another
    // language.
    const LightingFailure away = C(C::KeyboardAway{});
    const LightingFailure undoFailed =
        C(C::WriteInterrupted{2, C::WriteFailed{2, 2, 5, true}, WriteRecovery::Failed{LightingCause(away)}});
    EXPECT_NE(
        english(undoFailed).find("I could not write the previous block back either (" + english(away) + ")."),
        std::string::npos);
    // Repeated in Spanish, because a cause fixed to English would pass the check above.
    EXPECT_NE(spanish(undoFailed)
                  .find("Tampoco pude volver a escribir el bloque anterior (" + spanish(away) + ")."),
              std::string::npos);
    // The step says how far the work got: the table was written, but turning on per-key mode
    // failed. The cause stands in the middle of the text here, with advice after it.
    const LightingFailure modeUnconfirmed =
        C(C::KeyColorsPartlyDone{KeyColorStep::tableWritten, LightingCause(away), false, false});
    EXPECT_EQ(
        english(modeUnconfirmed),
        "The colours were written to the keyboard's table, but per-key mode was NOT turned on: " +
            english(away) +
            " Press a key and run `vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` "
            "puts "
            "back the table saved in the snapshot; if it shows something odd, do not write anything else and "
            "send the output for analysis.");
    // Two levels deep: the colours were not written because sending failed, and the send error has
    // a sentence of its own. Index 0 is reported as packet 1.
    const LightingFailure sendFailed =
        C(C::KeyColorsNotWritten{C::TransportFailedDuringWrite{0, 0, T::SendFailed{5}}, false});
    EXPECT_NE(spanish(sendFailed).find("falló el envío del paquete 1 (" + spanish(T(T::SendFailed{5})) + ")"),
              std::string::npos);
}

TEST(LightsErrorTextTest, AMissingPermissionGetsTheBridgeSentenceInEveryLanguage) {
    // Here the bridge replaces the client's words, and Portuguese is included in the loop because
    // this failure does not keep its own description even there.
    const LightingFailure denied = T(T::PermissionDenied{});
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        EXPECT_EQ(LightsErrorText::message(denied, language),
                  LightsBridgeText::text(LightsBridgeText::permissionNeeded, language));
    }
    // The replacement also applies when the permission error is the cause inside another failure,
    // not just when it stands alone.
    EXPECT_EQ(english(C(C::TransportFailedDuringWrite{0, 0, T::PermissionDenied{}})),
              "Failed to send packet 1 of 10 (0 confirmed before): " +
                  LightsBridgeText::text(LightsBridgeText::permissionNeeded, AppLanguage::english));
}

TEST(LightsErrorTextTest, FailuresWithoutAKeyKeepTheirPortugueseWords) {
    // These have no entry in the translation table. Their message must still be usable, so both
    // languages fall back to the full Portuguese text instead of an empty one.
    const std::vector<LightingFailure> unkeyed = {L(L::SpeedOutOfRange{9}), L(L::BatteryReplyTooShort{}),
                                                  L(L::WrongBlockLength{3}), LightingChannelGateError{},
                                                  LightingCancelled{}};
    for (const LightingFailure& failure : unkeyed) {
        EXPECT_EQ(english(failure), portuguese(failure));
        EXPECT_EQ(spanish(failure), portuguese(failure));
    }
}

TEST(LightsErrorMappingTest, OnlyAMissingKeyboardOrReceiverIsAbsence) {
    struct Case {
        LightingFailure failure;
        bool absence;
    };
    // Silence counts as absence, whichever request went unanswered, and so does a receiver that is
    // not found, whatever its ids. A write that stopped half-way, a timed-out send or a missing
    // interface does not: something was there, and the user should see the failure.
    const std::vector<Case> cases = {
        {C(C::NoReply{LightingCommand::readOnline}), true},
        {C(C::NoReply{LightingCommand::readLEDBlock}), true},
        {C(C::KeyboardAway{}), true},
        {T(T::DeviceNotFound{1, 2}), true},
        {LightingSessionError{}, true},
        {T(T::SendTimedOut{}), false},
        {T(T::VendorInterfaceMissing{1, 2}), false},
        {C(C::WriteFailed{0, 0, 5, false}), false},
        {C(C::NoSnapshot{}), false},
        {L(L::PerKeyNotSupported{}), false},
        {LightingChannelGateError{}, false},
        {LightingControllerError(LightingControllerError::NothingToWrite{}), false},
    };
    for (const auto& [failure, absence] : cases) {
        // The Portuguese text serves as a label, so a failing row names the failure it is about.
        EXPECT_EQ(LightsErrorMapping::isAbsence(failure), absence) << portuguese(failure);
    }
}

} // namespace
} // namespace kestrune
