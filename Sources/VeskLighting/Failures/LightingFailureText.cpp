#include "VeskLighting/Failures/LightingFailureText.hpp"

#include "Platform/Text/TextFormat.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace kestrune {

namespace {

// Every sentence of a lighting failure, as a Portuguese format. The folder and the permission steps
// are those of Linux.
struct S {
    static constexpr std::string_view keyboardAway =
        "O receptor diz que o teclado não está conectado a ele. Aperte uma tecla para acordá-lo, confira se "
        "está no modo 2.4G e tente de novo.";
    static constexpr std::string_view noReply = "O teclado não respondeu ao pedido %@. Aperte uma tecla para "
                                                "acordá-lo (ele dorme sozinho) e tente de novo.";
    static constexpr std::string_view readIncomplete =
        "A resposta ao pedido %@ veio incompleta (faltaram os pedaços %@) mesmo depois de %@ tentativas.";
    static constexpr std::string_view writeFailed = "Falha ao gravar o pacote %@ de %@: %@. %@";
    static constexpr std::string_view causeRejected =
        "o teclado recusou o pacote (erro de soma) em todas as tentativas";
    static constexpr std::string_view causeNotConfirmed =
        "o teclado não confirmou o pacote em %@ tentativas (dormindo ou fora de alcance?)";
    static constexpr std::string_view nothingWritten = "Nada foi gravado.";
    static constexpr std::string_view partlyWritten =
        "%@ de %@ pacotes já tinham sido aceitos; o bloco pode ter ficado pela metade. %@";
    static constexpr std::string_view transportFailedDuringWrite =
        "Falha ao enviar o pacote %@ de %@ (%@ confirmados antes): %@";
    static constexpr std::string_view writeInterrupted =
        "A gravação parou no meio: %@. %@ de %@ pacotes já tinham sido aceitos, então o bloco pode ter "
        "ficado pela metade. %@";
    static constexpr std::string_view snapshotUnreadable =
        "O retrato das luzes guardado não pôde ser lido (%@). Nada foi enviado ao teclado. Confira ou apague "
        "o arquivo lighting-snapshot.json em ~/.config/Kestrune.";
    static constexpr std::string_view snapshotNotSaved =
        "Não foi possível guardar o retrato das luzes antes de gravar (%@). Nada foi enviado ao teclado.";
    static constexpr std::string_view unsignedBlock =
        "O bloco lido do teclado não tem a assinatura 5A A5 (bytes 126 e 127), então não parece o bloco "
        "certo. Nada foi gravado. Aperte uma tecla, rode `vesk-diag lighting status` e mande a saída para "
        "análise antes de qualquer outra gravação.";
    static constexpr std::string_view wholeBlockRefused =
        "O retrato inteiro não foi regravado: %@. Nada foi enviado ao teclado.";
    static constexpr std::string_view noSnapshot = "Não há retrato das luzes guardado: o app ainda não "
                                                   "gravou nada no teclado, então não há o que restaurar.";
    static constexpr std::string_view keyColorReplyUnexpected =
        "O teclado respondeu à leitura das cores por tecla com %@ pacotes; o esperado são %@. Nada foi "
        "gravado.";
    static constexpr std::string_view keyColorsNotWritten =
        "A tabela de cores por tecla não foi gravada: %@. Provavelmente nada foi gravado, mas um pacote pode "
        "ter sido aceito sem que o eco chegasse.";
    static constexpr std::string_view keyColorWriteInterrupted =
        "A gravação das cores por tecla parou no meio: %@. %@ de %@ pacotes já tinham sido aceitos, então a "
        "tabela pode ter ficado pela metade (ela só aparece no modo por tecla). %@";
    static constexpr std::string_view keyColorsNotStoredUnchanged =
        "O teclado confirmou os %@ pacotes, mas a releitura da tabela mostra tudo como estava antes. Há três "
        "explicações possíveis: (1) o teclado só guarda a tabela com o modo por tecla ligado (a ordem tabela "
        "e depois modo estaria errada); (2) ele ainda estava gravando na memória quando a releitura chegou; "
        "(3) a leitura 0x42 não devolve a tabela de verdade. O modo por tecla NÃO foi ligado. Espere 5 s, "
        "rode `vesk-diag lighting keys status` de novo e confira a olho: se ainda vier igual, ligue o modo "
        "(`vesk-diag lighting keys mode on`), veja se a tecla acendeu e desligue (`vesk-diag lighting keys "
        "mode off`). Não grave mais nada antes disso.";
    static constexpr std::string_view keyColorsNotStoredDiffers =
        "O teclado confirmou os %@ pacotes, mas a releitura da tabela difere do que foi enviado em %@ "
        "byte(s) (%@). O modo por tecla NÃO foi ligado. Rode `vesk-diag lighting keys status` antes de "
        "qualquer outra gravação.";
    static constexpr std::string_view keyColorsPartlyDoneTable =
        "As cores foram gravadas na tabela do teclado, mas o modo por tecla NÃO foi ligado: %@ %@";
    static constexpr std::string_view keyColorsPartlyDoneEffect =
        "O efeito foi devolvido ao retrato, mas a tabela de cores por tecla NÃO foi devolvida: %@ %@";
    static constexpr std::string_view noKeyColorSnapshot =
        "Nenhuma tecla foi pintada ainda (o retrato guardado não tem a tabela de cores), então não há tabela "
        "a restaurar.";
    static constexpr std::string_view outdatedKeyColorSnapshot =
        "A tabela de cores do retrato tem %@ bytes, um formato antigo que não veio do teclado (a tabela real "
        "tem %@ bytes); ela foi ignorada e nada foi gravado. Não há tabela a restaurar; a próxima pintura "
        "guarda no retrato a tabela lida do teclado.";
    static constexpr std::string_view whatToDoNextKeys =
        "Aperte uma tecla e rode `vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` "
        "devolve a tabela guardada no retrato; se ele mostrar algo estranho, não grave mais nada e mande a "
        "saída para análise.";
    static constexpr std::string_view keysNotAttempted = "Não tentei regravar a tabela de antes: %@. %@";
    static constexpr std::string_view keysRestored =
        "A tabela que estava lá antes foi regravada e a releitura confirma que ela voltou ao que era.";
    static constexpr std::string_view keysRestoredButDiffers =
        "Regravei a tabela de antes, mas a releitura difere dela nos bytes %@. %@";
    static constexpr std::string_view keysRestoredButUnreadable =
        "Regravei a tabela de antes, mas não consegui relê-la para confirmar (%@). Rode `vesk-diag lighting "
        "keys status` antes de qualquer outra gravação.";
    static constexpr std::string_view keysRecoveryFailed =
        "Também não consegui regravar a tabela de antes (%@). %@";
    static constexpr std::string_view whatToDoNext =
        "Aperte uma tecla e rode `vesk-diag lighting status`. Se ele mostrar as luzes erradas, `vesk-diag "
        "lighting reset --yes` devolve só os campos de luz ao retrato guardado. Se disser que o bloco perdeu "
        "a assinatura, não grave mais nada: mande a saída para análise.";
    static constexpr std::string_view channelStuck =
        "o canal com o teclado travou ou foi fechado, e nada mais é enviado por ele";
    static constexpr std::string_view notAttempted = "Não tentei regravar o bloco de antes: %@. %@";
    static constexpr std::string_view restored =
        "O bloco que estava lá antes foi regravado e a releitura confirma que as luzes voltaram ao que eram.";
    static constexpr std::string_view restoredButDiffers =
        "Regravei o bloco de antes, mas a releitura difere dele nos bytes %@. %@";
    static constexpr std::string_view restoredButUnreadable =
        "Regravei o bloco de antes, mas não consegui relê-lo para confirmar (%@). Rode `vesk-diag lighting "
        "status` antes de qualquer outra gravação.";
    static constexpr std::string_view recoveryFailed =
        "Também não consegui regravar o bloco de antes (%@). %@";
    static constexpr std::string_view stoppedRejected =
        "o teclado recusou o pacote %@ (erro de soma) em todas as tentativas";
    static constexpr std::string_view stoppedNotConfirmed =
        "o teclado não confirmou o pacote %@ em %@ tentativas (dormindo ou fora de alcance?)";
    static constexpr std::string_view stoppedSendFailed = "o envio do pacote %@ falhou (%@)";
    static constexpr std::string_view deviceNotFound =
        "Dispositivo %@ não encontrado. Confira se o receptor está plugado e se o teclado está no modo sem "
        "fio (veja `vesk-diag list`).";
    static constexpr std::string_view vendorInterfaceMissing =
        "O dispositivo %@ está conectado, mas não expõe a interface do fabricante (página de uso 0xFF02). "
        "Pelo cabo ou por Bluetooth o canal das luzes é outro e não é suportado; use o receptor 2.4G.";
    static constexpr std::string_view openFailed =
        "Não foi possível abrir a interface do fabricante (erro %@). Se outro programa estiver usando o "
        "teclado em modo exclusivo, feche-o. Se for falta de permissão, instale a regra udev do Kestrune "
        "para o receptor e conecte-o de novo.";
    static constexpr std::string_view sendFailed =
        "Falha ao enviar o pacote ao teclado (erro %@). O teclado pode ter dormido ou saído do alcance: "
        "aperte uma tecla e tente de novo.";
    static constexpr std::string_view sendTimedOut =
        "O envio do pacote ao teclado não terminou a tempo. O teclado pode ter dormido ou saído do alcance: "
        "aperte uma tecla e tente de novo.";
    static constexpr std::string_view invalidReport = "Pacote recusado antes de sair: %@.";
    static constexpr std::string_view channelClosed = "O canal com o teclado já foi fechado.";
    static constexpr std::string_view unusableAfterTimeout =
        "Um envio anterior ao teclado travou e nada mais é enviado por este canal. Feche e abra o canal de "
        "novo (no `vesk-diag`, rode o comando outra vez).";
    static constexpr std::string_view notTheReceiver =
        "As luzes só funcionam pelo receptor 2.4G do teclado. Pelo cabo ou por Bluetooth o canal das luzes é "
        "outro e não é suportado.";
    static constexpr std::string_view nothingToWrite =
        "As mudanças se anularam: o teclado já está como estava.";
    static constexpr std::string_view keyRequestSuperseded =
        "Outro pedido de cores por tecla chegou antes desta gravação e tomou o lugar dela.";
    static constexpr std::string_view keyColorsDiscardedAtQuit =
        "As cores não foram aplicadas porque o app foi encerrado.";
    static constexpr std::string_view writeLimited =
        "Muitas gravações seguidas: para poupar a memória do teclado, a mudança fica guardada e será gravada "
        "em cerca de %@.";
    static constexpr std::string_view missingSignature =
        "O bloco de luz não tem a assinatura 5A A5 nos bytes 126–127: não parece o bloco certo, então nada "
        "será gravado a partir dele.";
    static constexpr std::string_view unknownEffect =
        "O teclado está num efeito desconhecido (id %@); o app não mexe nas configurações dele.";
    static constexpr std::string_view effectHasNoSettingsSlot =
        "O efeito atual (id %@) não tem brilho próprio para ajustar (apagado ou modo por tecla).";
    static constexpr std::string_view effectHasNoSpeed = "O efeito atual não tem velocidade.";
    static constexpr std::string_view effectHasNoColor = "O efeito atual não tem cor.";
    static constexpr std::string_view perKeyNotSupported = "O modo por tecla não é suportado.";
    static constexpr std::string_view keyboardReportedError = "O teclado respondeu com um erro.";
    // Sentences that read in Portuguese in every language.
    static constexpr std::string_view alreadyTheSnapshot = "já era a regravação do retrato";
    static constexpr std::string_view readBackFailed = "não consegui reler a tabela para confirmar (%@).";
    static constexpr std::string_view channelGateBusy =
        "O canal do teclado demorou demais para ficar livre. Tente de novo daqui a pouco.";
    static constexpr std::string_view cancelled = "A operação com o teclado foi cancelada.";
    static constexpr std::string_view payloadTooLong = "Pacote com %@ bytes de dados; o máximo é 14.";
    static constexpr std::string_view invalidSub = "Subcomando %@ inválido.";
    static constexpr std::string_view invalidTotal = "Total de pacotes %@ inválido.";
    static constexpr std::string_view indexOutOfRange = "Índice %@ fora do total de %@ pacotes.";
    static constexpr std::string_view notAReadCommand = "O comando não é de leitura.";
    static constexpr std::string_view wrongReportLength = "Relatório com %@ bytes; esperados 20.";
    static constexpr std::string_view notAVendorReport = "Relatório com ID %@ não é do canal das luzes.";
    static constexpr std::string_view inconsistentTotal =
        "O teclado mudou o total de pacotes no meio da resposta (%@ e depois %@).";
    static constexpr std::string_view incompleteBlock = "Resposta incompleta (faltam os pedaços %@).";
    static constexpr std::string_view malformedChunk = "O pedaço %@ da resposta veio com tamanho errado.";
    static constexpr std::string_view wrongBlockLength = "O bloco de luz tem %@ bytes; esperados 128.";
    static constexpr std::string_view wrongKeyColorTableLength =
        "A tabela de cores por tecla tem %@ bytes; esperados 378. Nada será gravado a partir dela.";
    static constexpr std::string_view keyLEDOutOfRange = "LED %@ fora da faixa de 0 a 125.";
    static constexpr std::string_view brightnessOutOfRange = "Brilho %@ fora da faixa de 0 a 9.";
    static constexpr std::string_view speedOutOfRange = "Velocidade %@ fora da faixa de 0 a 4.";
    static constexpr std::string_view colorOutOfRange = "Cor %@ fora da faixa de 0 a 7.";
    static constexpr std::string_view batteryOutOfRange = "Bateria com valor %@, fora de 1 a 100.";
    static constexpr std::string_view batteryReplyTooShort = "A resposta da bateria veio vazia.";
    static constexpr std::string_view onlineReplyTooShort = "A resposta de \"teclado presente\" veio vazia.";
    // Worded in English and Spanish as the lighting bridge's own sentence for a missing permission.
    static constexpr std::string_view permissionDenied =
        "Sem permissão para abrir o teclado: instale a regra udev do Kestrune, que dá ao usuário conectado "
        "acesso ao receptor, conecte o receptor de novo e rode o comando de novo.";
};

constexpr TranslationEntry lightingFailureRows[] = {
    {S::keyboardAway,
     {"The receiver says the keyboard is not connected to it. Press a key to wake it, check that it is in "
      "2.4G mode and try again.",
      "El receptor dice que el teclado no está conectado a él. Pulsa una tecla para despertarlo, comprueba "
      "que está en modo 2.4G e inténtalo de nuevo."}},
    {S::noReply,
     {"The keyboard did not answer request %@. Press a key to wake it (it falls asleep on its own) and try "
      "again.",
      "El teclado no respondió a la petición %@. Pulsa una tecla para despertarlo (se duerme solo) e "
      "inténtalo de nuevo."}},
    {S::readIncomplete,
     {"The answer to request %@ came back incomplete (pieces %@ were missing) even after %@ attempts.",
      "La respuesta a la petición %@ llegó incompleta (faltaron los fragmentos %@) incluso tras %@ "
      "intentos."}},
    {S::writeFailed,
     {"Failed to write packet %@ of %@: %@. %@", "Error al escribir el paquete %@ de %@: %@. %@"}},
    {S::causeRejected,
     {"the keyboard rejected the packet (checksum error) on every attempt",
      "el teclado rechazó el paquete (error de suma) en todos los intentos"}},
    {S::causeNotConfirmed,
     {"the keyboard did not confirm the packet in %@ attempts (asleep or out of range?)",
      "el teclado no confirmó el paquete en %@ intentos (¿dormido o fuera de alcance?)"}},
    {S::nothingWritten, {"Nothing was written.", "No se escribió nada."}},
    {S::partlyWritten,
     {"%@ of %@ packets had already been accepted; the block may have been left half-written. %@",
      "%@ de %@ paquetes ya habían sido aceptados; el bloque puede haber quedado a medias. %@"}},
    {S::transportFailedDuringWrite,
     {"Failed to send packet %@ of %@ (%@ confirmed before): %@",
      "Error al enviar el paquete %@ de %@ (%@ confirmados antes): %@"}},
    {S::writeInterrupted,
     {"The write stopped halfway: %@. %@ of %@ packets had already been accepted, so the block may have been "
      "left half-written. %@",
      "La escritura se detuvo a medias: %@. %@ de %@ paquetes ya habían sido aceptados, así que el bloque "
      "puede haber quedado a medias. %@"}},
    {S::snapshotUnreadable,
     {"The saved lighting snapshot could not be read (%@). Nothing was sent to the keyboard. Check or delete "
      "the file lighting-snapshot.json in ~/.config/Kestrune.",
      "La instantánea guardada de las luces no se pudo leer (%@). No se envió nada al teclado. Revisa o "
      "borra el archivo lighting-snapshot.json en ~/.config/Kestrune."}},
    {S::snapshotNotSaved,
     {"The lighting snapshot could not be saved before writing (%@). Nothing was sent to the keyboard.",
      "No se pudo guardar la instantánea de las luces antes de escribir (%@). No se envió nada al teclado."}},
    {S::unsignedBlock,
     {"The block read from the keyboard does not have the 5A A5 signature (bytes 126 and 127), so it does "
      "not look like the right block. Nothing was written. Press a key, run `vesk-diag lighting status` and "
      "send the output for analysis before any other write.",
      "El bloque leído del teclado no tiene la firma 5A A5 (bytes 126 y 127), así que no parece el bloque "
      "correcto. No se escribió nada. Pulsa una tecla, ejecuta `vesk-diag lighting status` y envía la salida "
      "para su análisis antes de cualquier otra escritura."}},
    {S::wholeBlockRefused,
     {"The whole snapshot was not written back: %@. Nothing was sent to the keyboard.",
      "La instantánea completa no se volvió a escribir: %@. No se envió nada al teclado."}},
    {S::noSnapshot,
     {"There is no saved lighting snapshot: the app has not written anything to the keyboard yet, so there "
      "is nothing to restore.",
      "No hay ninguna instantánea de las luces guardada: la app todavía no ha escrito nada en el teclado, "
      "así que no hay nada que restaurar."}},
    {S::keyColorReplyUnexpected,
     {"The keyboard answered the per-key colour read with %@ packets; %@ are expected. Nothing was written.",
      "El teclado respondió a la lectura de los colores por tecla con %@ paquetes; se esperaban %@. No se "
      "escribió nada."}},
    {S::keyColorsNotWritten,
     {"The per-key colour table was not written: %@. Most likely nothing was written, but a packet may have "
      "been accepted without its echo arriving.",
      "La tabla de colores por tecla no se escribió: %@. Lo más probable es que no se escribiera nada, pero "
      "un paquete pudo aceptarse sin que llegara su eco."}},
    {S::keyColorWriteInterrupted,
     {"Writing the per-key colours stopped halfway: %@. %@ of %@ packets had already been accepted, so the "
      "table may have been left half-written (it only shows in per-key mode). %@",
      "La escritura de los colores por tecla se detuvo a medias: %@. %@ de %@ paquetes ya habían sido "
      "aceptados, así que la tabla puede haber quedado a medias (solo se ve en el modo por tecla). %@"}},
    {S::keyColorsNotStoredUnchanged,
     {"The keyboard confirmed the %@ packets, but reading the table back shows everything as it was before. "
      "There are three possible explanations: (1) the keyboard only keeps the table with per-key mode on "
      "(the order table, then mode would be wrong); (2) it was still writing to its memory when the "
      "read-back arrived; (3) the 0x42 read does not return the real table. Per-key mode was NOT turned on. "
      "Wait 5 s, run `vesk-diag lighting keys status` again and check by eye: if it still comes back the "
      "same, turn the mode on (`vesk-diag lighting keys mode on`), see whether the key lit up and turn it "
      "off (`vesk-diag lighting keys mode off`). Do not write anything else before that.",
      "El teclado confirmó los %@ paquetes, pero la relectura de la tabla muestra todo como estaba antes. "
      "Hay tres explicaciones posibles: (1) el teclado solo guarda la tabla con el modo por tecla activado "
      "(el orden tabla y después modo sería incorrecto); (2) todavía estaba escribiendo en la memoria cuando "
      "llegó la relectura; (3) la lectura 0x42 no devuelve la tabla real. El modo por tecla NO se activó. "
      "Espera 5 s, ejecuta `vesk-diag lighting keys status` de nuevo y compruébalo a simple vista: si sigue "
      "igual, activa el modo (`vesk-diag lighting keys mode on`), mira si la tecla se encendió y desactívalo "
      "(`vesk-diag lighting keys mode off`). No escribas nada más antes de eso."}},
    {S::keyColorsNotStoredDiffers,
     {"The keyboard confirmed the %@ packets, but reading the table back differs from what was sent in %@ "
      "byte(s) (%@). Per-key mode was NOT turned on. Run `vesk-diag lighting keys status` before any other "
      "write.",
      "El teclado confirmó los %@ paquetes, pero la relectura de la tabla difiere de lo enviado en %@ "
      "byte(s) (%@). El modo por tecla NO se activó. Ejecuta `vesk-diag lighting keys status` antes de "
      "cualquier otra escritura."}},
    {S::keyColorsPartlyDoneTable,
     {"The colours were written to the keyboard's table, but per-key mode was NOT turned on: %@ %@",
      "Los colores se escribieron en la tabla del teclado, pero el modo por tecla NO se activó: %@ %@"}},
    {S::keyColorsPartlyDoneEffect,
     {"The effect was put back as the snapshot has it, but the per-key colour table was NOT put back: %@ %@",
      "El efecto volvió al de la instantánea, pero la tabla de colores por tecla NO se devolvió: %@ %@"}},
    {S::noKeyColorSnapshot,
     {"No key has been painted yet (the saved snapshot has no colour table), so there is no table to "
      "restore.",
      "Todavía no se ha pintado ninguna tecla (la instantánea guardada no tiene la tabla de colores), así "
      "que no hay tabla que restaurar."}},
    {S::outdatedKeyColorSnapshot,
     {"The snapshot's colour table has %@ bytes, an old format that did not come from the keyboard (the real "
      "table has %@ bytes); it was ignored and nothing was written. There is no table to restore; the next "
      "paint saves the table read from the keyboard in the snapshot.",
      "La tabla de colores de la instantánea tiene %@ bytes, un formato antiguo que no vino del teclado (la "
      "tabla real tiene %@ bytes); se ignoró y no se escribió nada. No hay tabla que restaurar; la próxima "
      "pintura guarda en la instantánea la tabla leída del teclado."}},
    {S::whatToDoNextKeys,
     {"Press a key and run `vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` puts back "
      "the table saved in the snapshot; if it shows something odd, do not write anything else and send the "
      "output for analysis.",
      "Pulsa una tecla y ejecuta `vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` "
      "devuelve la tabla guardada en la instantánea; si muestra algo raro, no escribas nada más y envía la "
      "salida para su análisis."}},
    {S::keysNotAttempted,
     {"I did not try to write the previous table back: %@. %@",
      "No intenté volver a escribir la tabla anterior: %@. %@"}},
    {S::keysRestored,
     {"The table that was there before was written back, and reading it back confirms it is as it was.",
      "La tabla que había antes se volvió a escribir y la relectura confirma que volvió a ser la de antes."}},
    {S::keysRestoredButDiffers,
     {"I wrote the previous table back, but reading it back differs from it in bytes %@. %@",
      "Volví a escribir la tabla anterior, pero la relectura difiere de ella en los bytes %@. %@"}},
    {S::keysRestoredButUnreadable,
     {"I wrote the previous table back, but could not read it back to confirm (%@). Run `vesk-diag lighting "
      "keys status` before any other write.",
      "Volví a escribir la tabla anterior, pero no pude releerla para confirmarlo (%@). Ejecuta `vesk-diag "
      "lighting keys status` antes de cualquier otra escritura."}},
    {S::keysRecoveryFailed,
     {"I could not write the previous table back either (%@). %@",
      "Tampoco pude volver a escribir la tabla anterior (%@). %@"}},
    {S::whatToDoNext,
     {"Press a key and run `vesk-diag lighting status`. If it shows the wrong lights, `vesk-diag lighting "
      "reset --yes` puts only the light fields back as the saved snapshot has them. If it says the block "
      "lost its signature, do not write anything else: send the output for analysis.",
      "Pulsa una tecla y ejecuta `vesk-diag lighting status`. Si muestra las luces equivocadas, `vesk-diag "
      "lighting reset --yes` devuelve solo los campos de luz a la instantánea guardada. Si dice que el "
      "bloque perdió la firma, no escribas nada más: envía la salida para su análisis."}},
    {S::channelStuck,
     {"the channel to the keyboard got stuck or was closed, and nothing more is sent through it",
      "el canal con el teclado se atascó o se cerró, y ya no se envía nada por él"}},
    {S::notAttempted,
     {"I did not try to write the previous block back: %@. %@",
      "No intenté volver a escribir el bloque anterior: %@. %@"}},
    {S::restored,
     {"The block that was there before was written back, and reading it back confirms the lights are as they "
      "were.",
      "El bloque que había antes se volvió a escribir y la relectura confirma que las luces volvieron a ser "
      "las de antes."}},
    {S::restoredButDiffers,
     {"I wrote the previous block back, but reading it back differs from it in bytes %@. %@",
      "Volví a escribir el bloque anterior, pero la relectura difiere de él en los bytes %@. %@"}},
    {S::restoredButUnreadable,
     {"I wrote the previous block back, but could not read it back to confirm (%@). Run `vesk-diag lighting "
      "status` before any other write.",
      "Volví a escribir el bloque anterior, pero no pude releerlo para confirmarlo (%@). Ejecuta `vesk-diag "
      "lighting status` antes de cualquier otra escritura."}},
    {S::recoveryFailed,
     {"I could not write the previous block back either (%@). %@",
      "Tampoco pude volver a escribir el bloque anterior (%@). %@"}},
    {S::stoppedRejected,
     {"the keyboard rejected packet %@ (checksum error) on every attempt",
      "el teclado rechazó el paquete %@ (error de suma) en todos los intentos"}},
    {S::stoppedNotConfirmed,
     {"the keyboard did not confirm packet %@ in %@ attempts (asleep or out of range?)",
      "el teclado no confirmó el paquete %@ en %@ intentos (¿dormido o fuera de alcance?)"}},
    {S::stoppedSendFailed, {"sending packet %@ failed (%@)", "falló el envío del paquete %@ (%@)"}},
    {S::deviceNotFound,
     {"Device %@ not found. Check that the receiver is plugged in and the keyboard is in wireless mode (see "
      "`vesk-diag list`).",
      "Dispositivo %@ no encontrado. Comprueba que el receptor está conectado y que el teclado está en modo "
      "inalámbrico (mira `vesk-diag list`)."}},
    {S::vendorInterfaceMissing,
     {"The device %@ is connected, but it does not offer the maker's interface (usage page 0xFF02). Over the "
      "cable or Bluetooth the lights channel is a different one and is not supported; use the 2.4G receiver.",
      "El dispositivo %@ está conectado, pero no ofrece la interfaz del fabricante (página de uso 0xFF02). "
      "Por cable o Bluetooth el canal de las luces es otro y no es compatible; usa el receptor 2.4G."}},
    {S::openFailed,
     {"The maker's interface could not be opened (error %@). If another program is using the keyboard "
      "exclusively, close it. If permission is missing, install Kestrune's udev rule for the receiver and "
      "plug the receiver in again.",
      "No se pudo abrir la interfaz del fabricante (error %@). Si otro programa está usando el teclado en "
      "modo exclusivo, ciérralo. Si falta permiso, instala la regla udev de Kestrune para el receptor y "
      "vuelve a conectarlo."}},
    {S::sendFailed,
     {"Failed to send the packet to the keyboard (error %@). The keyboard may have fallen asleep or gone out "
      "of range: press a key and try again.",
      "Error al enviar el paquete al teclado (error %@). Puede que el teclado se haya dormido o salido del "
      "alcance: pulsa una tecla e inténtalo de nuevo."}},
    {S::sendTimedOut,
     {"Sending the packet to the keyboard did not finish in time. The keyboard may have fallen asleep or "
      "gone out of range: press a key and try again.",
      "El envío del paquete al teclado no terminó a tiempo. Puede que el teclado se haya dormido o salido "
      "del alcance: pulsa una tecla e inténtalo de nuevo."}},
    {S::invalidReport, {"Packet refused before it was sent: %@.", "Paquete rechazado antes de salir: %@."}},
    {S::channelClosed,
     {"The channel to the keyboard has already been closed.", "El canal con el teclado ya se cerró."}},
    {S::unusableAfterTimeout,
     {"An earlier send to the keyboard got stuck and nothing more is sent through this channel. Close the "
      "channel and open it again (in `vesk-diag`, run the command again).",
      "Un envío anterior al teclado se atascó y ya no se envía nada por este canal. Cierra el canal y ábrelo "
      "de nuevo (en `vesk-diag`, ejecuta el comando otra vez)."}},
    {S::notTheReceiver,
     {"The lights only work through the keyboard's 2.4G receiver. Over the cable or Bluetooth the lights "
      "channel is a different one and is not supported.",
      "Las luces solo funcionan con el receptor 2.4G del teclado. Por cable o Bluetooth el canal de las "
      "luces es otro y no es compatible."}},
    {S::nothingToWrite,
     {"The changes cancelled each other out: the keyboard is already as it was.",
      "Los cambios se anularon entre sí: el teclado ya está como estaba."}},
    {S::keyRequestSuperseded,
     {"Another per-key colour request arrived before this write and took its place.",
      "Otra petición de colores por tecla llegó antes de esta escritura y ocupó su lugar."}},
    {S::keyColorsDiscardedAtQuit,
     {"The colours were not applied because the app was quit.",
      "Los colores no se aplicaron porque la app se cerró."}},
    {S::writeLimited,
     {"Too many writes in a row: to spare the keyboard's memory, the change is kept and will be written in "
      "about %@.",
      "Demasiadas escrituras seguidas: para cuidar la memoria del teclado, el cambio se guarda y se "
      "escribirá en unos %@."}},
    {S::missingSignature,
     {"The lighting block does not have the 5A A5 signature in bytes 126–127: it does not look like the "
      "right block, so nothing will be written from it.",
      "El bloque de luz no tiene la firma 5A A5 en los bytes 126–127: no parece el bloque correcto, así que "
      "no se escribirá nada a partir de él."}},
    {S::unknownEffect,
     {"The keyboard is in an unknown effect (id %@); the app leaves its settings alone.",
      "El teclado está en un efecto desconocido (id %@); la app no toca sus ajustes."}},
    {S::effectHasNoSettingsSlot,
     {"The current effect (id %@) has no brightness of its own to adjust (off or per-key mode).",
      "El efecto actual (id %@) no tiene brillo propio que ajustar (apagado o modo por tecla)."}},
    {S::effectHasNoSpeed, {"The current effect has no speed.", "El efecto actual no tiene velocidad."}},
    {S::effectHasNoColor, {"The current effect has no colour.", "El efecto actual no tiene color."}},
    {S::perKeyNotSupported, {"The per-key mode is not supported.", "El modo por tecla no es compatible."}},
    {S::keyboardReportedError,
     {"The keyboard answered with an error.", "El teclado respondió con un error."}},
    {S::permissionDenied,
     {"Kestrune needs access to the receiver to talk to the lights. Install Kestrune's udev rule, which "
      "gives the logged-in user access to the receiver, and plug the receiver in again.",
      "Kestrune necesita acceso al receptor para hablar con las luces. Instala la regla udev de Kestrune, "
      "que da al usuario conectado acceso al receptor, y vuelve a conectar el receptor."}},
};

// The fixed sizes the sentences name, whatever a failure carries.
constexpr int blockPackets = 10;
constexpr int tablePackets = 27;
constexpr int tableBytes = 378;
constexpr int readAttempts = 4;
constexpr std::size_t listedOffsets = 12;

std::string commandText(LightingCommand command) {
    return fmt::format("0x{:X}", commandByte(command));
}

std::string identifiers(int vendorID, int productID) {
    return fmt::format("{:04X}:{:04X}", vendorID, productID);
}

// An error number as its 32 bits read unsigned, so that a negative code never shows a minus sign.
std::string codeText(std::int32_t code) {
    return fmt::format("0x{:X}", static_cast<std::uint32_t>(code));
}

std::string decimalList(const std::vector<int>& values) {
    return fmt::format("{}", fmt::join(values, ", "));
}

// The first 12 offsets in decimal, then ", …" when there are more.
std::string shortOffsetList(const std::vector<int>& offsets) {
    const std::size_t shown = std::min(offsets.size(), listedOffsets);
    std::string text =
        fmt::format("{}", fmt::join(offsets.begin(), offsets.begin() + static_cast<long>(shown), ", "));
    if (offsets.size() > listedOffsets) {
        text += ", …";
    }
    return text;
}

std::string hexOffsetList(const std::vector<int>& offsets) {
    std::vector<std::string> hex;
    hex.reserve(offsets.size());
    for (const int offset : offsets) {
        hex.push_back(fmt::format("0x{:02X}", offset));
    }
    return fmt::format("{}", fmt::join(hex, ", "));
}

// The sentences of one undo report: after a lighting-block write or after a colour-table write.
struct RecoverySentences {
    std::string_view notAttempted;
    std::string_view restoredButDiffers;
    std::string_view restoredButUnreadable;
    std::string_view failed;
    std::string_view restored;
    std::string_view whatToDoNext;
    std::string (*offsets)(const std::vector<int>&);
};

constexpr RecoverySentences blockRecovery{S::notAttempted,   S::restoredButDiffers, S::restoredButUnreadable,
                                          S::recoveryFailed, S::restored,           S::whatToDoNext,
                                          hexOffsetList};
constexpr RecoverySentences tableRecovery{
    S::keysNotAttempted,   S::keysRestoredButDiffers, S::keysRestoredButUnreadable,
    S::keysRecoveryFailed, S::keysRestored,           S::whatToDoNextKeys,
    shortOffsetList};

class FailureWording {
public:
    explicit FailureWording(AppLanguage language)
        : language_(language) {}

