// The lighting client's failure sentences, the undo's sentences and the unusable-channel rule.

#include "VeskLighting/LightingClientError.hpp"
#include "VeskLighting/LightingFailure.hpp"
#include "VeskLighting/LightingResults.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using E = LightingClientError;
using T = LightingTransportError;

TEST(LightingClientErrorTest, SentencesNameCommandsPacketsAndWhatTheKeyboardHolds) {
    EXPECT_EQ(
        E(E::NoReply{LightingCommand::readOnline}).message(),
        "O teclado não respondeu ao pedido 0x7. Aperte uma tecla para acordá-lo (ele dorme sozinho) e tente "
        "de novo.");
    EXPECT_EQ(
        E(E::ReadIncomplete{LightingCommand::readLEDBlock, {3, 7}}).message(),
        "A resposta ao pedido 0x44 veio incompleta (faltaram os pedaços 3, 7) mesmo depois de 4 tentativas.");
    EXPECT_EQ(E(E::WriteFailed{9, 0, 5, false}).message(),
              "Falha ao gravar o pacote 10 de 10: o teclado não confirmou o pacote em 5 tentativas (dormindo "
              "ou fora "
              "de alcance?). Nada foi gravado.");
    const std::string nineAccepted = E(E::WriteFailed{9, 9, 5, true}).message();
    EXPECT_TRUE(
        nineAccepted.starts_with("Falha ao gravar o pacote 10 de 10: o teclado recusou o pacote (erro de "
                                 "soma) em todas as tentativas. 9 de 10 pacotes já tinham sido aceitos;"));
    EXPECT_TRUE(nineAccepted.ends_with(WriteRecovery::whatToDoNext()));
    EXPECT_EQ(
        E(E::TransportFailedDuringWrite{3, 3, T::Closed{}}).message(),
        "Falha ao enviar o pacote 4 de 10 (3 confirmados antes): O canal com o teclado já foi fechado.");
    EXPECT_TRUE(
        E(E::KeyColorsPartlyDone{KeyColorStep::effectRestored, "x", true})
            .message()
            .starts_with(
                "O efeito foi devolvido ao retrato, mas a tabela de cores por tecla NÃO foi devolvida: x "
                "Aperte uma tecla"));
    EXPECT_EQ(E(E::UnexpectedKeyColorReply{26}).message(),
              "O teclado respondeu à leitura das cores por tecla com 26 pacotes; o esperado são 27. Nada foi "
              "gravado.");
    EXPECT_TRUE(
        E(E::SnapshotUnreadable{"formato não reconhecido"}).message().ends_with("em ~/.config/Kestrune."));
}

TEST(LightingClientErrorTest, StopCausesFitInsideALongerSentence) {
    EXPECT_EQ(E(E::TransportFailedDuringWrite{5, 5, T::SendTimedOut{}}).stopCause(),
              "o envio do pacote 6 falhou (" + T(T::SendTimedOut{}).message() + ")");
    EXPECT_EQ(E(E::WriteFailed{3, 3, 5, true}).stopCause(),
              "o teclado recusou o pacote 4 (erro de soma) em todas as tentativas");
    EXPECT_EQ(E(E::WriteFailed{3, 3, 5, false}).stopCause(),
              "o teclado não confirmou o pacote 4 em 5 tentativas (dormindo ou fora de alcance?)");
    EXPECT_EQ(E(E::KeyboardAway{}).stopCause(), E(E::KeyboardAway{}).message());
}

TEST(WriteRecoveryTest, OffsetsAreHexadecimalForTheBlockAndDecimalForTheTable) {
    const WriteRecovery differs = WriteRecovery::RestoredButDiffers{{10, 58}};
    EXPECT_TRUE(differs.sentence().starts_with(
        "Regravei o bloco de antes, mas a releitura difere dele nos bytes 0x0A, 0x3A. Aperte uma tecla"));
    EXPECT_TRUE(differs.tableSentence().starts_with(
        "Regravei a tabela de antes, mas a releitura difere dela nos bytes 10, 58. Aperte uma tecla"));

    std::vector<int> thirteen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    EXPECT_EQ(WriteRecovery::offsetList(thirteen), "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, …");
    thirteen.pop_back();
    EXPECT_EQ(WriteRecovery::offsetList(thirteen), "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12");
    EXPECT_EQ(WriteRecovery::offsetList({}), "");
}

TEST(LightingClientErrorTest, OnlyAHungOrClosedChannelIsUnusable) {
    const WriteRecovery stuck = WriteRecovery::NotAttempted{E::channelStuckReason()};
    const WriteRecovery other = WriteRecovery::NotAttempted{"já era a regravação do retrato"};
    const struct {
        LightingFailure failure;
        bool unusable;
    } cases[] = {
        {T::Closed{}, true},
        {T::SendTimedOut{}, true},
        {T::UnusableAfterTimeout{}, true},
        {T::SendFailed{5}, false},
        {E(E::TransportFailedDuringWrite{3, 3, T::SendTimedOut{}}), true},
        {E(E::TransportFailedDuringWrite{3, 3, T::SendFailed{5}}), false},
        {E(E::WriteFailed{3, 3, 5, true}), false},
        {E(E::WriteInterrupted{3, "x", stuck}), true},
        {E(E::WriteInterrupted{3, "x", other}), false},
        {E(E::KeyColorWriteInterrupted{3, "x", stuck}), true},
        {E(E::KeyColorsNotWritten{"x", true}), true},
        {E(E::KeyColorsNotWritten{"x", false}), false},
        {E(E::KeyColorsPartlyDone{KeyColorStep::effectRestored, "x", true}), true},
        {LightingChannelGateError{}, false},
        {LightingError::MissingSignature{}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(E::leavesChannelUnusable(c.failure), c.unusable) << c.failure.message();
    }
}

TEST(LightingResultsTest, ResendsCountTheSendsBeyondTheFirst) {
    const LEDSettingsBlock block = [] {
        std::vector<std::uint8_t> bytes(128, 0);
        bytes[126] = 0x5A;
        bytes[127] = 0xA5;
        return LEDSettingsBlock::make(bytes).value();
    }();
    LightingWriteResult result{block, std::nullopt, {}, std::nullopt, std::nullopt, false};
    EXPECT_TRUE(result.wasUnchanged());
    EXPECT_EQ(result.resends(), 0);
    result.sent = block;
    result.attemptsPerPacket = {1, 2, 1, 1, 5, 1, 1, 1, 1, 1};
    EXPECT_EQ(result.resends(), 5);
    auto replaced = result;
    replaced.replacedUnusableBlock = true;
    EXPECT_NE(replaced, result);
    EXPECT_NE(LightingTraceEvent(LightingTraceEvent::Sent{}),
              LightingTraceEvent(LightingTraceEvent::Received{}));
    EXPECT_NE(LightingVerification(LightingVerification::Differs{{57}}),
              LightingVerification(LightingVerification::Differs{{57, 58}}));
}

} // namespace
} // namespace kestrune
