// The lighting client's failure sentences, the undo's sentences and the unusable-channel rule.

#include "VeskLighting/Client/LightingResults.hpp"
#include "VeskLighting/Failures/LightingClientError.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using E = LightingClientError;
using T = LightingTransportError;

// Fixes the language, so the expected sentences can be written out in one place in Portuguese.
std::string text(const LightingFailure& failure) {
    return LightingFailureText::text(failure, AppLanguage::portuguese);
}

// Wraps a failure so that another client error can carry it as its cause.
LightingCause cause(LightingFailure failure) {
    return LightingCause(std::move(failure));
}

TEST(LightingClientErrorTest, SentencesNameCommandsPacketsAndWhatTheKeyboardHolds) {
    EXPECT_EQ(
        text(E(E::NoReply{LightingCommand::readOnline})),
        "O teclado não respondeu ao pedido 0x7. Aperte uma tecla para acordá-lo (ele dorme sozinho) e tente "
        "de novo.");
    EXPECT_EQ(
        text(E(E::ReadIncomplete{LightingCommand::readLEDBlock, {3, 7}})),
        "A resposta ao pedido 0x44 veio incompleta (faltaram os pedaços 3, 7) mesmo depois de 4 tentativas.");
    // Packet indexes count from zero but are shown from one, so index 9 reads as packet 10 of 10.
    // With no packet accepted the sentence can promise that nothing was stored. The last flag
    // picks the wording: false is a missing confirmation after 5 attempts, true a refusal over the
    // checksum.
    EXPECT_EQ(text(E(E::WriteFailed{9, 0, 5, false})),
              "Falha ao gravar o pacote 10 de 10: o teclado não confirmou o pacote em 5 tentativas (dormindo "
              "ou fora "
              "de alcance?). Nada foi gravado.");
    // Once packets have been accepted the keyboard may hold a mixture, so the sentence counts them
    // and ends with advice in place of the promise.
    const std::string nineAccepted = text(E(E::WriteFailed{9, 9, 5, true}));
    EXPECT_TRUE(
        nineAccepted.starts_with("Falha ao gravar o pacote 10 de 10: o teclado recusou o pacote (erro de "
                                 "soma) em todas as tentativas. 9 de 10 pacotes já tinham sido aceitos;"));
    EXPECT_TRUE(
        nineAccepted.ends_with("Se disser que o bloco perdeu a assinatura, não grave mais nada: mande a "
                               "saída para análise."));
    EXPECT_EQ(
        text(E(E::TransportFailedDuringWrite{3, 3, T::Closed{}})),
        "Falha ao enviar o pacote 4 de 10 (3 confirmados antes): O canal com o teclado já foi fechado.");
    // The cause appears as its own full sentence inside the longer one. Building the expectation
    // from text() keeps this test valid if that inner sentence is reworded. The step decides which
    // opening is used.
    EXPECT_TRUE(
        text(E(E::KeyColorsPartlyDone{KeyColorStep::effectRestored, cause(E::KeyboardAway{}), false, true}))
            .starts_with(
                "O efeito foi devolvido ao retrato, mas a tabela de cores por tecla NÃO foi devolvida: " +
                text(E::KeyboardAway{}) + " Aperte uma tecla"));
    EXPECT_TRUE(
        text(E(E::KeyColorsPartlyDone{KeyColorStep::tableWritten, cause(E::KeyboardAway{}), true, false}))
            .starts_with(
                "As cores foram gravadas na tabela do teclado, mas o modo por tecla NÃO foi ligado: não "
                "consegui reler a tabela para confirmar (" +
                text(E::KeyboardAway{}) + ")."));
    // A full reading has 27 packets, the number needed for the colour table, so 26 is reported as
    // a wrong count.
    EXPECT_EQ(text(E(E::UnexpectedKeyColorReply{26})),
              "O teclado respondeu à leitura das cores por tecla com 26 pacotes; o esperado são 27. Nada foi "
              "gravado.");
    EXPECT_TRUE(
        text(E(E::SnapshotUnreadable{"formato não reconhecido"})).ends_with("em ~/.config/Kestrune."));
}

TEST(LightingClientErrorTest, HowAWriteStoppedFitsInsideTheLongerSentence) {
    // Puts a stop inside an interruption with 5 accepted packets. The packet number in the
    // sentence comes from the stop, while the accepted count comes from the outer error:
    // WriteFailed with index 3 reads as packet 4, yet still with 5 of 10 and not 3.
    const auto stoppedBy = [](E::WriteStop stop) {
        return text(E(E::WriteInterrupted{5, std::move(stop), WriteRecovery::Restored{}}));
    };
    EXPECT_TRUE(stoppedBy(E::TransportFailedDuringWrite{5, 5, T::SendTimedOut{}})
                    .starts_with("A gravação parou no meio: o envio do pacote 6 falhou (" +
                                 text(T::SendTimedOut{}) + "). 5 de 10 pacotes"));
    EXPECT_TRUE(
        stoppedBy(E::WriteFailed{3, 3, 5, true})
            .starts_with("A gravação parou no meio: o teclado recusou o pacote 4 (erro de soma) em todas "
                         "as tentativas. 5 de 10"));
    EXPECT_TRUE(
        stoppedBy(E::WriteFailed{3, 3, 5, false})
            .starts_with("A gravação parou no meio: o teclado não confirmou o pacote 4 em 5 tentativas "
                         "(dormindo ou fora de alcance?). 5 de 10"));
    // An error about a single packet can be turned into a stop and keeps its details. An error
    // that does not describe a halted write, such as KeyboardAway, gives nullopt.
    EXPECT_EQ(E(E::WriteFailed{3, 3, 5, false}).writeStop(), E::WriteStop(E::WriteFailed{3, 3, 5, false}));
    EXPECT_EQ(E(E::KeyboardAway{}).writeStop(), std::nullopt);
}