    std::string say(std::string_view format, std::initializer_list<FormatArgument> arguments = {}) const {
        return formatText(L10n::translate(format, language_, lightingFailureRows), arguments);
    }

    std::string text(const LightingFailure& failure) const {
        return failure.visit([this](const auto& error) { return (*this)(error); });
    }

    std::string operator()(const LightingTransportError& error) const {
        return error.visit([this](const auto& e) { return transport(e); });
    }
    std::string operator()(const LightingError& error) const {
        return error.visit([this](const auto& e) { return codec(e); });
    }
    std::string operator()(const LightingClientError& error) const {
        return error.visit([this](const auto& e) { return client(e); });
    }
    std::string operator()(const LightingControllerError& error) const {
        return error.visit([this](const auto& e) { return controller(e); });
    }
    std::string operator()(const LightingSessionError&) const { return say(S::notTheReceiver); }
    std::string operator()(const LightingChannelGateError&) const { return say(S::channelGateBusy); }
    std::string operator()(const LightingCancelled&) const { return say(S::cancelled); }
    std::string operator()(const LightingClockError& error) const { return error.reason; }

private:
    using T = LightingTransportError;
    using L = LightingError;
    using C = LightingClientError;
    using W = LightingControllerError;

    std::string transport(const T::DeviceNotFound& e) const {
        return say(S::deviceNotFound, {identifiers(e.vendorID, e.productID)});
    }
    std::string transport(const T::VendorInterfaceMissing& e) const {
        return say(S::vendorInterfaceMissing, {identifiers(e.vendorID, e.productID)});
    }
    std::string transport(const T::OpenFailed& e) const { return say(S::openFailed, {codeText(e.code)}); }
    std::string transport(const T::SendFailed& e) const { return say(S::sendFailed, {codeText(e.code)}); }
    std::string transport(const T::InvalidReport& e) const { return say(S::invalidReport, {e.reason}); }
    std::string transport(const T::PermissionDenied&) const { return say(S::permissionDenied); }
    std::string transport(const T::SendTimedOut&) const { return say(S::sendTimedOut); }
    std::string transport(const T::Closed&) const { return say(S::channelClosed); }
    std::string transport(const T::UnusableAfterTimeout&) const { return say(S::unusableAfterTimeout); }

