#include "VeskLighting/LightEffect.hpp"
#include "VeskLighting/LightingFailure.hpp"
#include "VeskLightsBridge/LightsBridgeText.hpp"
#include "VeskLightsBridge/LightsErrorSpeaker.hpp"
#include "VeskLightsBridge/LightsErrorText.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

using C = LightingClientError;
using T = LightingTransportError;
using L = LightingError;

std::string english(const LightingFailure& failure) {
    return LightsErrorText::message(failure, AppLanguage::english);
}
std::string spanish(const LightingFailure& failure) {
    return LightsErrorText::message(failure, AppLanguage::spanish);
}

// The failures whose sentences are rebuilt from message keys, nested causes and recoveries included.
std::vector<LightingFailure> keyedFailures() {
    const std::vector<int> manyOffsets = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const std::string stuck = C::channelStuckReason();
    return {
        C(C::NoReply{LightingCommand::readLEDBlock}),
        C(C::NoReply{LightingCommand::readOnline}),
        C(C::ReadIncomplete{LightingCommand::readKeyColors, {2, 5}}),
        C(C::WriteFailed{3, 0, 5, false}),
        C(C::WriteFailed{3, 3, 5, false}),
        C(C::WriteFailed{9, 2, 5, true}),
        C(C::TransportFailedDuringWrite{1, 1, T::Closed{}}),
        C(C::TransportFailedDuringWrite{1, 0, T::SendFailed{-536870186}}),
        C(C::WriteInterrupted{4, "o teclado recusou o pacote 5 (erro de soma) em todas as tentativas",
                              WriteRecovery::NotAttempted{stuck}}),
        C(C::WriteInterrupted{
            4, "o teclado não confirmou o pacote 5 em 5 tentativas (dormindo ou fora de alcance?)",
            WriteRecovery::RestoredButDiffers{{10, 57}}}),
        C(C::WriteInterrupted{2, "o envio do pacote 3 falhou (O canal com o teclado já foi fechado.)",
                              WriteRecovery::RestoredButUnreadable{"sem resposta"}}),
        C(C::WriteInterrupted{2, "um motivo qualquer", WriteRecovery::Failed{"sem resposta"}}),
        C(C::WriteInterrupted{2, "um motivo qualquer", WriteRecovery::Restored{}}),
        C(C::SnapshotUnreadable{"JSON inválido"}),
        C(C::SnapshotNotSaved{"disco cheio"}),
        C(C::UnsignedBlock{{}}),
        C(C::WholeBlockReplacementRefused{"assinatura ausente"}),
        C(C::UnexpectedKeyColorReply{26}),
        C(C::KeyColorsNotWritten{"o teclado recusou o pacote 2 (erro de soma) em todas as tentativas",
                                 false}),
        C(C::KeyColorWriteInterrupted{5, "um motivo", WriteRecovery::NotAttempted{"outro motivo"}}),
        C(C::KeyColorWriteInterrupted{5, "um motivo", WriteRecovery::RestoredButDiffers{manyOffsets}}),
        C(C::KeyColorWriteInterrupted{5, "um motivo", WriteRecovery::RestoredButUnreadable{"x"}}),
        C(C::KeyColorWriteInterrupted{5, "um motivo", WriteRecovery::Failed{"x"}}),
        C(C::KeyColorWriteInterrupted{5, "um motivo", WriteRecovery::Restored{}}),
        C(C::KeyColorsNotStored{{}, true}),
        C(C::KeyColorsNotStored{manyOffsets, false}),
        C(C::OutdatedKeyColorSnapshot{126}),
        C(C::KeyColorsPartlyDone{KeyColorStep::tableWritten, "o modo não foi confirmado.", false}),
        C(C::KeyColorsPartlyDone{KeyColorStep::effectRestored, "a tabela não voltou.", true}),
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

// The keys are the failures' own Portuguese words with holes: rebuilt in Portuguese, every sentence
// must come out as the failure says it. A drift between the two shows up here.
TEST(LightsErrorSpeakerTest, RebuiltInPortugueseEverySentenceIsTheFailuresOwn) {
    const LightsErrorSpeaker portuguese(AppLanguage::portuguese);
    for (const LightingFailure& failure : keyedFailures()) {
        EXPECT_EQ(portuguese.describe(failure), failure.message());
    }
}

TEST(LightsErrorSpeakerTest, EnglishAndSpanishSentencesAreWhollyTranslatedAndFilled) {
    for (const LightingFailure& failure : keyedFailures()) {
        for (const AppLanguage language : {AppLanguage::english, AppLanguage::spanish}) {
            const std::string sentence = LightsErrorText::message(failure, language);
            EXPECT_EQ(sentence.find("%@"), std::string::npos) << sentence;
            EXPECT_NE(sentence, failure.message());
            // The client's Portuguese words of what to do next and of the causes never leak through.
            for (const std::string_view portuguese :
                 {"Aperte", "tentativas", "pacote", "canal com o teclado"}) {
                EXPECT_EQ(sentence.find(portuguese), std::string::npos) << sentence;
            }
        }
    }
}

TEST(LightsErrorTextTest, PortugueseIsTheFailuresOwnDescription) {
    const LightingFailure failure = C(C::NoReply{LightingCommand::readLEDBlock});
    EXPECT_EQ(LightsErrorText::message(failure, AppLanguage::portuguese), failure.message());
    EXPECT_EQ(english(failure), "The keyboard did not answer request 0x44. Press a key to wake it (it falls "
                                "asleep on its own) and try again.");
    EXPECT_TRUE(english(C(C::NoReply{LightingCommand::readOnline}))
                    .starts_with("The keyboard did not answer request 0x7."));
}

TEST(LightsErrorTextTest, ASpentBudgetNamesTheWait) {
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

TEST(LightsErrorTextTest, CausesWordedInPortugueseAreRecognisedByTheirShape) {
    const LightsErrorSpeaker speaker(AppLanguage::spanish);
    struct Case {
        std::string cause;
        std::string spanish;
    };
    const std::vector<Case> cases = {
        {"o envio do pacote 7 falhou (" + T(T::Closed{}).message() + ")",
         "falló el envío del paquete 7 (El canal con el teclado ya se cerró.)"},
        {"o envio do pacote 7 falhou (motivo (com parênteses))",
         "falló el envío del paquete 7 (motivo (com parênteses))"},
        {"o teclado recusou o pacote 12 (erro de soma) em todas as tentativas",
         "el teclado rechazó el paquete 12 (error de suma) en todos los intentos"},
        {"o teclado não confirmou o pacote 2 em 5 tentativas (dormindo ou fora de alcance?)",
         "el teclado no confirmó el paquete 2 en 5 intentos (¿dormido o fuera de alcance?)"},
        // Shapes that almost match stay in Portuguese.
        {"o teclado recusou o pacote (erro de soma) em todas as tentativas",
         "o teclado recusou o pacote (erro de soma) em todas as tentativas"},
        {"o envio do pacote x falhou (y)", "o envio do pacote x falhou (y)"},
        {"o envio do pacote 7 falhou (y) depois", "o envio do pacote 7 falhou (y) depois"},
        {"antes o teclado recusou o pacote 1 (erro de soma) em todas as tentativas",
         "antes o teclado recusou o pacote 1 (erro de soma) em todas as tentativas"},
    };
    for (const auto& [cause, expected] : cases) {
        EXPECT_EQ(speaker.translatedCause(cause), expected);
    }
    EXPECT_EQ(speaker.translatedTransportCause("algo"), "algo");
}

TEST(LightsErrorTextTest, TheStuckChannelReasonIsTranslatedInsideARecovery) {
    const LightsErrorSpeaker speaker(AppLanguage::english);
    const std::string whatNext = " Press a key and run `vesk-diag lighting status`.";
    EXPECT_TRUE(
        speaker.sentence(WriteRecovery::NotAttempted{C::channelStuckReason()})
            .starts_with("I did not try to write the previous block back: the channel to the keyboard "
                         "got stuck or was closed, and nothing more is sent through it." +
                         whatNext));
    EXPECT_TRUE(
        speaker.sentence(WriteRecovery::RestoredButDiffers{{10, 57}})
            .starts_with("I wrote the previous block back, but reading it back differs from it in bytes "
                         "0x0A, 0x39." +
                         whatNext));
}

TEST(LightsErrorTextTest, AMissingPermissionGetsTheBridgeSentenceInEveryLanguage) {
    const LightingFailure denied = T(T::PermissionDenied{});
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        EXPECT_EQ(LightsErrorText::message(denied, language),
                  LightsBridgeText::text(LightsBridgeText::permissionNeeded, language));
    }
    EXPECT_EQ(english(C(C::TransportFailedDuringWrite{0, 0, T::PermissionDenied{}})),
              "Failed to send packet 1 of 10 (0 confirmed before): " +
                  LightsBridgeText::text(LightsBridgeText::permissionNeeded, AppLanguage::english));
}

TEST(LightsErrorTextTest, FailuresWithoutAKeyKeepTheirPortugueseWords) {
    const std::vector<LightingFailure> unkeyed = {L(L::SpeedOutOfRange{9}), L(L::BatteryReplyTooShort{}),
                                                  L(L::WrongBlockLength{3}), LightingChannelGateError{},
                                                  LightingCancelled{}};
    for (const LightingFailure& failure : unkeyed) {
        EXPECT_EQ(english(failure), failure.message());
        EXPECT_EQ(spanish(failure), failure.message());
    }
}

TEST(LightsErrorMappingTest, OnlyAMissingKeyboardOrReceiverIsAbsence) {
    struct Case {
        LightingFailure failure;
        bool absence;
    };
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
        EXPECT_EQ(LightsErrorMapping::isAbsence(failure), absence) << failure.message();
    }
}

} // namespace
} // namespace kestrune
