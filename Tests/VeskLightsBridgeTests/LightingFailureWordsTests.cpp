/*
 * Pins the exact sentences that LightsErrorText::message returns for lighting failures in
 * Portuguese, English and Spanish. A table pairs failure values with their three expected texts,
 * and one test walks it and compares the rows language by language. Two helpers feed nested values
 * into the rows: one supplies a cause to be wrapped by another failure, the other a list of
 * offsets long enough to be cut short. The rows share no state and do not depend on their order,
 * so one can be added or moved freely, but a change to a message needs the matching rows changed
 * with it.
 */
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Protocol/LightEffect.hpp"
#include "VeskLightsBridge/LightsErrorText.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace kestrune {
namespace {

using C = LightingClientError;
using T = LightingTransportError;
using L = LightingError;
using W = LightingControllerError;

// A cause that reads the same in every language, so that only the words around it are checked.
LightingFailure inner() {
    // This renders as "Relatório com 19 bytes; esperados 20." in the three languages, so the same
    // words can be expected inside any of the surrounding sentences. The cause keeps its own full
    // stop when it is wrapped: in parentheses the result reads "20.).", while after a colon the
    // cause's stop ends the sentence. The number 19 is spelled out in the rows that wrap this
    // value, so changing it here means changing those texts too. The bare failure has a row of its
    // own with the same length.
    return L(L::WrongReportLength{19});
}

// Gives thirteen offsets, one more than the twelve that the messages list before they put an
// ellipsis for the rest. The rows that use it expect the list to run from 1 to 12 and then end in
// "…". For KeyColorsNotStored the sentence also states the total, 13 byte(s), which shows that the
// count is taken from the whole list and not from the part that is printed. For an interrupted
// table write that was restored but differs, only the shortened list appears.
std::vector<int> manyOffsets() {
    // Keep more than twelve entries here, or the shortening is no longer exercised. The values
    // also show the number style: offsets into the colour table print in plain decimal, so 10
    // reads "10", whereas the same offset into the lighting block reads "0x0A". The last value,
    // 13, must not appear among the listed offsets; where the texts say 13 it is the count.
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
}

// One row of the table, filled by position: the failure first, then Portuguese, English and
// Spanish. The three texts have the same type, so swapping two of them still compiles and shows
// only as a failed comparison. The views point at string literals, which live as long as the
// program, so rows can be copied and returned without their text going away; a text assembled in a
// temporary std::string would not last that long. A text left out at the end of a row becomes an
// empty view, not a compile error.
struct Words {
    // Holds raw values, and the message turns them into what the user reads. Packet indexes count
    // from zero: WriteFailed{3, 0, 5, false} reads as packet 4 of 10, with 0 accepted and no
    // confirmation in 5 attempts. The last flag set to true selects the checksum wording, which
    // says "on every attempt" and gives no number. The accepted count picks the ending: with 0 the
    // text says nothing was written, with 3 it says the block may be half-written and names the
    // commands to run. Interrupted writes number packets the same way, so index 2 reads as packet
    // 3.
    LightingFailure failure;
    // Portuguese also serves as the fallback, so rows without a translation repeat this text in
    // the other two fields. Free-text reasons carried by a failure, such as "disco cheio" or
    // "relatório curto", are inserted unchanged whatever the language. PermissionDenied has two
    // Portuguese forms: alone it says that Kestrune needs access to the receiver, but inside a
    // failed packet send it starts with "Sem permissão para abrir o teclado" and ends by asking to
    // run the command again. English and Spanish use one wording in both places, so the Portuguese
    // pair cannot be checked by either of them.
    std::string_view portuguese;
    // Numbers are formatted alike in the three languages. Error codes print as the unsigned 32-bit
    // pattern of a signed value: -536870186 is 4294967296 - 536870186 = 3758097110, hence
    // 0xE00002D6, and -1 gives 0xFFFFFFFF. Small codes get no padding, so 5 reads 0x5. Device ids
    // are padded to four hexadecimal digits, which is why product 0xA is expected as 3554:000A.
    // Offsets into the lighting block take two digits, so 10 and 57 become 0x0A and 0x39.
    std::string_view english;
    // The comparison is made on bytes, so accents and signs such as "¿", "…" and the dash in
    // "126–127" must match in encoding as well as in looks. An accented letter typed as a base
    // letter plus a combining mark would look the same and still fail. Spanish is the most exposed
    // to this, since its questions need an opening mark that the other two languages lack:
    // "(¿dormido o fuera de alcance?)" stands where English has "(asleep or out of range?)".
    std::string_view spanish;
};

// Every kind of failure, in every shape its sentence takes, with the words the user reads in each
// language. Texts that have no English or Spanish yet read in Portuguese in every language.
std::vector<Words> everyKind() {
    // The vector copies its rows out of this initializer list, so a failure has to be copyable
    // together with the causes nested in it. Adjacent literals are joined with nothing between
    // them: a space at the end of a piece belongs to the sentence, and losing it glues two words
    // together. The comma is what ends one language and starts the next. If it is missing, two
    // texts merge into one, the later one moves up a field, and the last field is left empty,
    // which compiles and fails only when the test runs.
    return {
        {C(C::NoReply{LightingCommand::readLEDBlock}),
         "O teclado não respondeu ao pedido 0x44. Aperte uma tecla para acordá-lo (ele dorme sozinho) e "
         "tente de novo.",
         "The keyboard did not answer request 0x44. Press a key to wake it (it falls asleep on its own) and "
         "try again.",
         "El teclado no respondió a la petición 0x44. Pulsa una tecla para despertarlo (se duerme solo) e "
         "inténtalo de nuevo."},
        {C(C::ReadIncomplete{LightingCommand::readKeyColors, {2, 5}}),
         "A resposta ao pedido 0x42 veio incompleta (faltaram os pedaços 2, 5) mesmo depois de 4 tentativas.",
         "The answer to request 0x42 came back incomplete (pieces 2, 5 were missing) even after 4 attempts.",
         "La respuesta a la petición 0x42 llegó incompleta (faltaron los fragmentos 2, 5) incluso tras 4 "
         "intentos."},
        {C(C::WriteFailed{3, 0, 5, false}),
         "Falha ao gravar o pacote 4 de 10: o teclado não confirmou o pacote em 5 tentativas (dormindo ou "
         "fora de alcance?). Nada foi gravado.",
         "Failed to write packet 4 of 10: the keyboard did not confirm the packet in 5 attempts (asleep or "
         "out of range?). Nothing was written.",
         "Error al escribir el paquete 4 de 10: el teclado no confirmó el paquete en 5 intentos (¿dormido o "
         "fuera de alcance?). No se escribió nada."},
        {C(C::WriteFailed{3, 3, 5, false}),
         "Falha ao gravar o pacote 4 de 10: o teclado não confirmou o pacote em 5 tentativas (dormindo ou "
         "fora de alcance?). 3 de 10 pacotes já tinham sido aceitos; o bloco pode ter ficado pela metade. "
         "Aperte uma tecla e rode `vesk-diag lighting status`. Se ele mostrar as luzes erradas, `vesk-diag "
         "lighting reset --yes` devolve só os campos de luz ao retrato guardado. Se disser que o bloco "
         "perdeu a assinatura, não grave mais nada: mande a saída para análise.",
         "Failed to write packet 4 of 10: the keyboard did not confirm the packet in 5 attempts (asleep or "
         "out of range?). 3 of 10 packets had already been accepted; the block may have been left "
         "half-written. Press a key and run `vesk-diag lighting status`. If it shows the wrong lights, "
         "`vesk-diag lighting reset --yes` puts only the light fields back as the saved snapshot has them. "
         "If it says the block lost its signature, do not write anything else: send the output for analysis.",
         "Error al escribir el paquete 4 de 10: el teclado no confirmó el paquete en 5 intentos (¿dormido o "
         "fuera de alcance?). 3 de 10 paquetes ya habían sido aceptados; el bloque puede haber quedado a "
         "medias. Pulsa una tecla y ejecuta `vesk-diag lighting status`. Si muestra las luces equivocadas, "
         "`vesk-diag lighting reset --yes` devuelve solo los campos de luz a la instantánea guardada. Si "
         "dice que el bloque perdió la firma, no escribas nada más: envía la salida para su análisis."},
        {C(C::WriteFailed{9, 2, 5, true}),
         "Falha ao gravar o pacote 10 de 10: o teclado recusou o pacote (erro de soma) em todas as "
         "tentativas. 2 de 10 pacotes já tinham sido aceitos; o bloco pode ter ficado pela metade. Aperte "
         "uma tecla e rode `vesk-diag lighting status`. Se ele mostrar as luzes erradas, `vesk-diag lighting "
         "reset --yes` devolve só os campos de luz ao retrato guardado. Se disser que o bloco perdeu a "
         "assinatura, não grave mais nada: mande a saída para análise.",
         "Failed to write packet 10 of 10: the keyboard rejected the packet (checksum error) on every "
         "attempt. 2 of 10 packets had already been accepted; the block may have been left half-written. "
         "Press a key and run `vesk-diag lighting status`. If it shows the wrong lights, `vesk-diag lighting "
         "reset --yes` puts only the light fields back as the saved snapshot has them. If it says the block "
         "lost its signature, do not write anything else: send the output for analysis.",
         "Error al escribir el paquete 10 de 10: el teclado rechazó el paquete (error de suma) en todos los "
         "intentos. 2 de 10 paquetes ya habían sido aceptados; el bloque puede haber quedado a medias. Pulsa "
         "una tecla y ejecuta `vesk-diag lighting status`. Si muestra las luces equivocadas, `vesk-diag "
         "lighting reset --yes` devuelve solo los campos de luz a la instantánea guardada. Si dice que el "
         "bloque perdió la firma, no escribas nada más: envía la salida para su análisis."},
        {C(C::TransportFailedDuringWrite{1, 1, T::Closed{}}),
         "Falha ao enviar o pacote 2 de 10 (1 confirmados antes): O canal com o teclado já foi fechado.",
         "Failed to send packet 2 of 10 (1 confirmed before): The channel to the keyboard has already been "
         "closed.",
         "Error al enviar el paquete 2 de 10 (1 confirmados antes): El canal con el teclado ya se cerró."},
        {C(C::TransportFailedDuringWrite{1, 0, T::SendFailed{-536870186}}),
         "Falha ao enviar o pacote 2 de 10 (0 confirmados antes): Falha ao enviar o pacote ao teclado (erro "
         "0xE00002D6). O teclado pode ter dormido ou saído do alcance: aperte uma tecla e tente de novo.",
         "Failed to send packet 2 of 10 (0 confirmed before): Failed to send the packet to the keyboard "
         "(error 0xE00002D6). The keyboard may have fallen asleep or gone out of range: press a key and try "
         "again.",
         "Error al enviar el paquete 2 de 10 (0 confirmados antes): Error al enviar el paquete al teclado "
         "(error 0xE00002D6). Puede que el teclado se haya dormido o salido del alcance: pulsa una tecla e "
         "inténtalo de nuevo."},
        {C(C::TransportFailedDuringWrite{0, 0, T::PermissionDenied{}}),
         "Falha ao enviar o pacote 1 de 10 (0 confirmados antes): Sem permissão para abrir o teclado: "
         "instale a regra udev do Kestrune, que dá ao usuário conectado acesso ao receptor, conecte o "
         "receptor de novo e rode o comando de novo.",
         "Failed to send packet 1 of 10 (0 confirmed before): Kestrune needs access to the receiver to talk "
         "to the lights. Install Kestrune's udev rule, which gives the logged-in user access to the "
         "receiver, and plug the receiver in again.",
         "Error al enviar el paquete 1 de 10 (0 confirmados antes): Kestrune necesita acceso al receptor "
         "para hablar con las luces. Instala la regla udev de Kestrune, que da al usuario conectado acceso "
         "al receptor, y vuelve a conectar el receptor."},
        {C(C::WriteInterrupted{4, C::WriteStop(C::WriteFailed{4, 4, 5, true}),
                               WriteRecovery::NotAttempted{WriteRecovery::Skipped::channelStuck}}),
         "A gravação parou no meio: o teclado recusou o pacote 5 (erro de soma) em todas as tentativas. 4 de "
         "10 pacotes já tinham sido aceitos, então o bloco pode ter ficado pela metade. Não tentei regravar "
         "o bloco de antes: o canal com o teclado travou ou foi fechado, e nada mais é enviado por ele. "
         "Aperte uma tecla e rode `vesk-diag lighting status`. Se ele mostrar as luzes erradas, `vesk-diag "
         "lighting reset --yes` devolve só os campos de luz ao retrato guardado. Se disser que o bloco "
         "perdeu a assinatura, não grave mais nada: mande a saída para análise.",
         "The write stopped halfway: the keyboard rejected packet 5 (checksum error) on every attempt. 4 of "
         "10 packets had already been accepted, so the block may have been left half-written. I did not try "
         "to write the previous block back: the channel to the keyboard got stuck or was closed, and nothing "
         "more is sent through it. Press a key and run `vesk-diag lighting status`. If it shows the wrong "
         "lights, `vesk-diag lighting reset --yes` puts only the light fields back as the saved snapshot has "
         "them. If it says the block lost its signature, do not write anything else: send the output for "
         "analysis.",
         "La escritura se detuvo a medias: el teclado rechazó el paquete 5 (error de suma) en todos los "
         "intentos. 4 de 10 paquetes ya habían sido aceptados, así que el bloque puede haber quedado a "
         "medias. No intenté volver a escribir el bloque anterior: el canal con el teclado se atascó o se "
         "cerró, y ya no se envía nada por él. Pulsa una tecla y ejecuta `vesk-diag lighting status`. Si "
         "muestra las luces equivocadas, `vesk-diag lighting reset --yes` devuelve solo los campos de luz a "
         "la instantánea guardada. Si dice que el bloque perdió la firma, no escribas nada más: envía la "
         "salida para su análisis."},
        {C(C::WriteInterrupted{4, C::WriteStop(C::WriteFailed{4, 4, 5, false}),
                               WriteRecovery::RestoredButDiffers{{10, 57}}}),
         "A gravação parou no meio: o teclado não confirmou o pacote 5 em 5 tentativas (dormindo ou fora de "
         "alcance?). 4 de 10 pacotes já tinham sido aceitos, então o bloco pode ter ficado pela metade. "
         "Regravei o bloco de antes, mas a releitura difere dele nos bytes 0x0A, 0x39. Aperte uma tecla e "
         "rode `vesk-diag lighting status`. Se ele mostrar as luzes erradas, `vesk-diag lighting reset "
         "--yes` devolve só os campos de luz ao retrato guardado. Se disser que o bloco perdeu a assinatura, "
         "não grave mais nada: mande a saída para análise.",
         "The write stopped halfway: the keyboard did not confirm packet 5 in 5 attempts (asleep or out of "
         "range?). 4 of 10 packets had already been accepted, so the block may have been left half-written. "
         "I wrote the previous block back, but reading it back differs from it in bytes 0x0A, 0x39. Press a "
         "key and run `vesk-diag lighting status`. If it shows the wrong lights, `vesk-diag lighting reset "
         "--yes` puts only the light fields back as the saved snapshot has them. If it says the block lost "
         "its signature, do not write anything else: send the output for analysis.",
         "La escritura se detuvo a medias: el teclado no confirmó el paquete 5 en 5 intentos (¿dormido o "
         "fuera de alcance?). 4 de 10 paquetes ya habían sido aceptados, así que el bloque puede haber "
         "quedado a medias. Volví a escribir el bloque anterior, pero la relectura difiere de él en los "
         "bytes 0x0A, 0x39. Pulsa una tecla y ejecuta `vesk-diag lighting status`. Si muestra las luces "
         "equivocadas, `vesk-diag lighting reset --yes` devuelve solo los campos de luz a la instantánea "
         "guardada. Si dice que el bloque perdió la firma, no escribas nada más: envía la salida para su "
         "análisis."},
        {C(C::WriteInterrupted{2, C::WriteStop(C::TransportFailedDuringWrite{2, 2, T::Closed{}}),
                               WriteRecovery::RestoredButUnreadable{LightingCause(inner())}}),
         "A gravação parou no meio: o envio do pacote 3 falhou (O canal com o teclado já foi fechado.). 2 de "
         "10 pacotes já tinham sido aceitos, então o bloco pode ter ficado pela metade. Regravei o bloco de "
         "antes, mas não consegui relê-lo para confirmar (Relatório com 19 bytes; esperados 20.). Rode "
         "`vesk-diag lighting status` antes de qualquer outra gravação.",
         "The write stopped halfway: sending packet 3 failed (The channel to the keyboard has already been "
         "closed.). 2 of 10 packets had already been accepted, so the block may have been left half-written. "
         "I wrote the previous block back, but could not read it back to confirm (Relatório com 19 bytes; "
         "esperados 20.). Run `vesk-diag lighting status` before any other write.",
         "La escritura se detuvo a medias: falló el envío del paquete 3 (El canal con el teclado ya se "
         "cerró.). 2 de 10 paquetes ya habían sido aceptados, así que el bloque puede haber quedado a "
         "medias. Volví a escribir el bloque anterior, pero no pude releerlo para confirmarlo (Relatório com "
         "19 bytes; esperados 20.). Ejecuta `vesk-diag lighting status` antes de cualquier otra escritura."},
        {C(C::WriteInterrupted{2, C::WriteStop(C::TransportFailedDuringWrite{2, 2, T::SendTimedOut{}}),
                               WriteRecovery::Failed{LightingCause(inner())}}),
         "A gravação parou no meio: o envio do pacote 3 falhou (O envio do pacote ao teclado não terminou a "
         "tempo. O teclado pode ter dormido ou saído do alcance: aperte uma tecla e tente de novo.). 2 de 10 "
         "pacotes já tinham sido aceitos, então o bloco pode ter ficado pela metade. Também não consegui "
         "regravar o bloco de antes (Relatório com 19 bytes; esperados 20.). Aperte uma tecla e rode "
         "`vesk-diag lighting status`. Se ele mostrar as luzes erradas, `vesk-diag lighting reset --yes` "
         "devolve só os campos de luz ao retrato guardado. Se disser que o bloco perdeu a assinatura, não "
         "grave mais nada: mande a saída para análise.",
         "The write stopped halfway: sending packet 3 failed (Sending the packet to the keyboard did not "
         "finish in time. The keyboard may have fallen asleep or gone out of range: press a key and try "
         "again.). 2 of 10 packets had already been accepted, so the block may have been left half-written. "
         "I could not write the previous block back either (Relatório com 19 bytes; esperados 20.). Press a "
         "key and run `vesk-diag lighting status`. If it shows the wrong lights, `vesk-diag lighting reset "
         "--yes` puts only the light fields back as the saved snapshot has them. If it says the block lost "
         "its signature, do not write anything else: send the output for analysis.",
         "La escritura se detuvo a medias: falló el envío del paquete 3 (El envío del paquete al teclado no "
         "terminó a tiempo. Puede que el teclado se haya dormido o salido del alcance: pulsa una tecla e "
         "inténtalo de nuevo.). 2 de 10 paquetes ya habían sido aceptados, así que el bloque puede haber "
         "quedado a medias. Tampoco pude volver a escribir el bloque anterior (Relatório com 19 bytes; "
         "esperados 20.). Pulsa una tecla y ejecuta `vesk-diag lighting status`. Si muestra las luces "
         "equivocadas, `vesk-diag lighting reset --yes` devuelve solo los campos de luz a la instantánea "
         "guardada. Si dice que el bloque perdió la firma, no escribas nada más: envía la salida para su "
         "análisis."},
        {C(C::WriteInterrupted{2,
                               C::WriteStop(C::TransportFailedDuringWrite{2, 2, T::UnusableAfterTimeout{}}),
                               WriteRecovery::Restored{}}),
         "A gravação parou no meio: o envio do pacote 3 falhou (Um envio anterior ao teclado travou e nada "
         "mais é enviado por este canal. Feche e abra o canal de novo (no `vesk-diag`, rode o comando outra "
         "vez).). 2 de 10 pacotes já tinham sido aceitos, então o bloco pode ter ficado pela metade. O bloco "
         "que estava lá antes foi regravado e a releitura confirma que as luzes voltaram ao que eram.",
         "The write stopped halfway: sending packet 3 failed (An earlier send to the keyboard got stuck and "
         "nothing more is sent through this channel. Close the channel and open it again (in `vesk-diag`, "
         "run the command again).). 2 of 10 packets had already been accepted, so the block may have been "
         "left half-written. The block that was there before was written back, and reading it back confirms "
         "the lights are as they were.",
         "La escritura se detuvo a medias: falló el envío del paquete 3 (Un envío anterior al teclado se "
         "atascó y ya no se envía nada por este canal. Cierra el canal y ábrelo de nuevo (en `vesk-diag`, "
         "ejecuta el comando otra vez).). 2 de 10 paquetes ya habían sido aceptados, así que el bloque puede "
         "haber quedado a medias. El bloque que había antes se volvió a escribir y la relectura confirma que "
         "las luces volvieron a ser las de antes."},
        {C(C::WriteInterrupted{2, C::WriteStop(C::TransportFailedDuringWrite{2, 2, T::SendFailed{5}}),
                               WriteRecovery::NotAttempted{WriteRecovery::Skipped::alreadyTheSnapshot}}),
         "A gravação parou no meio: o envio do pacote 3 falhou (Falha ao enviar o pacote ao teclado (erro "
         "0x5). O teclado pode ter dormido ou saído do alcance: aperte uma tecla e tente de novo.). 2 de 10 "
         "pacotes já tinham sido aceitos, então o bloco pode ter ficado pela metade. Não tentei regravar o "
         "bloco de antes: já era a regravação do retrato. Aperte uma tecla e rode `vesk-diag lighting "
         "status`. Se ele mostrar as luzes erradas, `vesk-diag lighting reset --yes` devolve só os campos de "
         "luz ao retrato guardado. Se disser que o bloco perdeu a assinatura, não grave mais nada: mande a "
         "saída para análise.",
         "The write stopped halfway: sending packet 3 failed (Failed to send the packet to the keyboard "
         "(error 0x5). The keyboard may have fallen asleep or gone out of range: press a key and try "
         "again.). 2 of 10 packets had already been accepted, so the block may have been left half-written. "
         "I did not try to write the previous block back: já era a regravação do retrato. Press a key and "
         "run `vesk-diag lighting status`. If it shows the wrong lights, `vesk-diag lighting reset --yes` "
         "puts only the light fields back as the saved snapshot has them. If it says the block lost its "
         "signature, do not write anything else: send the output for analysis.",
         "La escritura se detuvo a medias: falló el envío del paquete 3 (Error al enviar el paquete al "
         "teclado (error 0x5). Puede que el teclado se haya dormido o salido del alcance: pulsa una tecla e "
         "inténtalo de nuevo.). 2 de 10 paquetes ya habían sido aceptados, así que el bloque puede haber "
         "quedado a medias. No intenté volver a escribir el bloque anterior: já era a regravação do retrato. "
         "Pulsa una tecla y ejecuta `vesk-diag lighting status`. Si muestra las luces equivocadas, "
         "`vesk-diag lighting reset --yes` devuelve solo los campos de luz a la instantánea guardada. Si "
         "dice que el bloque perdió la firma, no escribas nada más: envía la salida para su análisis."},
        {C(C::SnapshotUnreadable{"formato não reconhecido"}),
         "O retrato das luzes guardado não pôde ser lido (formato não reconhecido). Nada foi enviado ao "
         "teclado. Confira ou apague o arquivo lighting-snapshot.json em ~/.config/Kestrune.",
         "The saved lighting snapshot could not be read (formato não reconhecido). Nothing was sent to the "
         "keyboard. Check or delete the file lighting-snapshot.json in ~/.config/Kestrune.",
         "La instantánea guardada de las luces no se pudo leer (formato não reconhecido). No se envió nada "
         "al teclado. Revisa o borra el archivo lighting-snapshot.json en ~/.config/Kestrune."},
        {C(C::SnapshotNotSaved{"disco cheio"}),
         "Não foi possível guardar o retrato das luzes antes de gravar (disco cheio). Nada foi enviado ao "
         "teclado.",
         "The lighting snapshot could not be saved before writing (disco cheio). Nothing was sent to the "
         "keyboard.",
         "No se pudo guardar la instantánea de las luces antes de escribir (disco cheio). No se envió nada "
         "al teclado."},
        {C(C::UnsignedBlock{{}}),
         "O bloco lido do teclado não tem a assinatura 5A A5 (bytes 126 e 127), então não parece o bloco "
         "certo. Nada foi gravado. Aperte uma tecla, rode `vesk-diag lighting status` e mande a saída para "
         "análise antes de qualquer outra gravação.",
         "The block read from the keyboard does not have the 5A A5 signature (bytes 126 and 127), so it does "
         "not look like the right block. Nothing was written. Press a key, run `vesk-diag lighting status` "
         "and send the output for analysis before any other write.",
         "El bloque leído del teclado no tiene la firma 5A A5 (bytes 126 y 127), así que no parece el bloque "
         "correcto. No se escribió nada. Pulsa una tecla, ejecuta `vesk-diag lighting status` y envía la "
         "salida para su análisis antes de cualquier otra escritura."},
        {C(C::WholeBlockReplacementRefused{"assinatura ausente"}),
         "O retrato inteiro não foi regravado: assinatura ausente. Nada foi enviado ao teclado.",
         "The whole snapshot was not written back: assinatura ausente. Nothing was sent to the keyboard.",
         "La instantánea completa no se volvió a escribir: assinatura ausente. No se envió nada al teclado."},
        {C(C::UnexpectedKeyColorReply{26}),
         "O teclado respondeu à leitura das cores por tecla com 26 pacotes; o esperado são 27. Nada foi "
         "gravado.",
         "The keyboard answered the per-key colour read with 26 packets; 27 are expected. Nothing was "
         "written.",
         "El teclado respondió a la lectura de los colores por tecla con 26 paquetes; se esperaban 27. No se "
         "escribió nada."},
        {C(C::KeyColorsNotWritten{C::WriteStop(C::WriteFailed{1, 0, 5, true}), false}),
         "A tabela de cores por tecla não foi gravada: o teclado recusou o pacote 2 (erro de soma) em todas "
         "as tentativas. Provavelmente nada foi gravado, mas um pacote pode ter sido aceito sem que o eco "
         "chegasse.",
         "The per-key colour table was not written: the keyboard rejected packet 2 (checksum error) on every "
         "attempt. Most likely nothing was written, but a packet may have been accepted without its echo "
         "arriving.",
         "La tabla de colores por tecla no se escribió: el teclado rechazó el paquete 2 (error de suma) en "
         "todos los intentos. Lo más probable es que no se escribiera nada, pero un paquete pudo aceptarse "
         "sin que llegara su eco."},
        {C(C::KeyColorWriteInterrupted{5, C::WriteStop(C::WriteFailed{5, 5, 5, false}),
                                       WriteRecovery::NotAttempted{WriteRecovery::Skipped::channelStuck}}),
         "A gravação das cores por tecla parou no meio: o teclado não confirmou o pacote 6 em 5 tentativas "
         "(dormindo ou fora de alcance?). 5 de 27 pacotes já tinham sido aceitos, então a tabela pode ter "
         "ficado pela metade (ela só aparece no modo por tecla). Não tentei regravar a tabela de antes: o "
         "canal com o teclado travou ou foi fechado, e nada mais é enviado por ele. Aperte uma tecla e rode "
         "`vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` devolve a tabela guardada "
         "no retrato; se ele mostrar algo estranho, não grave mais nada e mande a saída para análise.",
         "Writing the per-key colours stopped halfway: the keyboard did not confirm packet 6 in 5 attempts "
         "(asleep or out of range?). 5 of 27 packets had already been accepted, so the table may have been "
         "left half-written (it only shows in per-key mode). I did not try to write the previous table back: "
         "the channel to the keyboard got stuck or was closed, and nothing more is sent through it. Press a "
         "key and run `vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` puts back the "
         "table saved in the snapshot; if it shows something odd, do not write anything else and send the "
         "output for analysis.",
         "La escritura de los colores por tecla se detuvo a medias: el teclado no confirmó el paquete 6 en 5 "
         "intentos (¿dormido o fuera de alcance?). 5 de 27 paquetes ya habían sido aceptados, así que la "
         "tabla puede haber quedado a medias (solo se ve en el modo por tecla). No intenté volver a escribir "
         "la tabla anterior: el canal con el teclado se atascó o se cerró, y ya no se envía nada por él. "
         "Pulsa una tecla y ejecuta `vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` "
         "devuelve la tabla guardada en la instantánea; si muestra algo raro, no escribas nada más y envía "
         "la salida para su análisis."},
        {C(C::KeyColorWriteInterrupted{5, C::WriteStop(C::TransportFailedDuringWrite{5, 5, T::SendFailed{5}}),
                                       WriteRecovery::RestoredButDiffers{manyOffsets()}}),
         "A gravação das cores por tecla parou no meio: o envio do pacote 6 falhou (Falha ao enviar o pacote "
         "ao teclado (erro 0x5). O teclado pode ter dormido ou saído do alcance: aperte uma tecla e tente de "
         "novo.). 5 de 27 pacotes já tinham sido aceitos, então a tabela pode ter ficado pela metade (ela só "
         "aparece no modo por tecla). Regravei a tabela de antes, mas a releitura difere dela nos bytes 1, "
         "2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, …. Aperte uma tecla e rode `vesk-diag lighting keys status`. "
         "`vesk-diag lighting keys reset --yes` devolve a tabela guardada no retrato; se ele mostrar algo "
         "estranho, não grave mais nada e mande a saída para análise.",
         "Writing the per-key colours stopped halfway: sending packet 6 failed (Failed to send the packet to "
         "the keyboard (error 0x5). The keyboard may have fallen asleep or gone out of range: press a key "
         "and try again.). 5 of 27 packets had already been accepted, so the table may have been left "
         "half-written (it only shows in per-key mode). I wrote the previous table back, but reading it back "
         "differs from it in bytes 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, …. Press a key and run `vesk-diag "
         "lighting keys status`. `vesk-diag lighting keys reset --yes` puts back the table saved in the "
         "snapshot; if it shows something odd, do not write anything else and send the output for analysis.",
         "La escritura de los colores por tecla se detuvo a medias: falló el envío del paquete 6 (Error al "
         "enviar el paquete al teclado (error 0x5). Puede que el teclado se haya dormido o salido del "
         "alcance: pulsa una tecla e inténtalo de nuevo.). 5 de 27 paquetes ya habían sido aceptados, así "
         "que la tabla puede haber quedado a medias (solo se ve en el modo por tecla). Volví a escribir la "
         "tabla anterior, pero la relectura difiere de ella en los bytes 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, "
         "12, …. Pulsa una tecla y ejecuta `vesk-diag lighting keys status`. `vesk-diag lighting keys reset "
         "--yes` devuelve la tabla guardada en la instantánea; si muestra algo raro, no escribas nada más y "
         "envía la salida para su análisis."},
        {C(C::KeyColorWriteInterrupted{5, C::WriteStop(C::WriteFailed{5, 5, 5, true}),
                                       WriteRecovery::RestoredButUnreadable{LightingCause(inner())}}),
         "A gravação das cores por tecla parou no meio: o teclado recusou o pacote 6 (erro de soma) em todas "
         "as tentativas. 5 de 27 pacotes já tinham sido aceitos, então a tabela pode ter ficado pela metade "
         "(ela só aparece no modo por tecla). Regravei a tabela de antes, mas não consegui relê-la para "
         "confirmar (Relatório com 19 bytes; esperados 20.). Rode `vesk-diag lighting keys status` antes de "
         "qualquer outra gravação.",
         "Writing the per-key colours stopped halfway: the keyboard rejected packet 6 (checksum error) on "
         "every attempt. 5 of 27 packets had already been accepted, so the table may have been left "
         "half-written (it only shows in per-key mode). I wrote the previous table back, but could not read "
         "it back to confirm (Relatório com 19 bytes; esperados 20.). Run `vesk-diag lighting keys status` "
         "before any other write.",
         "La escritura de los colores por tecla se detuvo a medias: el teclado rechazó el paquete 6 (error "
         "de suma) en todos los intentos. 5 de 27 paquetes ya habían sido aceptados, así que la tabla puede "
         "haber quedado a medias (solo se ve en el modo por tecla). Volví a escribir la tabla anterior, pero "
         "no pude releerla para confirmarlo (Relatório com 19 bytes; esperados 20.). Ejecuta `vesk-diag "
         "lighting keys status` antes de cualquier otra escritura."},
        {C(C::KeyColorWriteInterrupted{5, C::WriteStop(C::WriteFailed{5, 5, 5, true}),
                                       WriteRecovery::Failed{LightingCause(inner())}}),
         "A gravação das cores por tecla parou no meio: o teclado recusou o pacote 6 (erro de soma) em todas "
         "as tentativas. 5 de 27 pacotes já tinham sido aceitos, então a tabela pode ter ficado pela metade "
         "(ela só aparece no modo por tecla). Também não consegui regravar a tabela de antes (Relatório com "
         "19 bytes; esperados 20.). Aperte uma tecla e rode `vesk-diag lighting keys status`. `vesk-diag "
         "lighting keys reset --yes` devolve a tabela guardada no retrato; se ele mostrar algo estranho, não "
         "grave mais nada e mande a saída para análise.",
         "Writing the per-key colours stopped halfway: the keyboard rejected packet 6 (checksum error) on "
         "every attempt. 5 of 27 packets had already been accepted, so the table may have been left "
         "half-written (it only shows in per-key mode). I could not write the previous table back either "
         "(Relatório com 19 bytes; esperados 20.). Press a key and run `vesk-diag lighting keys status`. "
         "`vesk-diag lighting keys reset --yes` puts back the table saved in the snapshot; if it shows "
         "something odd, do not write anything else and send the output for analysis.",
         "La escritura de los colores por tecla se detuvo a medias: el teclado rechazó el paquete 6 (error "
         "de suma) en todos los intentos. 5 de 27 paquetes ya habían sido aceptados, así que la tabla puede "
         "haber quedado a medias (solo se ve en el modo por tecla). Tampoco pude volver a escribir la tabla "
         "anterior (Relatório com 19 bytes; esperados 20.). Pulsa una tecla y ejecuta `vesk-diag lighting "
         "keys status`. `vesk-diag lighting keys reset --yes` devuelve la tabla guardada en la instantánea; "
         "si muestra algo raro, no escribas nada más y envía la salida para su análisis."},
        {C(C::KeyColorWriteInterrupted{5, C::WriteStop(C::WriteFailed{5, 5, 5, true}),
                                       WriteRecovery::Restored{}}),
         "A gravação das cores por tecla parou no meio: o teclado recusou o pacote 6 (erro de soma) em todas "
         "as tentativas. 5 de 27 pacotes já tinham sido aceitos, então a tabela pode ter ficado pela metade "
         "(ela só aparece no modo por tecla). A tabela que estava lá antes foi regravada e a releitura "
         "confirma que ela voltou ao que era.",
         "Writing the per-key colours stopped halfway: the keyboard rejected packet 6 (checksum error) on "
         "every attempt. 5 of 27 packets had already been accepted, so the table may have been left "
         "half-written (it only shows in per-key mode). The table that was there before was written back, "
         "and reading it back confirms it is as it was.",
         "La escritura de los colores por tecla se detuvo a medias: el teclado rechazó el paquete 6 (error "
         "de suma) en todos los intentos. 5 de 27 paquetes ya habían sido aceptados, así que la tabla puede "
         "haber quedado a medias (solo se ve en el modo por tecla). La tabla que había antes se volvió a "
         "escribir y la relectura confirma que volvió a ser la de antes."},
        {C(C::KeyColorsNotStored{{}, true}),
         "O teclado confirmou os 27 pacotes, mas a releitura da tabela mostra tudo como estava antes. Há "
         "três explicações possíveis: (1) o teclado só guarda a tabela com o modo por tecla ligado (a ordem "
         "tabela e depois modo estaria errada); (2) ele ainda estava gravando na memória quando a releitura "
         "chegou; (3) a leitura 0x42 não devolve a tabela de verdade. O modo por tecla NÃO foi ligado. "
         "Espere 5 s, rode `vesk-diag lighting keys status` de novo e confira a olho: se ainda vier igual, "
         "ligue o modo (`vesk-diag lighting keys mode on`), veja se a tecla acendeu e desligue (`vesk-diag "
         "lighting keys mode off`). Não grave mais nada antes disso.",
         "The keyboard confirmed the 27 packets, but reading the table back shows everything as it was "
         "before. There are three possible explanations: (1) the keyboard only keeps the table with per-key "
         "mode on (the order table, then mode would be wrong); (2) it was still writing to its memory when "
         "the read-back arrived; (3) the 0x42 read does not return the real table. Per-key mode was NOT "
         "turned on. Wait 5 s, run `vesk-diag lighting keys status` again and check by eye: if it still "
         "comes back the same, turn the mode on (`vesk-diag lighting keys mode on`), see whether the key lit "
         "up and turn it off (`vesk-diag lighting keys mode off`). Do not write anything else before that.",
         "El teclado confirmó los 27 paquetes, pero la relectura de la tabla muestra todo como estaba antes. "
         "Hay tres explicaciones posibles: (1) el teclado solo guarda la tabla con el modo por tecla "
         "activado (el orden tabla y después modo sería incorrecto); (2) todavía estaba escribiendo en la "
         "memoria cuando llegó la relectura; (3) la lectura 0x42 no devuelve la tabla real. El modo por "
         "tecla NO se activó. Espera 5 s, ejecuta `vesk-diag lighting keys status` de nuevo y compruébalo a "
         "simple vista: si sigue igual, activa el modo (`vesk-diag lighting keys mode on`), mira si la tecla "
         "se encendió y desactívalo (`vesk-diag lighting keys mode off`). No escribas nada más antes de "
         "eso."},
        {C(C::KeyColorsNotStored{manyOffsets(), false}),
         "O teclado confirmou os 27 pacotes, mas a releitura da tabela difere do que foi enviado em 13 "
         "byte(s) (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, …). O modo por tecla NÃO foi ligado. Rode "
         "`vesk-diag lighting keys status` antes de qualquer outra gravação.",
         "The keyboard confirmed the 27 packets, but reading the table back differs from what was sent in 13 "
         "byte(s) (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, …). Per-key mode was NOT turned on. Run `vesk-diag "
         "lighting keys status` before any other write.",
         "El teclado confirmó los 27 paquetes, pero la relectura de la tabla difiere de lo enviado en 13 "
         "byte(s) (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, …). El modo por tecla NO se activó. Ejecuta "
         "`vesk-diag lighting keys status` antes de cualquier otra escritura."},
        {C(C::OutdatedKeyColorSnapshot{126}),
         "A tabela de cores do retrato tem 126 bytes, um formato antigo que não veio do teclado (a tabela "
         "real tem 378 bytes); ela foi ignorada e nada foi gravado. Não há tabela a restaurar; a próxima "
         "pintura guarda no retrato a tabela lida do teclado.",
         "The snapshot's colour table has 126 bytes, an old format that did not come from the keyboard (the "
         "real table has 378 bytes); it was ignored and nothing was written. There is no table to restore; "
         "the next paint saves the table read from the keyboard in the snapshot.",
         "La tabla de colores de la instantánea tiene 126 bytes, un formato antiguo que no vino del teclado "
         "(la tabla real tiene 378 bytes); se ignoró y no se escribió nada. No hay tabla que restaurar; la "
         "próxima pintura guarda en la instantánea la tabla leída del teclado."},
        {C(C::KeyColorsPartlyDone{KeyColorStep::tableWritten, LightingCause(inner()), false, false}),
         "As cores foram gravadas na tabela do teclado, mas o modo por tecla NÃO foi ligado: Relatório com "
         "19 bytes; esperados 20. Aperte uma tecla e rode `vesk-diag lighting keys status`. `vesk-diag "
         "lighting keys reset --yes` devolve a tabela guardada no retrato; se ele mostrar algo estranho, não "
         "grave mais nada e mande a saída para análise.",
         "The colours were written to the keyboard's table, but per-key mode was NOT turned on: Relatório "
         "com 19 bytes; esperados 20. Press a key and run `vesk-diag lighting keys status`. `vesk-diag "
         "lighting keys reset --yes` puts back the table saved in the snapshot; if it shows something odd, "
         "do not write anything else and send the output for analysis.",
         "Los colores se escribieron en la tabla del teclado, pero el modo por tecla NO se activó: Relatório "
         "com 19 bytes; esperados 20. Pulsa una tecla y ejecuta `vesk-diag lighting keys status`. `vesk-diag "
         "lighting keys reset --yes` devuelve la tabla guardada en la instantánea; si muestra algo raro, no "
         "escribas nada más y envía la salida para su análisis."},
        {C(C::KeyColorsPartlyDone{KeyColorStep::tableWritten, LightingCause(inner()), true, false}),
         "As cores foram gravadas na tabela do teclado, mas o modo por tecla NÃO foi ligado: não consegui "
         "reler a tabela para confirmar (Relatório com 19 bytes; esperados 20.). Aperte uma tecla e rode "
         "`vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` devolve a tabela guardada "
         "no retrato; se ele mostrar algo estranho, não grave mais nada e mande a saída para análise.",
         "The colours were written to the keyboard's table, but per-key mode was NOT turned on: não consegui "
         "reler a tabela para confirmar (Relatório com 19 bytes; esperados 20.). Press a key and run "
         "`vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` puts back the table saved "
         "in the snapshot; if it shows something odd, do not write anything else and send the output for "
         "analysis.",
         "Los colores se escribieron en la tabla del teclado, pero el modo por tecla NO se activó: não "
         "consegui reler a tabela para confirmar (Relatório com 19 bytes; esperados 20.). Pulsa una tecla y "
         "ejecuta `vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` devuelve la tabla "
         "guardada en la instantánea; si muestra algo raro, no escribas nada más y envía la salida para su "
         "análisis."},
        {C(C::KeyColorsPartlyDone{KeyColorStep::effectRestored, LightingCause(inner()), false, true}),
         "O efeito foi devolvido ao retrato, mas a tabela de cores por tecla NÃO foi devolvida: Relatório "
         "com 19 bytes; esperados 20. Aperte uma tecla e rode `vesk-diag lighting keys status`. `vesk-diag "
         "lighting keys reset --yes` devolve a tabela guardada no retrato; se ele mostrar algo estranho, não "
         "grave mais nada e mande a saída para análise.",
         "The effect was put back as the snapshot has it, but the per-key colour table was NOT put back: "
         "Relatório com 19 bytes; esperados 20. Press a key and run `vesk-diag lighting keys status`. "
         "`vesk-diag lighting keys reset --yes` puts back the table saved in the snapshot; if it shows "
         "something odd, do not write anything else and send the output for analysis.",
         "El efecto volvió al de la instantánea, pero la tabla de colores por tecla NO se devolvió: "
         "Relatório com 19 bytes; esperados 20. Pulsa una tecla y ejecuta `vesk-diag lighting keys status`. "
         "`vesk-diag lighting keys reset --yes` devuelve la tabla guardada en la instantánea; si muestra "
         "algo raro, no escribas nada más y envía la salida para su análisis."},
        {C(C::KeyboardAway{}),
         "O receptor diz que o teclado não está conectado a ele. Aperte uma tecla para acordá-lo, confira se "
         "está no modo 2.4G e tente de novo.",
         "The receiver says the keyboard is not connected to it. Press a key to wake it, check that it is in "
         "2.4G mode and try again.",
         "El receptor dice que el teclado no está conectado a él. Pulsa una tecla para despertarlo, "
         "comprueba que está en modo 2.4G e inténtalo de nuevo."},
        {C(C::NoSnapshot{}),
         "Não há retrato das luzes guardado: o app ainda não gravou nada no teclado, então não há o que "
         "restaurar.",
         "There is no saved lighting snapshot: the app has not written anything to the keyboard yet, so "
         "there is nothing to restore.",
         "No hay ninguna instantánea de las luces guardada: la app todavía no ha escrito nada en el teclado, "
         "así que no hay nada que restaurar."},
        {C(C::NoKeyColorSnapshot{}),
         "Nenhuma tecla foi pintada ainda (o retrato guardado não tem a tabela de cores), então não há "
         "tabela a restaurar.",
         "No key has been painted yet (the saved snapshot has no colour table), so there is no table to "
         "restore.",
         "Todavía no se ha pintado ninguna tecla (la instantánea guardada no tiene la tabla de colores), así "
         "que no hay tabla que restaurar."},
        {T(T::DeviceNotFound{0x3554, 0xFA09}),
         "Dispositivo 3554:FA09 não encontrado. Confira se o receptor está plugado e se o teclado está no "
         "modo sem fio (veja `vesk-diag list`).",
         "Device 3554:FA09 not found. Check that the receiver is plugged in and the keyboard is in wireless "
         "mode (see `vesk-diag list`).",
         "Dispositivo 3554:FA09 no encontrado. Comprueba que el receptor está conectado y que el teclado "
         "está en modo inalámbrico (mira `vesk-diag list`)."},
        {T(T::VendorInterfaceMissing{0x3554, 0xA}),
         "O dispositivo 3554:000A está conectado, mas não expõe a interface do fabricante (página de uso "
         "0xFF02). Pelo cabo ou por Bluetooth o canal das luzes é outro e não é suportado; use o receptor "
         "2.4G.",
         "The device 3554:000A is connected, but it does not offer the maker's interface (usage page "
         "0xFF02). Over the cable or Bluetooth the lights channel is a different one and is not supported; "
         "use the 2.4G receiver.",
         "El dispositivo 3554:000A está conectado, pero no ofrece la interfaz del fabricante (página de uso "
         "0xFF02). Por cable o Bluetooth el canal de las luces es otro y no es compatible; usa el receptor "
         "2.4G."},
        {T(T::OpenFailed{-1}),
         "Não foi possível abrir a interface do fabricante (erro 0xFFFFFFFF). Se outro programa estiver "
         "usando o teclado em modo exclusivo, feche-o. Se for falta de permissão, instale a regra udev do "
         "Kestrune para o receptor e conecte-o de novo.",
         "The maker's interface could not be opened (error 0xFFFFFFFF). If another program is using the "
         "keyboard exclusively, close it. If permission is missing, install Kestrune's udev rule for the "
         "receiver and plug the receiver in again.",
         "No se pudo abrir la interfaz del fabricante (error 0xFFFFFFFF). Si otro programa está usando el "
         "teclado en modo exclusivo, ciérralo. Si falta permiso, instala la regla udev de Kestrune para el "
         "receptor y vuelve a conectarlo."},
        {T(T::SendFailed{5}),
         "Falha ao enviar o pacote ao teclado (erro 0x5). O teclado pode ter dormido ou saído do alcance: "
         "aperte uma tecla e tente de novo.",
         "Failed to send the packet to the keyboard (error 0x5). The keyboard may have fallen asleep or gone "
         "out of range: press a key and try again.",
         "Error al enviar el paquete al teclado (error 0x5). Puede que el teclado se haya dormido o salido "
         "del alcance: pulsa una tecla e inténtalo de nuevo."},
        {T(T::InvalidReport{"relatório curto"}), "Pacote recusado antes de sair: relatório curto.",
         "Packet refused before it was sent: relatório curto.",
         "Paquete rechazado antes de salir: relatório curto."},
        {T(T::PermissionDenied{}),
         "O Kestrune precisa de acesso ao receptor para falar com as luzes. Instale a regra udev do "
         "Kestrune, que dá ao usuário conectado acesso ao receptor, e conecte o receptor de novo.",
         "Kestrune needs access to the receiver to talk to the lights. Install Kestrune's udev rule, which "
         "gives the logged-in user access to the receiver, and plug the receiver in again.",
         "Kestrune necesita acceso al receptor para hablar con las luces. Instala la regla udev de Kestrune, "
         "que da al usuario conectado acceso al receptor, y vuelve a conectar el receptor."},
        {T(T::SendTimedOut{}),
         "O envio do pacote ao teclado não terminou a tempo. O teclado pode ter dormido ou saído do alcance: "
         "aperte uma tecla e tente de novo.",
         "Sending the packet to the keyboard did not finish in time. The keyboard may have fallen asleep or "
         "gone out of range: press a key and try again.",
         "El envío del paquete al teclado no terminó a tiempo. Puede que el teclado se haya dormido o salido "
         "del alcance: pulsa una tecla e inténtalo de nuevo."},
        {T(T::Closed{}), "O canal com o teclado já foi fechado.",
         "The channel to the keyboard has already been closed.", "El canal con el teclado ya se cerró."},
        {T(T::UnusableAfterTimeout{}),
         "Um envio anterior ao teclado travou e nada mais é enviado por este canal. Feche e abra o canal de "
         "novo (no `vesk-diag`, rode o comando outra vez).",
         "An earlier send to the keyboard got stuck and nothing more is sent through this channel. Close the "
         "channel and open it again (in `vesk-diag`, run the command again).",
         "Un envío anterior al teclado se atascó y ya no se envía nada por este canal. Cierra el canal y "
         "ábrelo de nuevo (en `vesk-diag`, ejecuta el comando otra vez)."},
        {L(L::PayloadTooLong{15}), "Pacote com 15 bytes de dados; o máximo é 14.",
         "Pacote com 15 bytes de dados; o máximo é 14.", "Pacote com 15 bytes de dados; o máximo é 14."},
        {L(L::InvalidSub{9}), "Subcomando 9 inválido.", "Subcomando 9 inválido.", "Subcomando 9 inválido."},
        {L(L::InvalidTotal{0}), "Total de pacotes 0 inválido.", "Total de pacotes 0 inválido.",
         "Total de pacotes 0 inválido."},
        {L(L::IndexOutOfRange{4, 3}), "Índice 4 fora do total de 3 pacotes.",
         "Índice 4 fora do total de 3 pacotes.", "Índice 4 fora do total de 3 pacotes."},
        {L(L::NotAReadCommand{LightingCommand::writeLEDBlock}), "O comando não é de leitura.",
         "O comando não é de leitura.", "O comando não é de leitura."},
        {L(L::WrongReportLength{19}), "Relatório com 19 bytes; esperados 20.",
         "Relatório com 19 bytes; esperados 20.", "Relatório com 19 bytes; esperados 20."},
        {L(L::NotAVendorReport{0x5}), "Relatório com ID 0x5 não é do canal das luzes.",
         "Relatório com ID 0x5 não é do canal das luzes.", "Relatório com ID 0x5 não é do canal das luzes."},
        {L(L::InconsistentTotal{10, 9}),
         "O teclado mudou o total de pacotes no meio da resposta (10 e depois 9).",
         "O teclado mudou o total de pacotes no meio da resposta (10 e depois 9).",
         "O teclado mudou o total de pacotes no meio da resposta (10 e depois 9)."},
        {L(L::IncompleteBlock{{3, 7}}), "Resposta incompleta (faltam os pedaços 3, 7).",
         "Resposta incompleta (faltam os pedaços 3, 7).", "Resposta incompleta (faltam os pedaços 3, 7)."},
        {L(L::MalformedChunk{2}), "O pedaço 2 da resposta veio com tamanho errado.",
         "O pedaço 2 da resposta veio com tamanho errado.",
         "O pedaço 2 da resposta veio com tamanho errado."},
        {L(L::WrongBlockLength{127}), "O bloco de luz tem 127 bytes; esperados 128.",
         "O bloco de luz tem 127 bytes; esperados 128.", "O bloco de luz tem 127 bytes; esperados 128."},
        {L(L::WrongKeyColorTableLength{377}),
         "A tabela de cores por tecla tem 377 bytes; esperados 378. Nada será gravado a partir dela.",
         "A tabela de cores por tecla tem 377 bytes; esperados 378. Nada será gravado a partir dela.",
         "A tabela de cores por tecla tem 377 bytes; esperados 378. Nada será gravado a partir dela."},
        {L(L::KeyLEDOutOfRange{126}), "LED 126 fora da faixa de 0 a 125.",
         "LED 126 fora da faixa de 0 a 125.", "LED 126 fora da faixa de 0 a 125."},
        {L(L::BrightnessOutOfRange{10}), "Brilho 10 fora da faixa de 0 a 9.",
         "Brilho 10 fora da faixa de 0 a 9.", "Brilho 10 fora da faixa de 0 a 9."},
        {L(L::SpeedOutOfRange{5}), "Velocidade 5 fora da faixa de 0 a 4.",
         "Velocidade 5 fora da faixa de 0 a 4.", "Velocidade 5 fora da faixa de 0 a 4."},
        {L(L::ColorOutOfRange{8}), "Cor 8 fora da faixa de 0 a 7.", "Cor 8 fora da faixa de 0 a 7.",
         "Cor 8 fora da faixa de 0 a 7."},
        {L(L::UnknownEffect{30}),
         "O teclado está num efeito desconhecido (id 30); o app não mexe nas configurações dele.",
         "The keyboard is in an unknown effect (id 30); the app leaves its settings alone.",
         "El teclado está en un efecto desconocido (id 30); la app no toca sus ajustes."},
        {L(L::BatteryOutOfRange{0}), "Bateria com valor 0, fora de 1 a 100.",
         "Bateria com valor 0, fora de 1 a 100.", "Bateria com valor 0, fora de 1 a 100."},
        {L(L::EffectHasNoSettingsSlot{21}),
         "O efeito atual (id 21) não tem brilho próprio para ajustar (apagado ou modo por tecla).",
         "The current effect (id 21) has no brightness of its own to adjust (off or per-key mode).",
         "El efecto actual (id 21) no tiene brillo propio que ajustar (apagado o modo por tecla)."},
        {L(L::EffectHasNoSpeed{LightEffect::fixed}), "O efeito atual não tem velocidade.",
         "The current effect has no speed.", "El efecto actual no tiene velocidad."},
        {L(L::EffectHasNoColor{LightEffect::rainbow}), "O efeito atual não tem cor.",
         "The current effect has no colour.", "El efecto actual no tiene color."},
        {L(L::KeyboardReportedError{}), "O teclado respondeu com um erro.",
         "The keyboard answered with an error.", "El teclado respondió con un error."},
        {L(L::MissingSignature{}),
         "O bloco de luz não tem a assinatura 5A A5 nos bytes 126–127: não parece o bloco certo, então nada "
         "será gravado a partir dele.",
         "The lighting block does not have the 5A A5 signature in bytes 126–127: it does not look like the "
         "right block, so nothing will be written from it.",
         "El bloque de luz no tiene la firma 5A A5 en los bytes 126–127: no parece el bloque correcto, así "
         "que no se escribirá nada a partir de él."},
        {L(L::BatteryReplyTooShort{}), "A resposta da bateria veio vazia.",
         "A resposta da bateria veio vazia.", "A resposta da bateria veio vazia."},
        {L(L::OnlineReplyTooShort{}), "A resposta de \"teclado presente\" veio vazia.",
         "A resposta de \"teclado presente\" veio vazia.", "A resposta de \"teclado presente\" veio vazia."},
        {L(L::PerKeyNotSupported{}), "O modo por tecla não é suportado.",
         "The per-key mode is not supported.", "El modo por tecla no es compatible."},
        {LightingSessionError{},
         "As luzes só funcionam pelo receptor 2.4G do teclado. Pelo cabo ou por Bluetooth o canal das luzes "
         "é outro e não é suportado.",
         "The lights only work through the keyboard's 2.4G receiver. Over the cable or Bluetooth the lights "
         "channel is a different one and is not supported.",
         "Las luces solo funcionan con el receptor 2.4G del teclado. Por cable o Bluetooth el canal de las "
         "luces es otro y no es compatible."},
        {LightingChannelGateError{},
         "O canal do teclado demorou demais para ficar livre. Tente de novo daqui a pouco.",
         "O canal do teclado demorou demais para ficar livre. Tente de novo daqui a pouco.",
         "O canal do teclado demorou demais para ficar livre. Tente de novo daqui a pouco."},
        {LightingCancelled{}, "A operação com o teclado foi cancelada.",
         "A operação com o teclado foi cancelada.", "A operação com o teclado foi cancelada."},
        {LightingClockError{"o relógio parou"}, "o relógio parou", "o relógio parou", "o relógio parou"},
        {W(W::WriteLimited{std::chrono::milliseconds(1500)}),
         "Muitas gravações seguidas: para poupar a memória do teclado, a mudança fica guardada e será "
         "gravada em cerca de 1 s.",
         "Too many writes in a row: to spare the keyboard's memory, the change is kept and will be written "
         "in about 1 s.",
         "Demasiadas escrituras seguidas: para cuidar la memoria del teclado, el cambio se guarda y se "
         "escribirá en unos 1 s."},
        {W(W::WriteLimited{std::chrono::seconds(30)}),
         "Muitas gravações seguidas: para poupar a memória do teclado, a mudança fica guardada e será "
         "gravada em cerca de 30 s.",
         "Too many writes in a row: to spare the keyboard's memory, the change is kept and will be written "
         "in about 30 s.",
         "Demasiadas escrituras seguidas: para cuidar la memoria del teclado, el cambio se guarda y se "
         "escribirá en unos 30 s."},
        {W(W::WriteLimited{std::chrono::seconds(61)}),
         "Muitas gravações seguidas: para poupar a memória do teclado, a mudança fica guardada e será "
         "gravada em cerca de 2 min.",
         "Too many writes in a row: to spare the keyboard's memory, the change is kept and will be written "
         "in about 2 min.",
         "Demasiadas escrituras seguidas: para cuidar la memoria del teclado, el cambio se guarda y se "
         "escribirá en unos 2 min."},
        {W(W::NothingToWrite{}), "As mudanças se anularam: o teclado já está como estava.",
         "The changes cancelled each other out: the keyboard is already as it was.",
         "Los cambios se anularon entre sí: el teclado ya está como estaba."},
        {W(W::SupersededByNewerKeyRequest{}),
         "Outro pedido de cores por tecla chegou antes desta gravação e tomou o lugar dela.",
         "Another per-key colour request arrived before this write and took its place.",
         "Otra petición de colores por tecla llegó antes de esta escritura y ocupó su lugar."},
        {W(W::KeyColorsDiscardedAtQuit{}), "As cores não foram aplicadas porque o app foi encerrado.",
         "The colours were not applied because the app was quit.",
         "Los colores no se aplicaron porque la app se cerró."},
    };
}

// The language is passed as an argument, so no language scope has to be set up first and one run
// can cover all three. The totals in the texts fit the sizes they mention: with at most 14 data
// bytes in a packet, the 128-byte lighting block needs 10 packets, since 9 carry only 126 bytes,
// and the 378-byte colour table fills exactly 27. The same 378 is three bytes for each of the 126
// LEDs numbered 0 to 125. A change to one of these sizes would therefore touch many rows at once.
TEST(LightingFailureWordsTest, EveryKindReadsAsItDidInEachLanguage) {
    // The loop keeps the returned vector alive until it ends, so the reference stays valid, and
    // taking rows by reference avoids copying nested failures again. The checks inside are
    // expectations, not assertions: a mismatch is recorded and the loop goes on, so one run
    // reports the wrong rows together, in whichever languages they fail. The output carries no row
    // number; the row has to be found by the texts that GoogleTest prints for the two sides.
    for (const Words& words : everyKind()) {
        // For an interrupted write the text says where it stopped, how many packets were accepted,
        // and what came of writing the old data back. That outcome decides the advice: Restored
        // ends with a confirmation and no command, RestoredButUnreadable asks only for a status
        // check before another write, and the remaining outcomes also name the reset command. The
        // block and the table cannot share one sentence with the noun swapped, because Portuguese
        // changes the pronouns too ("relê-lo" for the block, "relê-la" for the table), and the
        // table's commands contain "keys".
        EXPECT_EQ(LightsErrorText::message(words.failure, AppLanguage::portuguese), words.portuguese);
        // Flags choose between whole sentences here. KeyColorsPartlyDone at tableWritten says that
        // per-key mode was NOT turned on, and at effectRestored that the table was NOT put back;
        // its first flag decides whether the cause follows the colon directly or stands in
        // parentheses after a note that the table could not be read again. KeyColorsNotStored with
        // true and an empty list says that the table reads as it did before and offers three
        // explanations, while false with offsets gives their count and the list.
        // KeyColorsNotWritten stays cautious even with 0 packets accepted, since an echo may have
        // been lost.
        EXPECT_EQ(LightsErrorText::message(words.failure, AppLanguage::english), words.english);
        // The waiting times show how WriteLimited rounds, in Spanish as in the other two
        // languages. 1500 ms reads "en unos 1 s", so the fraction of a second is dropped, and 30 s
        // stays as it is. 61 s reads "en unos 2 min", so minutes are rounded up: one second past a
        // full minute already counts as another. The two directions differ, and a single rounding
        // rule for both units would break either the first row or the last.
        EXPECT_EQ(LightsErrorText::message(words.failure, AppLanguage::spanish), words.spanish);
    }
}

} // namespace
} // namespace kestrune