    std::string codec(const L::PayloadTooLong& e) const { return say(S::payloadTooLong, {e.count}); }
    std::string codec(const L::InvalidSub& e) const { return say(S::invalidSub, {e.value}); }
    std::string codec(const L::InvalidTotal& e) const { return say(S::invalidTotal, {e.value}); }
    std::string codec(const L::IndexOutOfRange& e) const {
        return say(S::indexOutOfRange, {e.index, e.total});
    }
    std::string codec(const L::NotAReadCommand&) const { return say(S::notAReadCommand); }
    std::string codec(const L::WrongReportLength& e) const { return say(S::wrongReportLength, {e.count}); }
    std::string codec(const L::NotAVendorReport& e) const {
        return say(S::notAVendorReport, {fmt::format("0x{:X}", e.reportID)});
    }
    std::string codec(const L::InconsistentTotal& e) const {
        return say(S::inconsistentTotal, {e.expected, e.got});
    }
    std::string codec(const L::IncompleteBlock& e) const {
        return say(S::incompleteBlock, {decimalList(e.missing)});
    }
    std::string codec(const L::MalformedChunk& e) const { return say(S::malformedChunk, {e.index}); }
    std::string codec(const L::WrongBlockLength& e) const { return say(S::wrongBlockLength, {e.count}); }
    std::string codec(const L::WrongKeyColorTableLength& e) const {
        return say(S::wrongKeyColorTableLength, {e.count});
    }
    std::string codec(const L::KeyLEDOutOfRange& e) const { return say(S::keyLEDOutOfRange, {e.value}); }
    std::string codec(const L::BrightnessOutOfRange& e) const {
        return say(S::brightnessOutOfRange, {e.value});
    }
    std::string codec(const L::SpeedOutOfRange& e) const { return say(S::speedOutOfRange, {e.value}); }
    std::string codec(const L::ColorOutOfRange& e) const { return say(S::colorOutOfRange, {e.value}); }
    std::string codec(const L::UnknownEffect& e) const { return say(S::unknownEffect, {e.id}); }
    std::string codec(const L::BatteryOutOfRange& e) const { return say(S::batteryOutOfRange, {e.value}); }
    std::string codec(const L::EffectHasNoSettingsSlot& e) const {
        return say(S::effectHasNoSettingsSlot, {e.id});
    }
    std::string codec(const L::EffectHasNoSpeed&) const { return say(S::effectHasNoSpeed); }
    std::string codec(const L::EffectHasNoColor&) const { return say(S::effectHasNoColor); }
    std::string codec(const L::KeyboardReportedError&) const { return say(S::keyboardReportedError); }
    std::string codec(const L::MissingSignature&) const { return say(S::missingSignature); }
    std::string codec(const L::BatteryReplyTooShort&) const { return say(S::batteryReplyTooShort); }
    std::string codec(const L::OnlineReplyTooShort&) const { return say(S::onlineReplyTooShort); }
    std::string codec(const L::PerKeyNotSupported&) const { return say(S::perKeyNotSupported); }

