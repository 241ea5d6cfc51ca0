/*
 * Puts the failures of the lighting client into Portuguese for the user and decides whether a
 * failure leaves the keyboard channel unusable. A visitor writes one message per error case, and
 * the cases for an interrupted write add a sentence from WriteRecovery on how putting the old data
 * back went. The 10-packet lighting block and the 27-packet colour table have separate wording and
 * separate advice. The text of channelStuckReason also serves as a marker: a recovery skipped for
 * that very reason is how an interrupted write is known to have lost its channel.
 */
#include "VeskLighting/LightingClientError.hpp"

#include "VeskLighting/LightingFailure.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace kestrune {

namespace {

// The packet, byte and attempt figures here only fill in the messages, so they have to be kept
// equal to what the transfers really use. At 14 data bytes a packet, 27 packets carry the 378
// bytes of the table.
constexpr int blockPackets = 10;
constexpr int tablePackets = 27;
constexpr int tableBytes = 378;
constexpr int readAttempts = 4;
// The most offsets that offsetList writes out before it cuts the list short.
constexpr std::size_t listedOffsets = 12;

// Hexadecimal without padding, so a command byte of 66 reads as 0x42.
std::string commandText(LightingCommand command) {
    return fmt::format("0x{:X}", commandByte(command));
}

std::string transportText(const LightingTransportError& error) {
    std::string text = error.message();
    // Keeps the sentence around it from ending in nothing when the transport error has no text.
    return text.empty() ? "erro de transporte" : text;
}

// These three kinds mean that the channel itself is finished. Other transport errors, a failed
// send among them, do not count as stuck.
bool isStuck(const LightingTransportError& error) {
    const auto kind = error.kind();
    return kind == LightingTransportErrorKind::sendTimedOut || kind == LightingTransportErrorKind::closed ||
           kind == LightingTransportErrorKind::unusableAfterTimeout;
}

// The recovery has no flag for a stuck channel, so its reason is compared with the shared text.
// The match is exact: a reason with even one word added would not count.
bool isStuckRecovery(const WriteRecovery& recovery) {
    const auto* skipped = recovery.as<WriteRecovery::NotAttempted>();
    return skipped != nullptr && skipped->reason == LightingClientError::channelStuckReason();
}

// A packet refused for its checksum and a packet that got no confirmation are different faults for
// the user, and only the second suggests that the keyboard is asleep or out of range.
std::string writeFailedCause(const LightingClientError::WriteFailed& e) {
    if (e.rejectedByKeyboard) {
        return "o teclado recusou o pacote (erro de soma) em todas as tentativas";
    }
    return fmt::format("o teclado não confirmou o pacote em {} tentativas (dormindo ou fora de alcance?)",
                       e.attempts);
}

std::string keyColorsNotStoredText(const LightingClientError::KeyColorsNotStored& e) {
    std::string text =
        fmt::format("O teclado confirmou os {} pacotes, mas a releitura da tabela ", tablePackets);
    // A read-back equal to the old table gets its own explanation, since the keyboard confirmed
    // the packets and yet shows no change. This branch leaves differingBytes out of the text.
    if (e.unchanged) {
        return text +
               "mostra tudo como estava antes. Há três explicações possíveis: (1) o teclado só guarda a "
               "tabela com o modo por tecla ligado (a ordem tabela e depois modo estaria errada); (2) ele "
               "ainda "
               "estava gravando na memória quando a releitura chegou; (3) a leitura 0x42 não devolve a "
               "tabela de "
               "verdade. O modo por tecla NÃO foi ligado. Espere 5 s, rode `vesk-diag lighting keys status` "
               "de "
               "novo e confira a olho: se ainda vier igual, ligue o modo (`vesk-diag lighting keys mode "
               "on`), veja se a "
               "tecla acendeu e desligue (`vesk-diag lighting keys mode off`). Não grave mais nada antes "
               "disso.";
    }
    // The count covers all the differing bytes while the list may be cut: 15 differences read as
    // 15 bytes followed by the first 12 offsets.
    return text +
           fmt::format("difere do que foi enviado em {} byte(s) ({}). O modo por tecla NÃO foi ligado. Rode "
                       "`vesk-diag lighting keys status` antes de qualquer outra gravação.",
                       e.differingBytes.size(), WriteRecovery::offsetList(e.differingBytes));
}

// std::visit needs a call operator for each case of the error, so a new case without one here
// stops the build. Where the text adds a full stop after a reason or cause, that string should
// come without its own.
struct DescribeClientError {
    using E = LightingClientError;

