/*
 * Gives each protocol and range error its Portuguese sentence, built from the numbers the error
 * carries. The error holds one case at a time, and the outer message passes the call on to that
 * case. Limits such as 14, 128 and 378 are written into the texts, so a changed limit has to be
 * changed here as well.
 */
#include "VeskLighting/LightingError.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace kestrune {

std::string LightingError::PayloadTooLong::message() const {
    return fmt::format("Pacote com {} bytes de dados; o máximo é 14.", count);
}

std::string LightingError::InvalidSub::message() const {
    return fmt::format("Subcomando {} inválido.", value);
}

std::string LightingError::InvalidTotal::message() const {
    return fmt::format("Total de pacotes {} inválido.", value);
}

// The index is printed as it is held, without the shift to counting from 1 that the client's
// messages make.
std::string LightingError::IndexOutOfRange::message() const {
    return fmt::format("Índice {} fora do total de {} pacotes.", index, total);
}

std::string LightingError::NotAReadCommand::message() const {
    return "O comando não é de leitura.";
}

std::string LightingError::WrongReportLength::message() const {
    return fmt::format("Relatório com {} bytes; esperados 20.", count);
}

// The report ID appears in hexadecimal without padding, so 10 reads as 0xA.
std::string LightingError::NotAVendorReport::message() const {
    return fmt::format("Relatório com ID 0x{:X} não é do canal das luzes.", reportID);
}

// The first total seen comes before the one that contradicts it: expected 10 and got 27 read as
// "10 e depois 27".
std::string LightingError::InconsistentTotal::message() const {
    return fmt::format("O teclado mudou o total de pacotes no meio da resposta ({} e depois {}).", expected,
                       got);
}

// Joins the missing piece numbers with commas; with pieces 2 and 5 absent the text ends in "2, 5".
std::string LightingError::IncompleteBlock::message() const {
    return fmt::format("Resposta incompleta (faltam os pedaços {}).", fmt::join(missing, ", "));
}

std::string LightingError::MalformedChunk::message() const {
    return fmt::format("O pedaço {} da resposta veio com tamanho errado.", index);
}

std::string LightingError::WrongBlockLength::message() const {
    return fmt::format("O bloco de luz tem {} bytes; esperados 128.", count);
}

std::string LightingError::WrongKeyColorTableLength::message() const {
    return fmt::format(
        "A tabela de cores por tecla tem {} bytes; esperados 378. Nada será gravado a partir dela.", count);
}

// The range covers the 126 cells of the 21 × 6 key matrix.
std::string LightingError::KeyLEDOutOfRange::message() const {
    return fmt::format("LED {} fora da faixa de 0 a 125.", value);
}

std::string LightingError::BrightnessOutOfRange::message() const {
    return fmt::format("Brilho {} fora da faixa de 0 a 9.", value);
}

std::string LightingError::SpeedOutOfRange::message() const {
    return fmt::format("Velocidade {} fora da faixa de 0 a 4.", value);
}

std::string LightingError::ColorOutOfRange::message() const {
    return fmt::format("Cor {} fora da faixa de 0 a 7.", value);
}

std::string LightingError::UnknownEffect::message() const {
    return fmt::format(
        "O teclado está num efeito desconhecido (id {}); o app não mexe nas configurações dele.", id);
}

// The stated range starts at 1, so a reading of 0 is described as out of range too.
std::string LightingError::BatteryOutOfRange::message() const {
    return fmt::format("Bateria com valor {}, fora de 1 a 100.", value);
}

// Covers effects that are known but have no brightness of their own, unlike UnknownEffect, where
// the id itself is not recognised.
std::string LightingError::EffectHasNoSettingsSlot::message() const {
    return fmt::format(
        "O efeito atual (id {}) não tem brilho próprio para ajustar (apagado ou modo por tecla).", id);
}

std::string LightingError::EffectHasNoSpeed::message() const {
    return "O efeito atual não tem velocidade.";
}

std::string LightingError::EffectHasNoColor::message() const {
    return "O efeito atual não tem cor.";
}

std::string LightingError::KeyboardReportedError::message() const {
    return "O teclado respondeu com um erro.";
}

// The two signature bytes are the last of the 128-byte block.
std::string LightingError::MissingSignature::message() const {
    return "O bloco de luz não tem a assinatura 5A A5 nos bytes 126–127: não parece o bloco certo, então "
           "nada "
           "será gravado a partir dele.";
}

std::string LightingError::BatteryReplyTooShort::message() const {
    return "A resposta da bateria veio vazia.";
}

std::string LightingError::OnlineReplyTooShort::message() const {
    return "A resposta de \"teclado presente\" veio vazia.";
}

std::string LightingError::PerKeyNotSupported::message() const {
    return "O modo por tecla não é suportado.";
}

// The generic lambda compiles only if every case has a message of its own, so a new case cannot be
// left without a text.
std::string LightingError::message() const {
    return std::visit([](const auto& errorCase) { return errorCase.message(); }, case_);
}

} // namespace kestrune