    // How a write stopped, as a short lower-case cause inside a longer sentence.
    std::string stop(const C::WriteStop& cause) const {
        if (const auto* broken = std::get_if<C::TransportFailedDuringWrite>(&cause)) {
            return say(S::stoppedSendFailed, {broken->packetIndex + 1, (*this)(broken->cause)});
        }
        const auto& failed = std::get<C::WriteFailed>(cause);
        if (failed.rejectedByKeyboard) {
            return say(S::stoppedRejected, {failed.packetIndex + 1});
        }
        return say(S::stoppedNotConfirmed, {failed.packetIndex + 1, failed.attempts});
    }

    std::string recovery(const WriteRecovery& recovery, const RecoverySentences& sentences) const {
        if (const auto* e = recovery.as<WriteRecovery::NotAttempted>()) {
            const std::string reason = say(
                e->reason == WriteRecovery::Skipped::channelStuck ? S::channelStuck : S::alreadyTheSnapshot);
            return say(sentences.notAttempted, {reason, say(sentences.whatToDoNext)});
        }
        if (const auto* e = recovery.as<WriteRecovery::RestoredButDiffers>()) {
            return say(sentences.restoredButDiffers,
                       {sentences.offsets(e->offsets), say(sentences.whatToDoNext)});
        }
        if (const auto* e = recovery.as<WriteRecovery::RestoredButUnreadable>()) {
            return say(sentences.restoredButUnreadable, {text(e->cause.failure())});
        }
        if (const auto* e = recovery.as<WriteRecovery::Failed>()) {
            return say(sentences.failed, {text(e->cause.failure()), say(sentences.whatToDoNext)});
        }
        return say(sentences.restored);
    }