    std::string operator()(const E::NoReply& e) const {
        return "O teclado não respondeu ao pedido " + commandText(e.command) +
               ". Aperte uma tecla para acordá-lo (ele dorme sozinho) e tente de novo.";
    }
    std::string operator()(const E::ReadIncomplete& e) const {
        // Lists the numbers of the missing pieces as they are held, with no shift to counting from
        // 1.
        return fmt::format(
            "A resposta ao pedido {} veio incompleta (faltaram os pedaços {}) mesmo depois de {} "
            "tentativas.",
            commandText(e.command), fmt::join(e.missing, ", "), readAttempts);
    }
    std::string operator()(const E::WriteFailed& e) const {
        std::string tail = "Nada foi gravado.";
        // With no packet confirmed the block is taken as untouched. From the first confirmed
        // packet on it may be a mix of old and new bytes, so the advice on checking and resetting
        // is added.
        if (e.packetsConfirmed != 0) {
            tail =
                fmt::format("{} de {} pacotes já tinham sido aceitos; o bloco pode ter ficado pela metade. ",
                            e.packetsConfirmed, blockPackets) +
                WriteRecovery::whatToDoNext();
        }
        // packetIndex counts from 0 and the message from 1: index 0 reads as packet 1 of 10.
        return fmt::format("Falha ao gravar o pacote {} de {}: {}. {}", e.packetIndex + 1, blockPackets,
                           writeFailedCause(e), tail);
    }
    // Includes the whole message of the transport error, which already tells the user what to try.
    std::string operator()(const E::TransportFailedDuringWrite& e) const {
        return fmt::format("Falha ao enviar o pacote {} de {} ({} confirmados antes): {}", e.packetIndex + 1,
                           blockPackets, e.packetsConfirmed, transportText(e.cause));
    }
    // The recovery follows as a full sentence of its own, so the user learns both where the write
    // stopped and what state the block was left in.
    std::string operator()(const E::WriteInterrupted& e) const {
        return fmt::format(
                   "A gravação parou no meio: {}. {} de {} pacotes já tinham sido aceitos, então o bloco "
                   "pode ter ficado pela metade. ",
                   e.cause, e.packetsConfirmed, blockPackets) +
               e.recovery.sentence();
    }
    std::string operator()(const E::SnapshotUnreadable& e) const {
        return "O retrato das luzes guardado não pôde ser lido (" + e.reason +
               "). Nada foi enviado ao teclado. Confira ou apague o arquivo lighting-snapshot.json em "
               "~/.config/Kestrune.";
    }
    std::string operator()(const E::SnapshotNotSaved& e) const {
        return "Não foi possível guardar o retrato das luzes antes de gravar (" + e.reason +
               "). Nada foi enviado ao teclado.";
    }
    std::string operator()(const E::UnsignedBlock&) const {
        return "O bloco lido do teclado não tem a assinatura 5A A5 (bytes 126 e 127), então não parece o "
               "bloco "
               "certo. Nada foi gravado. Aperte uma tecla, rode `vesk-diag lighting status` e mande a saída "
               "para "
               "análise antes de qualquer outra gravação.";
    }
    // This refusal comes before any sending, so no recovery advice is needed.
    std::string operator()(const E::WholeBlockReplacementRefused& e) const {
        return "O retrato inteiro não foi regravado: " + e.reason + ". Nada foi enviado ao teclado.";
    }
    std::string operator()(const E::UnexpectedKeyColorReply& e) const {
        return fmt::format(
            "O teclado respondeu à leitura das cores por tecla com {} pacotes; o esperado são {}. "
            "Nada foi gravado.",
            e.packets, tablePackets);
    }
    // Hedged on purpose: a packet can be accepted and its echo lost, so the lack of a confirmation
    // does not prove that the table is unchanged.
    std::string operator()(const E::KeyColorsNotWritten& e) const {
        return "A tabela de cores por tecla não foi gravada: " + e.cause +
               ". Provavelmente nada foi gravado, mas um pacote pode ter sido aceito sem que o eco chegasse.";
    }
    // Counts against the 27 packets of the table and takes tableSentence, whose advice names the
    // per-key commands; sentence would send the user to the block's commands.
    std::string operator()(const E::KeyColorWriteInterrupted& e) const {
        return fmt::format(
                   "A gravação das cores por tecla parou no meio: {}. {} de {} pacotes já tinham sido "
                   "aceitos, então a tabela pode ter ficado pela metade (ela só aparece no modo por tecla). ",
                   e.cause, e.packetsConfirmed, tablePackets) +
               e.recovery.tableSentence();
    }
    std::string operator()(const E::KeyColorsNotStored& e) const { return keyColorsNotStoredText(e); }
    // A stored table of the wrong size is left unused, and the text gives both its size and the
    // expected 378 bytes.
    std::string operator()(const E::OutdatedKeyColorSnapshot& e) const {
        return fmt::format(
            "A tabela de cores do retrato tem {} bytes, um formato antigo que não veio do teclado (a "
            "tabela real tem {} bytes); ela foi ignorada e nada foi gravado. Não há tabela a "
            "restaurar; a próxima pintura guarda no retrato a tabela lida do teclado.",
            e.bytes, tableBytes);
    }
    std::string operator()(const E::KeyColorsPartlyDone& e) const {
        // Any step other than tableWritten is described as the reset whose effect went back but
        // whose table did not.
        const std::string step =
            e.step == KeyColorStep::tableWritten
                ? "As cores foram gravadas na tabela do teclado, mas o modo por tecla NÃO foi "
                  "ligado"
                : "O efeito foi devolvido ao retrato, mas a tabela de cores por tecla NÃO foi "
                  "devolvida";
        // Only a space follows the reason here, so it has to bring its own closing punctuation.
        return step + ": " + e.reason + " " + WriteRecovery::whatToDoNextForKeys();
    }
    std::string operator()(const E::KeyboardAway&) const {
        return "O receptor diz que o teclado não está conectado a ele. Aperte uma tecla para acordá-lo, "
               "confira se "
               "está no modo 2.4G e tente de novo.";
    }
    // There is no snapshot at all; the next case is a snapshot that exists but holds no colour
    // table.
    std::string operator()(const E::NoSnapshot&) const {
        return "Não há retrato das luzes guardado: o app ainda não gravou nada no teclado, então não há o "
               "que "
               "restaurar.";
    }
    std::string operator()(const E::NoKeyColorSnapshot&) const {
        return "Nenhuma tecla foi pintada ainda (o retrato guardado não tem a tabela de cores), então não há "
               "tabela "
               "a restaurar.";
    }
};

} // namespace