TEST(WriteRecoveryTest, OffsetsAreHexadecimalForTheBlockAndDecimalForTheTable) {
    // One recovery value serves both sentences: offsets 10 and 58 read as 0x0A and 0x3A for the
    // block and as plain decimals for the table.
    const WriteRecovery differs = WriteRecovery::RestoredButDiffers{{10, 58}};
    const E::WriteStop stop = E::WriteFailed{3, 3, 5, true};
    EXPECT_NE(
        text(E(E::WriteInterrupted{3, stop, differs}))
            .find("Regravei o bloco de antes, mas a releitura difere dele nos bytes 0x0A, 0x3A. Aperte uma "
                  "tecla"),
        std::string::npos);
    EXPECT_NE(
        text(E(E::KeyColorWriteInterrupted{3, stop, differs}))
            .find("Regravei a tabela de antes, mas a releitura difere dela nos bytes 10, 58. Aperte uma "
                  "tecla"),
        std::string::npos);

    // At most twelve offsets are listed.
    const auto listed = [](std::vector<int> offsets) {
        const std::string sentence = text(E(E::KeyColorsNotStored{std::move(offsets), false}));
        // Nine is the length of the marker text, so the cut starts just after its opening bracket
        // and ends before the next closing one.
        const auto open = sentence.find("byte(s) (") + 9;
        return sentence.substr(open, sentence.find(')', open) - open);
    };
    // Thirteen offsets show twelve and an ellipsis. Exactly twelve are shown in full without one,
    // and an empty list leaves the brackets empty.
    std::vector<int> thirteen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    EXPECT_EQ(listed(thirteen), "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, …");
    thirteen.pop_back();
    EXPECT_EQ(listed(thirteen), "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12");
    EXPECT_EQ(listed({}), "");
}

// A closed channel, a send that timed out and the state after such a timeout make the channel
// unusable, while a send that failed with a code does not. The rule also looks inside larger
// errors: at the stop, at the recovery that was skipped because the channel was stuck, and at the
// cause of a half-finished colour change.
TEST(LightingClientErrorTest, OnlyAHungOrClosedChannelIsUnusable) {
    const WriteRecovery stuck = WriteRecovery::NotAttempted{WriteRecovery::Skipped::channelStuck};
    const WriteRecovery other = WriteRecovery::NotAttempted{WriteRecovery::Skipped::alreadyTheSnapshot};
    // A refused packet alone leaves the channel usable. In the rows that pair it with a true
    // result, the answer must therefore come from the recovery or from the flag.
    const E::WriteStop rejected = E::WriteFailed{3, 3, 5, true};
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
        {E(E::WriteInterrupted{3, rejected, stuck}), true},
        {E(E::WriteInterrupted{3, rejected, other}), false},
        {E(E::KeyColorWriteInterrupted{3, rejected, stuck}), true},
        {E(E::KeyColorsNotWritten{rejected, true}), true},
        {E(E::KeyColorsNotWritten{rejected, false}), false},
        {E(E::KeyColorsPartlyDone{KeyColorStep::effectRestored, cause(T::Closed{}), false, true}), true},
        {LightingChannelGateError{}, false},
        {LightingError::MissingSignature{}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(E::leavesChannelUnusable(c.failure), c.unusable) << text(c.failure);
    }
}

TEST(LightingResultsTest, ResendsCountTheSendsBeyondTheFirst) {
    const LEDSettingsBlock block = [] {
        std::vector<std::uint8_t> bytes(128, 0);
        bytes[126] = 0x5A;
        bytes[127] = 0xA5;
        return LEDSettingsBlock::make(bytes).value();
    }();
    // With no sent block the result counts as unchanged, and an empty list of attempts gives zero
    // resends, not a negative number.
    LightingWriteResult result{block, std::nullopt, {}, std::nullopt, std::nullopt, false};
    EXPECT_TRUE(result.wasUnchanged());
    EXPECT_EQ(result.resends(), 0);
    result.sent = block;
    // Ten packets took 15 sends in total. Taking away one first send per packet leaves 5: one for
    // the second packet and four for the fifth.
    result.attemptsPerPacket = {1, 2, 1, 1, 5, 1, 1, 1, 1, 1};
    EXPECT_EQ(result.resends(), 5);
    // Whether an unusable block was replaced is part of equality, so two results with the same
    // blocks can still differ.
    auto replaced = result;
    replaced.replacedUnusableBlock = true;
    EXPECT_NE(replaced, result);
    // The two events carry nothing but defaults, so their kind alone makes them unequal. For
    // verifications of the same kind the offset lists decide.
    EXPECT_NE(LightingTraceEvent(LightingTraceEvent::Sent{}),
              LightingTraceEvent(LightingTraceEvent::Received{}));
    EXPECT_NE(LightingVerification(LightingVerification::Differs{{57}}),
              LightingVerification(LightingVerification::Differs{{57, 58}}));
}

} // namespace
} // namespace kestrune