    std::string client(const C::NoReply& e) const { return say(S::noReply, {commandText(e.command)}); }
    std::string client(const C::ReadIncomplete& e) const {
        return say(S::readIncomplete, {commandText(e.command), decimalList(e.missing), readAttempts});
    }
    std::string client(const C::WriteFailed& e) const {
        const std::string cause =
            e.rejectedByKeyboard ? say(S::causeRejected) : say(S::causeNotConfirmed, {e.attempts});
        const std::string rest =
            e.packetsConfirmed != 0
                ? say(S::partlyWritten, {e.packetsConfirmed, blockPackets, say(S::whatToDoNext)})
                : say(S::nothingWritten);
        return say(S::writeFailed, {e.packetIndex + 1, blockPackets, cause, rest});
    }
    std::string client(const C::TransportFailedDuringWrite& e) const {
        return say(S::transportFailedDuringWrite,
                   {e.packetIndex + 1, blockPackets, e.packetsConfirmed, (*this)(e.cause)});
    }
    std::string client(const C::WriteInterrupted& e) const {
        return say(S::writeInterrupted,
                   {stop(e.cause), e.packetsConfirmed, blockPackets, recovery(e.recovery, blockRecovery)});
    }
    std::string client(const C::SnapshotUnreadable& e) const {
        return say(S::snapshotUnreadable, {e.reason});
    }
    std::string client(const C::SnapshotNotSaved& e) const { return say(S::snapshotNotSaved, {e.reason}); }
    std::string client(const C::UnsignedBlock&) const { return say(S::unsignedBlock); }
    std::string client(const C::WholeBlockReplacementRefused& e) const {
        return say(S::wholeBlockRefused, {e.reason});
    }
    std::string client(const C::UnexpectedKeyColorReply& e) const {
        return say(S::keyColorReplyUnexpected, {e.packets, tablePackets});
    }
    std::string client(const C::KeyColorsNotWritten& e) const {
        return say(S::keyColorsNotWritten, {stop(e.cause)});
    }
    std::string client(const C::KeyColorWriteInterrupted& e) const {
        return say(S::keyColorWriteInterrupted,
                   {stop(e.cause), e.packetsConfirmed, tablePackets, recovery(e.recovery, tableRecovery)});
    }
    std::string client(const C::KeyColorsNotStored& e) const {
        if (e.unchanged) {
            return say(S::keyColorsNotStoredUnchanged, {tablePackets});
        }
        return say(S::keyColorsNotStoredDiffers,
                   {tablePackets, e.differingBytes.size(), shortOffsetList(e.differingBytes)});
    }
    std::string client(const C::OutdatedKeyColorSnapshot& e) const {
        return say(S::outdatedKeyColorSnapshot, {e.bytes, tableBytes});
    }
    std::string client(const C::KeyColorsPartlyDone& e) const {
        const std::string_view sentence =
            e.step == KeyColorStep::tableWritten ? S::keyColorsPartlyDoneTable : S::keyColorsPartlyDoneEffect;
        const std::string cause = text(e.cause.failure());
        const std::string reason = e.causeIsReadBack ? say(S::readBackFailed, {cause}) : cause;
        return say(sentence, {reason, say(S::whatToDoNextKeys)});
    }
    std::string client(const C::KeyboardAway&) const { return say(S::keyboardAway); }
    std::string client(const C::NoSnapshot&) const { return say(S::noSnapshot); }
    std::string client(const C::NoKeyColorSnapshot&) const { return say(S::noKeyColorSnapshot); }

    std::string controller(const W::WriteLimited& e) const {
        return say(S::writeLimited, {LightingFailureText::waitText(e.retryAfter)});
    }
    std::string controller(const W::NothingToWrite&) const { return say(S::nothingToWrite); }
    std::string controller(const W::SupersededByNewerKeyRequest&) const {
        return say(S::keyRequestSuperseded);
    }
    std::string controller(const W::KeyColorsDiscardedAtQuit&) const {
        return say(S::keyColorsDiscardedAtQuit);
    }

    AppLanguage language_;
};

} // namespace

std::string LightingFailureText::text(const LightingFailure& failure, AppLanguage language) {
    return FailureWording(language).text(failure);
}

std::string LightingFailureText::blockOffsets(const std::vector<int>& offsets) {
    return hexOffsetList(offsets);
}

std::string LightingFailureText::waitText(std::chrono::nanoseconds wait) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait).count();
    if (seconds < 2) {
        return "1 s";
    }
    if (seconds < 60) {
        return fmt::format("{} s", seconds);
    }
    return fmt::format("{} min", (seconds + 59) / 60);
}

TranslationTable LightingFailureText::table() {
    return lightingFailureRows;
}

} // namespace kestrune