// Built on the first call and returned by reference, so it can be used until the program ends. The
// advice puts the status check before the reset, because a block without its signature must not be
// written again.
const std::string& WriteRecovery::whatToDoNext() {
    static const std::string text = "Aperte uma tecla e rode `vesk-diag lighting status`. Se ele mostrar as "
                                    "luzes erradas, `vesk-diag lighting "
                                    "reset --yes` devolve só os campos de luz ao retrato guardado. Se disser "
                                    "que o bloco perdeu a assinatura, "
                                    "não grave mais nada: mande a saída para análise.";
    return text;
}

// The counterpart for the colour table, shared by tableSentence and the message for a
// half-finished per-key job.
const std::string& WriteRecovery::whatToDoNextForKeys() {
    static const std::string text =
        "Aperte uma tecla e rode `vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` "
        "devolve a "
        "tabela guardada no retrato; se ele mostrar algo estranho, não grave mais nada e mande a saída para "
        "análise.";
    return text;
}

// Offsets are decimal and in the order given. Exactly 12 are shown in full, 13 or more show the
// first 12 and an ellipsis, and an empty list gives an empty string.
std::string WriteRecovery::offsetList(const std::vector<int>& offsets) {
    const std::size_t shown = std::min(offsets.size(), listedOffsets);
    // The end of the range is limited by shown, so a short list is never read past its last
    // element.
    std::string text =
        fmt::format("{}", fmt::join(offsets.begin(), offsets.begin() + static_cast<long>(shown), ", "));
    if (offsets.size() > listedOffsets) {
        text += ", …";
    }
    return text;
}

// Tests the four outcomes that fell short and treats whatever remains as a restore confirmed by
// the read-back. A new case therefore needs its own branch here and in tableSentence, or it would
// be reported as a success.
std::string WriteRecovery::sentence() const {
    if (const auto* e = as<NotAttempted>()) {
        return "Não tentei regravar o bloco de antes: " + e->reason + ". " + whatToDoNext();
    }
    if (const auto* e = as<RestoredButDiffers>()) {
        std::vector<std::string> hex;
        for (const int offset : e->offsets) {
            // Two hexadecimal digits are enough for offsets in a 128-byte block: 10 reads as 0x0A
            // and 127 as 0x7F. Unlike offsetList, this list is not cut.
            hex.push_back(fmt::format("0x{:02X}", offset));
        }
        return fmt::format("Regravei o bloco de antes, mas a releitura difere dele nos bytes {}. ",
                           fmt::join(hex, ", ")) +
               whatToDoNext();
    }
    if (const auto* e = as<RestoredButUnreadable>()) {
        return "Regravei o bloco de antes, mas não consegui relê-lo para confirmar (" + e->reason +
               "). Rode `vesk-diag lighting status` antes de qualquer outra gravação.";
    }
    if (const auto* e = as<Failed>()) {
        return "Também não consegui regravar o bloco de antes (" + e->reason + "). " + whatToDoNext();
    }
    return "O bloco que estava lá antes foi regravado e a releitura confirma que as luzes voltaram ao que "
           "eram.";
}

