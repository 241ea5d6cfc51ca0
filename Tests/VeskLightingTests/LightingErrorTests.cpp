/*
 * Fixes the Portuguese sentence of every kind of LightingError and the way two errors compare. The
 * first test walks a table of errors and expected sentences, collecting the kinds it meets so that
 * it can tell at the end whether one was left out. The second holds one error against others that
 * differ in value or in case, and reads its payload back through as().
 */
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskLighting/Protocol/LightEffect.hpp"
#include "VeskLighting/Protocol/LightingCommand.hpp"
#include "VeskLighting/Protocol/LightingError.hpp"

#include <gtest/gtest.h>
#include <set>

namespace kestrune {
namespace {

TEST(LightingError, Messages) {
    struct Row {
        LightingError error;
        std::string_view message;
    };
    // Some kinds have two rows because their values print differently. ID 0x0A reads "0xA", with
    // no leading zero, beside the two-digit "0x12"; missing chunks 3 and 7 are joined by a comma,
    // while an empty list leaves nothing between "pedaços" and the bracket. The sentences must
    // match to the last character.
    const Row rows[] = {
        {LightingError::PayloadTooLong{15}, "Pacote com 15 bytes de dados; o máximo é 14."},
        {LightingError::InvalidSub{16}, "Subcomando 16 inválido."},
        {LightingError::InvalidTotal{0}, "Total de pacotes 0 inválido."},
        {LightingError::IndexOutOfRange{10, 10}, "Índice 10 fora do total de 10 pacotes."},
        {LightingError::NotAReadCommand{LightingCommand::writeLEDBlock}, "O comando não é de leitura."},
        {LightingError::WrongReportLength{19}, "Relatório com 19 bytes; esperados 20."},
        {LightingError::NotAVendorReport{0x0A}, "Relatório com ID 0xA não é do canal das luzes."},
        {LightingError::NotAVendorReport{0x12}, "Relatório com ID 0x12 não é do canal das luzes."},
        {LightingError::InconsistentTotal{10, 9},
         "O teclado mudou o total de pacotes no meio da resposta (10 e depois 9)."},
        {LightingError::IncompleteBlock{{3, 7}}, "Resposta incompleta (faltam os pedaços 3, 7)."},
        {LightingError::IncompleteBlock{{}}, "Resposta incompleta (faltam os pedaços )."},
        {LightingError::MalformedChunk{4}, "O pedaço 4 da resposta veio com tamanho errado."},
        {LightingError::WrongBlockLength{127}, "O bloco de luz tem 127 bytes; esperados 128."},
        {LightingError::WrongKeyColorTableLength{377},
         "A tabela de cores por tecla tem 377 bytes; esperados 378. Nada será gravado a partir dela."},
        {LightingError::KeyLEDOutOfRange{-1}, "LED -1 fora da faixa de 0 a 125."},
        {LightingError::BrightnessOutOfRange{10}, "Brilho 10 fora da faixa de 0 a 9."},
        {LightingError::SpeedOutOfRange{5}, "Velocidade 5 fora da faixa de 0 a 4."},
        {LightingError::ColorOutOfRange{8}, "Cor 8 fora da faixa de 0 a 7."},
        {LightingError::UnknownEffect{19},
         "O teclado está num efeito desconhecido (id 19); o app não mexe nas configurações dele."},
        {LightingError::BatteryOutOfRange{0}, "Bateria com valor 0, fora de 1 a 100."},
        {LightingError::EffectHasNoSettingsSlot{21},
         "O efeito atual (id 21) não tem brilho próprio para ajustar (apagado ou modo por tecla)."},
        {LightingError::EffectHasNoSettingsSlot{0},
         "O efeito atual (id 0) não tem brilho próprio para ajustar (apagado ou modo por tecla)."},
        {LightingError::EffectHasNoSpeed{LightEffect::fixed}, "O efeito atual não tem velocidade."},
        {LightingError::EffectHasNoColor{LightEffect::rainbow}, "O efeito atual não tem cor."},
        {LightingError::KeyboardReportedError{}, "O teclado respondeu com um erro."},
        {LightingError::MissingSignature{}, "O bloco de luz não tem a assinatura 5A A5 nos bytes "
                                            "126\u2013127: não parece o bloco certo, então nada "
                                            "será gravado a partir dele."},
        {LightingError::BatteryReplyTooShort{}, "A resposta da bateria veio vazia."},
        {LightingError::OnlineReplyTooShort{}, "A resposta de \"teclado presente\" veio vazia."},
        {LightingError::PerKeyNotSupported{}, "O modo por tecla não é suportado."},
    };
    // A set, so that kinds with two rows count once.
    std::set<LightingErrorKind> kinds;
    for (const Row& row : rows) {
        // The kind's raw value is added to a failure so that the row can be found in the table.
        EXPECT_EQ(LightingFailureText::text(row.error, AppLanguage::portuguese), row.message)
            << rawValue(row.error.kind());
        kinds.insert(row.error.kind());
    }
    // A kind added to the enumeration without a row above makes the two counts differ, so a new
    // error needs its sentence here too.
    EXPECT_EQ(kinds.size(), enumCount<LightingErrorKind>);
}

TEST(LightingError, ComparesCaseAndPayload) {
    const LightingError unknown19 = LightingError::UnknownEffect{19};
    EXPECT_EQ(unknown19, LightingError(LightingError::UnknownEffect{19}));
    EXPECT_NE(unknown19, LightingError(LightingError::UnknownEffect{20}));
    // The number is 19 on both sides, so it is the case alone that makes these two unequal.
    EXPECT_NE(unknown19, LightingError(LightingError::ColorOutOfRange{19}));
    EXPECT_EQ(unknown19.kind(), LightingErrorKind::unknownEffect);
    // An assertion and not an expectation, because the next line dereferences the pointer. as()
    // gives null when the error holds another case, as the last check shows.
    ASSERT_NE(unknown19.as<LightingError::UnknownEffect>(), nullptr);
    EXPECT_EQ(unknown19.as<LightingError::UnknownEffect>()->id, 19);
    EXPECT_EQ(unknown19.as<LightingError::ColorOutOfRange>(), nullptr);
}

} // namespace
} // namespace kestrune