// Follows the same order of cases as sentence, but shortens the offsets through offsetList, since
// a table of 378 bytes can differ in far more places.
std::string WriteRecovery::tableSentence() const {
    if (const auto* e = as<NotAttempted>()) {
        return "Não tentei regravar a tabela de antes: " + e->reason + ". " + whatToDoNextForKeys();
    }
    if (const auto* e = as<RestoredButDiffers>()) {
        return "Regravei a tabela de antes, mas a releitura difere dela nos bytes " + offsetList(e->offsets) +
               ". " + whatToDoNextForKeys();
    }
    if (const auto* e = as<RestoredButUnreadable>()) {
        return "Regravei a tabela de antes, mas não consegui relê-la para confirmar (" + e->reason +
               "). Rode `vesk-diag lighting keys status` antes de qualquer outra gravação.";
    }
    if (const auto* e = as<Failed>()) {
        return "Também não consegui regravar a tabela de antes (" + e->reason + "). " + whatToDoNextForKeys();
    }
    return "A tabela que estava lá antes foi regravada e a releitura confirma que ela voltou ao que era.";
}

std::string LightingClientError::message() const {
    return std::visit(DescribeClientError{}, case_);
}

// Gives the two packet failures as a clause with no capital and no full stop, fit to stand inside
// another sentence. The packet total is left out, so the clause suits the block and the table
// alike. Other cases fall back to the full message.
std::string LightingClientError::stopCause() const {
    if (const auto* e = as<TransportFailedDuringWrite>()) {
        return fmt::format("o envio do pacote {} falhou ({})", e->packetIndex + 1, transportText(e->cause));
    }
    if (const auto* e = as<WriteFailed>()) {
        if (e->rejectedByKeyboard) {
            return fmt::format("o teclado recusou o pacote {} (erro de soma) em todas as tentativas",
                               e->packetIndex + 1);
        }
        return fmt::format(
            "o teclado não confirmou o pacote {} em {} tentativas (dormindo ou fora de alcance?)",
            e->packetIndex + 1, e->attempts);
    }
    return message();
}

// Code that skips a recovery because the channel is stuck has to use this function for the reason,
// as isStuckRecovery compares against it. The wording can change here without breaking that, but a
// copy of the text elsewhere would.
const std::string& LightingClientError::channelStuckReason() {
    static const std::string text =
        "o canal com o teclado travou ou foi fechado, e nada mais é enviado por ele";
    return text;
}

// Looks for a stuck channel at each depth where it can be recorded: the failure itself, the
// transport error inside a client error, the reason of a skipped recovery, or a flag stored in the
// error.
bool LightingClientError::leavesChannelUnusable(const LightingFailure& failure) {
    if (const auto* transport = failure.as<LightingTransportError>()) {
        return isStuck(*transport);
    }
    const auto* client = failure.as<LightingClientError>();
    // A failure that is neither a transport nor a client error, such as a cancelled operation,
    // says nothing against the channel.
    if (client == nullptr) {
        return false;
    }
    if (const auto* e = client->as<TransportFailedDuringWrite>()) {
        return isStuck(e->cause);
    }
    // The cause of an interrupted write is plain text by now, so the only usable sign is why the
    // recovery was not tried.
    if (const auto* e = client->as<WriteInterrupted>()) {
        return isStuckRecovery(e->recovery);
    }
    if (const auto* e = client->as<KeyColorWriteInterrupted>()) {
        return isStuckRecovery(e->recovery);
    }
    if (const auto* e = client->as<KeyColorsNotWritten>()) {
        return e->channelUnusable;
    }
    if (const auto* e = client->as<KeyColorsPartlyDone>()) {
        return e->channelUnusable;
    }
    // Includes WriteFailed: a keyboard that refuses or ignores packets still leaves a channel that
    // can send.
    return false;
}

} // namespace kestrune
