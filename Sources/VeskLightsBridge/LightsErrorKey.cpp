/*
 * Keeps the lighting error sentences in Portuguese, English and Spanish and turns an error key
 * plus its arguments into finished text. The rows form a constant array whose positions equal the
 * numeric values of the keys, and compile-time checks hold that rule, so a key finds its row by
 * plain indexing. The Portuguese sentence doubles as an identifier: `fromSentence` goes from it
 * back to the key, and `table` uses it as the map key through which `text` finds a translation.
 * Apart from that map, built once on first use and constant afterwards, there is no state.
 */
#include "VeskLightsBridge/LightsErrorKey.hpp"

#include <array>

namespace kestrune {

namespace {

// One error sentence in its three languages. It has to stay a type that can be built at compile
// time, because the array is `constexpr` and the checks below read it during compilation. A new
// error needs an enumerator and a row at the same position. Some rows, such as `causeRejected`,
// start in lower case and have no full stop: they read as a fragment that fits inside a longer
// sentence, for example at the third mark of `writeFailed`, and should keep that form when
// reworded.
struct Row {
    // Repeats what the position already says, on purpose: the order check compares the two, and
    // `fromSentence` can return the key straight from the row it matched.
    LightsErrorKey key;
    // Both the text shown in Portuguese and the identity of the row. Changing one character
    // changes what `fromSentence` recognises and the key under which `table` files the
    // translations, so any code that holds the old wording as a literal stops matching. Each `%@`
    // is a place for an argument, and the marks are part of the identity too. The view points at a
    // string literal, so it stays valid for the whole run of the program.
    std::string_view portuguese;
    // English comes first and Spanish second in the rows; swapping them compiles and shows the
    // wrong language. Each translation needs the same number of `%@` marks as the Portuguese, with
    // the same meanings in the same order, because one argument list serves all three. In
    // `readIncomplete`, for instance, the marks are the request, the missing pieces and the number
    // of attempts in each language, so a translation that named the attempts first would show the
    // wrong values. The compile-time checks do not look at the marks.
    Translation translation;
};

using K = LightsErrorKey;

// In the order of the keys. The folder and the permission steps are those of Linux, as the lighting
// layer's own Portuguese descriptions say them.
constexpr Row lightsErrorKeyRows[] = {
    {K::keyboardAway,
     "O receptor diz que o teclado não está conectado a ele. Aperte uma tecla para acordá-lo, confira se "
     "está "
     "no modo 2.4G e tente de novo.",
     {"The receiver says the keyboard is not connected to it. Press a key to wake it, check that it is in "
      "2.4G "
      "mode and try again.",
      "El receptor dice que el teclado no está conectado a él. Pulsa una tecla para despertarlo, comprueba "
      "que "
      "está en modo 2.4G e inténtalo de nuevo."}},
    {K::noReply,
     "O teclado não respondeu ao pedido %@. Aperte uma tecla para acordá-lo (ele dorme sozinho) e tente de "
     "novo.",
     {"The keyboard did not answer request %@. Press a key to wake it (it falls asleep on its own) and try "
      "again.",
      "El teclado no respondió a la petición %@. Pulsa una tecla para despertarlo (se duerme solo) e "
      "inténtalo "
      "de nuevo."}},
    {K::readIncomplete,
     "A resposta ao pedido %@ veio incompleta (faltaram os pedaços %@) mesmo depois de %@ tentativas.",
     {"The answer to request %@ came back incomplete (pieces %@ were missing) even after %@ attempts.",
      "La respuesta a la petición %@ llegó incompleta (faltaron los fragmentos %@) incluso tras %@ "
      "intentos."}},
    {K::writeFailed,
     "Falha ao gravar o pacote %@ de %@: %@. %@",
     {"Failed to write packet %@ of %@: %@. %@", "Error al escribir el paquete %@ de %@: %@. %@"}},
    {K::causeRejected,
     "o teclado recusou o pacote (erro de soma) em todas as tentativas",
     {"the keyboard rejected the packet (checksum error) on every attempt",
      "el teclado rechazó el paquete (error de suma) en todos los intentos"}},
    {K::causeNotConfirmed,
     "o teclado não confirmou o pacote em %@ tentativas (dormindo ou fora de alcance?)",
     {"the keyboard did not confirm the packet in %@ attempts (asleep or out of range?)",
      "el teclado no confirmó el paquete en %@ intentos (¿dormido o fuera de alcance?)"}},
    {K::nothingWritten, "Nada foi gravado.", {"Nothing was written.", "No se escribió nada."}},
    {K::partlyWritten,
     "%@ de %@ pacotes já tinham sido aceitos; o bloco pode ter ficado pela metade. %@",
     {"%@ of %@ packets had already been accepted; the block may have been left half-written. %@",
      "%@ de %@ paquetes ya habían sido aceptados; el bloque puede haber quedado a medias. %@"}},
    {K::transportFailedDuringWrite,
     "Falha ao enviar o pacote %@ de %@ (%@ confirmados antes): %@",
     {"Failed to send packet %@ of %@ (%@ confirmed before): %@",
      "Error al enviar el paquete %@ de %@ (%@ confirmados antes): %@"}},
    {K::writeInterrupted,
     "A gravação parou no meio: %@. %@ de %@ pacotes já tinham sido aceitos, então o bloco pode ter ficado "
     "pela metade. %@",
     {"The write stopped halfway: %@. %@ of %@ packets had already been accepted, so the block may have been "
      "left half-written. %@",
      "La escritura se detuvo a medias: %@. %@ de %@ paquetes ya habían sido aceptados, así que el bloque "
      "puede haber quedado a medias. %@"}},
    {K::snapshotUnreadable,
     "O retrato das luzes guardado não pôde ser lido (%@). Nada foi enviado ao teclado. Confira ou apague o "
     "arquivo lighting-snapshot.json em ~/.config/Kestrune.",
     {"The saved lighting snapshot could not be read (%@). Nothing was sent to the keyboard. Check or delete "
      "the file lighting-snapshot.json in ~/.config/Kestrune.",
      "La instantánea guardada de las luces no se pudo leer (%@). No se envió nada al teclado. Revisa o "
      "borra "
      "el archivo lighting-snapshot.json en ~/.config/Kestrune."}},
    {K::snapshotNotSaved,
     "Não foi possível guardar o retrato das luzes antes de gravar (%@). Nada foi enviado ao teclado.",
     {"The lighting snapshot could not be saved before writing (%@). Nothing was sent to the keyboard.",
      "No se pudo guardar la instantánea de las luces antes de escribir (%@). No se envió nada al teclado."}},
    {K::unsignedBlock,
     "O bloco lido do teclado não tem a assinatura 5A A5 (bytes 126 e 127), então não parece o bloco certo. "
     "Nada foi gravado. Aperte uma tecla, rode `vesk-diag lighting status` e mande a saída para análise "
     "antes "
     "de qualquer outra gravação.",
     {"The block read from the keyboard does not have the 5A A5 signature (bytes 126 and 127), so it does "
      "not "
      "look like the right block. Nothing was written. Press a key, run `vesk-diag lighting status` and send "
      "the output for analysis before any other write.",
      "El bloque leído del teclado no tiene la firma 5A A5 (bytes 126 y 127), así que no parece el bloque "
      "correcto. No se escribió nada. Pulsa una tecla, ejecuta `vesk-diag lighting status` y envía la salida "
      "para su análisis antes de cualquier otra escritura."}},
    {K::wholeBlockRefused,
     "O retrato inteiro não foi regravado: %@. Nada foi enviado ao teclado.",
     {"The whole snapshot was not written back: %@. Nothing was sent to the keyboard.",
      "La instantánea completa no se volvió a escribir: %@. No se envió nada al teclado."}},
    {K::noSnapshot,
     "Não há retrato das luzes guardado: o app ainda não gravou nada no teclado, então não há o que "
     "restaurar.",
     {"There is no saved lighting snapshot: the app has not written anything to the keyboard yet, so there "
      "is nothing to restore.",
      "No hay ninguna instantánea de las luces guardada: la app todavía no ha escrito nada en el teclado, "
      "así "
      "que no hay nada que restaurar."}},
    {K::keyColorReplyUnexpected,
     "O teclado respondeu à leitura das cores por tecla com %@ pacotes; o esperado são %@. Nada foi gravado.",
     {"The keyboard answered the per-key colour read with %@ packets; %@ are expected. Nothing was written.",
      "El teclado respondió a la lectura de los colores por tecla con %@ paquetes; se esperaban %@. No se "
      "escribió nada."}},
    {K::keyColorsNotWritten,
     "A tabela de cores por tecla não foi gravada: %@. Provavelmente nada foi gravado, mas um pacote pode "
     "ter "
     "sido aceito sem que o eco chegasse.",
     {"The per-key colour table was not written: %@. Most likely nothing was written, but a packet may have "
      "been accepted without its echo arriving.",
      "La tabla de colores por tecla no se escribió: %@. Lo más probable es que no se escribiera nada, pero "
      "un "
      "paquete pudo aceptarse sin que llegara su eco."}},
    {K::keyColorWriteInterrupted,
     "A gravação das cores por tecla parou no meio: %@. %@ de %@ pacotes já tinham sido aceitos, então a "
     "tabela pode ter ficado pela metade (ela só aparece no modo por tecla). %@",
     {"Writing the per-key colours stopped halfway: %@. %@ of %@ packets had already been accepted, so the "
      "table may have been left half-written (it only shows in per-key mode). %@",
      "La escritura de los colores por tecla se detuvo a medias: %@. %@ de %@ paquetes ya habían sido "
      "aceptados, así que la tabla puede haber quedado a medias (solo se ve en el modo por tecla). %@"}},
    {K::keyColorsNotStoredUnchanged,
     "O teclado confirmou os %@ pacotes, mas a releitura da tabela mostra tudo como estava antes. Há três "
     "explicações possíveis: (1) o teclado só guarda a tabela com o modo por tecla ligado (a ordem tabela e "
     "depois modo estaria errada); (2) ele ainda estava gravando na memória quando a releitura chegou; (3) a "
     "leitura 0x42 não devolve a tabela de verdade. O modo por tecla NÃO foi ligado. Espere 5 s, rode "
     "`vesk-diag lighting keys status` de novo e confira a olho: se ainda vier igual, ligue o modo "
     "(`vesk-diag lighting keys mode on`), veja se a tecla acendeu e desligue (`vesk-diag lighting keys mode "
     "off`). Não grave mais nada antes disso.",
     {"The keyboard confirmed the %@ packets, but reading the table back shows everything as it was before. "
      "There are three possible explanations: (1) the keyboard only keeps the table with per-key mode on "
      "(the "
      "order table, then mode would be wrong); (2) it was still writing to its memory when the read-back "
      "arrived; (3) the 0x42 read does not return the real table. Per-key mode was NOT turned on. Wait 5 s, "
      "run `vesk-diag lighting keys status` again and check by eye: if it still comes back the same, turn "
      "the "
      "mode on (`vesk-diag lighting keys mode on`), see whether the key lit up and turn it off (`vesk-diag "
      "lighting keys mode off`). Do not write anything else before that.",
      "El teclado confirmó los %@ paquetes, pero la relectura de la tabla muestra todo como estaba antes. "
      "Hay "
      "tres explicaciones posibles: (1) el teclado solo guarda la tabla con el modo por tecla activado (el "
      "orden tabla y después modo sería incorrecto); (2) todavía estaba escribiendo en la memoria cuando "
      "llegó "
      "la relectura; (3) la lectura 0x42 no devuelve la tabla real. El modo por tecla NO se activó. Espera 5 "
      "s, ejecuta `vesk-diag lighting keys status` de nuevo y compruébalo a simple vista: si sigue igual, "
      "activa el modo (`vesk-diag lighting keys mode on`), mira si la tecla se encendió y desactívalo "
      "(`vesk-diag lighting keys mode off`). No escribas nada más antes de eso."}},
    {K::keyColorsNotStoredDiffers,
     "O teclado confirmou os %@ pacotes, mas a releitura da tabela difere do que foi enviado em %@ byte(s) "
     "(%@). O modo por tecla NÃO foi ligado. Rode `vesk-diag lighting keys status` antes de qualquer outra "
     "gravação.",
     {"The keyboard confirmed the %@ packets, but reading the table back differs from what was sent in %@ "
      "byte(s) (%@). Per-key mode was NOT turned on. Run `vesk-diag lighting keys status` before any other "
      "write.",
      "El teclado confirmó los %@ paquetes, pero la relectura de la tabla difiere de lo enviado en %@ "
      "byte(s) "
      "(%@). El modo por tecla NO se activó. Ejecuta `vesk-diag lighting keys status` antes de cualquier "
      "otra "
      "escritura."}},
    {K::keyColorsPartlyDoneTable,
     "As cores foram gravadas na tabela do teclado, mas o modo por tecla NÃO foi ligado: %@ %@",
     {"The colours were written to the keyboard's table, but per-key mode was NOT turned on: %@ %@",
      "Los colores se escribieron en la tabla del teclado, pero el modo por tecla NO se activó: %@ %@"}},
    {K::keyColorsPartlyDoneEffect,
     "O efeito foi devolvido ao retrato, mas a tabela de cores por tecla NÃO foi devolvida: %@ %@",
     {"The effect was put back as the snapshot has it, but the per-key colour table was NOT put back: %@ %@",
      "El efecto volvió al de la instantánea, pero la tabla de colores por tecla NO se devolvió: %@ %@"}},
    {K::noKeyColorSnapshot,
     "Nenhuma tecla foi pintada ainda (o retrato guardado não tem a tabela de cores), então não há tabela a "
     "restaurar.",
     {"No key has been painted yet (the saved snapshot has no colour table), so there is no table to "
      "restore.",
      "Todavía no se ha pintado ninguna tecla (la instantánea guardada no tiene la tabla de colores), así "
      "que "
      "no hay tabla que restaurar."}},
    {K::outdatedKeyColorSnapshot,
     "A tabela de cores do retrato tem %@ bytes, um formato antigo que não veio do teclado (a tabela real "
     "tem "
     "%@ bytes); ela foi ignorada e nada foi gravado. Não há tabela a restaurar; a próxima pintura guarda no "
     "retrato a tabela lida do teclado.",
     {"The snapshot's colour table has %@ bytes, an old format that did not come from the keyboard (the real "
      "table has %@ bytes); it was ignored and nothing was written. There is no table to restore; the next "
      "paint saves the table read from the keyboard in the snapshot.",
      "La tabla de colores de la instantánea tiene %@ bytes, un formato antiguo que no vino del teclado (la "
      "tabla real tiene %@ bytes); se ignoró y no se escribió nada. No hay tabla que restaurar; la próxima "
      "pintura guarda en la instantánea la tabla leída del teclado."}},
    {K::whatToDoNextKeys,
     "Aperte uma tecla e rode `vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` "
     "devolve "
     "a tabela guardada no retrato; se ele mostrar algo estranho, não grave mais nada e mande a saída para "
     "análise.",
     {"Press a key and run `vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` puts back "
      "the table saved in the snapshot; if it shows something odd, do not write anything else and send the "
      "output for analysis.",
      "Pulsa una tecla y ejecuta `vesk-diag lighting keys status`. `vesk-diag lighting keys reset --yes` "
      "devuelve la tabla guardada en la instantánea; si muestra algo raro, no escribas nada más y envía la "
      "salida para su análisis."}},
    {K::keysNotAttempted,
     "Não tentei regravar a tabela de antes: %@. %@",
     {"I did not try to write the previous table back: %@. %@",
      "No intenté volver a escribir la tabla anterior: %@. %@"}},
    {K::keysRestored,
     "A tabela que estava lá antes foi regravada e a releitura confirma que ela voltou ao que era.",
     {"The table that was there before was written back, and reading it back confirms it is as it was.",
      "La tabla que había antes se volvió a escribir y la relectura confirma que volvió a ser la de antes."}},
    {K::keysRestoredButDiffers,
     "Regravei a tabela de antes, mas a releitura difere dela nos bytes %@. %@",
     {"I wrote the previous table back, but reading it back differs from it in bytes %@. %@",
      "Volví a escribir la tabla anterior, pero la relectura difiere de ella en los bytes %@. %@"}},
    {K::keysRestoredButUnreadable,
     "Regravei a tabela de antes, mas não consegui relê-la para confirmar (%@). Rode `vesk-diag lighting "
     "keys "
     "status` antes de qualquer outra gravação.",
     {"I wrote the previous table back, but could not read it back to confirm (%@). Run `vesk-diag lighting "
      "keys status` before any other write.",
      "Volví a escribir la tabla anterior, pero no pude releerla para confirmarlo (%@). Ejecuta `vesk-diag "
      "lighting keys status` antes de cualquier otra escritura."}},
    {K::keysRecoveryFailed,
     "Também não consegui regravar a tabela de antes (%@). %@",
     {"I could not write the previous table back either (%@). %@",
      "Tampoco pude volver a escribir la tabla anterior (%@). %@"}},
    {K::whatToDoNext,
     "Aperte uma tecla e rode `vesk-diag lighting status`. Se ele mostrar as luzes erradas, `vesk-diag "
     "lighting reset --yes` devolve só os campos de luz ao retrato guardado. Se disser que o bloco perdeu a "
     "assinatura, não grave mais nada: mande a saída para análise.",
     {"Press a key and run `vesk-diag lighting status`. If it shows the wrong lights, `vesk-diag lighting "
      "reset --yes` puts only the light fields back as the saved snapshot has them. If it says the block "
      "lost "
      "its signature, do not write anything else: send the output for analysis.",
      "Pulsa una tecla y ejecuta `vesk-diag lighting status`. Si muestra las luces equivocadas, `vesk-diag "
      "lighting reset --yes` devuelve solo los campos de luz a la instantánea guardada. Si dice que el "
      "bloque "
      "perdió la firma, no escribas nada más: envía la salida para su análisis."}},
    {K::channelStuck,
     "o canal com o teclado travou ou foi fechado, e nada mais é enviado por ele",
     {"the channel to the keyboard got stuck or was closed, and nothing more is sent through it",
      "el canal con el teclado se atascó o se cerró, y ya no se envía nada por él"}},
    {K::notAttempted,
     "Não tentei regravar o bloco de antes: %@. %@",
     {"I did not try to write the previous block back: %@. %@",
      "No intenté volver a escribir el bloque anterior: %@. %@"}},
    {K::restored,
     "O bloco que estava lá antes foi regravado e a releitura confirma que as luzes voltaram ao que eram.",
     {"The block that was there before was written back, and reading it back confirms the lights are as they "
      "were.",
      "El bloque que había antes se volvió a escribir y la relectura confirma que las luces volvieron a ser "
      "las de antes."}},
    {K::restoredButDiffers,
     "Regravei o bloco de antes, mas a releitura difere dele nos bytes %@. %@",
     {"I wrote the previous block back, but reading it back differs from it in bytes %@. %@",
      "Volví a escribir el bloque anterior, pero la relectura difiere de él en los bytes %@. %@"}},
    {K::restoredButUnreadable,
     "Regravei o bloco de antes, mas não consegui relê-lo para confirmar (%@). Rode `vesk-diag lighting "
     "status` antes de qualquer outra gravação.",
     {"I wrote the previous block back, but could not read it back to confirm (%@). Run `vesk-diag lighting "
      "status` before any other write.",
      "Volví a escribir el bloque anterior, pero no pude releerlo para confirmarlo (%@). Ejecuta `vesk-diag "
      "lighting status` antes de cualquier otra escritura."}},
    {K::recoveryFailed,
     "Também não consegui regravar o bloco de antes (%@). %@",
     {"I could not write the previous block back either (%@). %@",
      "Tampoco pude volver a escribir el bloque anterior (%@). %@"}},
    {K::stoppedRejected,
     "o teclado recusou o pacote %@ (erro de soma) em todas as tentativas",
     {"the keyboard rejected packet %@ (checksum error) on every attempt",
      "el teclado rechazó el paquete %@ (error de suma) en todos los intentos"}},
    {K::stoppedNotConfirmed,
     "o teclado não confirmou o pacote %@ em %@ tentativas (dormindo ou fora de alcance?)",
     {"the keyboard did not confirm packet %@ in %@ attempts (asleep or out of range?)",
      "el teclado no confirmó el paquete %@ en %@ intentos (¿dormido o fuera de alcance?)"}},
    {K::stoppedSendFailed,
     "o envio do pacote %@ falhou (%@)",
     {"sending packet %@ failed (%@)", "falló el envío del paquete %@ (%@)"}},
    {K::deviceNotFound,
     "Dispositivo %@ não encontrado. Confira se o receptor está plugado e se o teclado está no modo sem fio "
     "(veja `vesk-diag list`).",
     {"Device %@ not found. Check that the receiver is plugged in and the keyboard is in wireless mode (see "
      "`vesk-diag list`).",
      "Dispositivo %@ no encontrado. Comprueba que el receptor está conectado y que el teclado está en modo "
      "inalámbrico (mira `vesk-diag list`)."}},
    {K::vendorInterfaceMissing,
     "O dispositivo %@ está conectado, mas não expõe a interface do fabricante (página de uso 0xFF02). Pelo "
     "cabo ou por Bluetooth o canal das luzes é outro e não é suportado; use o receptor 2.4G.",
     {"The device %@ is connected, but it does not offer the maker's interface (usage page 0xFF02). Over the "
      "cable or Bluetooth the lights channel is a different one and is not supported; use the 2.4G receiver.",
      "El dispositivo %@ está conectado, pero no ofrece la interfaz del fabricante (página de uso 0xFF02). "
      "Por "
      "cable o Bluetooth el canal de las luces es otro y no es compatible; usa el receptor 2.4G."}},
    {K::openFailed,
     "Não foi possível abrir a interface do fabricante (erro %@). Se outro programa estiver usando o teclado "
     "em modo exclusivo, feche-o. Se for falta de permissão, instale a regra udev do Kestrune para o "
     "receptor "
     "e conecte-o de novo.",
     {"The maker's interface could not be opened (error %@). If another program is using the keyboard "
      "exclusively, close it. If permission is missing, install Kestrune's udev rule for the receiver and "
      "plug "
      "the receiver in again.",
      "No se pudo abrir la interfaz del fabricante (error %@). Si otro programa está usando el teclado en "
      "modo "
      "exclusivo, ciérralo. Si falta permiso, instala la regla udev de Kestrune para el receptor y vuelve a "
      "conectarlo."}},
    {K::sendFailed,
     "Falha ao enviar o pacote ao teclado (erro %@). O teclado pode ter dormido ou saído do alcance: aperte "
     "uma tecla e tente de novo.",
     {"Failed to send the packet to the keyboard (error %@). The keyboard may have fallen asleep or gone out "
      "of range: press a key and try again.",
      "Error al enviar el paquete al teclado (error %@). Puede que el teclado se haya dormido o salido del "
      "alcance: pulsa una tecla e inténtalo de nuevo."}},
    {K::sendTimedOut,
     "O envio do pacote ao teclado não terminou a tempo. O teclado pode ter dormido ou saído do alcance: "
     "aperte uma tecla e tente de novo.",
     {"Sending the packet to the keyboard did not finish in time. The keyboard may have fallen asleep or "
      "gone "
      "out of range: press a key and try again.",
      "El envío del paquete al teclado no terminó a tiempo. Puede que el teclado se haya dormido o salido "
      "del "
      "alcance: pulsa una tecla e inténtalo de nuevo."}},
    {K::invalidReport,
     "Pacote recusado antes de sair: %@.",
     {"Packet refused before it was sent: %@.", "Paquete rechazado antes de salir: %@."}},
    {K::channelClosed,
     "O canal com o teclado já foi fechado.",
     {"The channel to the keyboard has already been closed.", "El canal con el teclado ya se cerró."}},
    {K::unusableAfterTimeout,
     "Um envio anterior ao teclado travou e nada mais é enviado por este canal. Feche e abra o canal de novo "
     "(no `vesk-diag`, rode o comando outra vez).",
     {"An earlier send to the keyboard got stuck and nothing more is sent through this channel. Close the "
      "channel and open it again (in `vesk-diag`, run the command again).",
      "Un envío anterior al teclado se atascó y ya no se envía nada por este canal. Cierra el canal y ábrelo "
      "de nuevo (en `vesk-diag`, ejecuta el comando otra vez)."}},
    {K::notTheReceiver,
     "As luzes só funcionam pelo receptor 2.4G do teclado. Pelo cabo ou por Bluetooth o canal das luzes é "
     "outro e não é suportado.",
     {"The lights only work through the keyboard's 2.4G receiver. Over the cable or Bluetooth the lights "
      "channel is a different one and is not supported.",
      "Las luces solo funcionan con el receptor 2.4G del teclado. Por cable o Bluetooth el canal de las "
      "luces "
      "es otro y no es compatible."}},
    {K::nothingToWrite,
     "As mudanças se anularam: o teclado já está como estava.",
     {"The changes cancelled each other out: the keyboard is already as it was.",
      "Los cambios se anularon entre sí: el teclado ya está como estaba."}},
    {K::keyRequestSuperseded,
     "Outro pedido de cores por tecla chegou antes desta gravação e tomou o lugar dela.",
     {"Another per-key colour request arrived before this write and took its place.",
      "Otra petición de colores por tecla llegó antes de esta escritura y ocupó su lugar."}},
    {K::keyColorsDiscardedAtQuit,
     "As cores não foram aplicadas porque o app foi encerrado.",
     {"The colours were not applied because the app was quit.",
      "Los colores no se aplicaron porque la app se cerró."}},
    {K::writeLimited,
     "Muitas gravações seguidas: para poupar a memória do teclado, a mudança fica guardada e será gravada em "
     "cerca de %@.",
     {"Too many writes in a row: to spare the keyboard's memory, the change is kept and will be written in "
      "about %@.",
      "Demasiadas escrituras seguidas: para cuidar la memoria del teclado, el cambio se guarda y se "
      "escribirá "
      "en unos %@."}},
    {K::missingSignature,
     "O bloco de luz não tem a assinatura 5A A5 nos bytes 126–127: não parece o bloco certo, então nada será "
     "gravado a partir dele.",
     {"The lighting block does not have the 5A A5 signature in bytes 126–127: it does not look like the "
      "right "
      "block, so nothing will be written from it.",
      "El bloque de luz no tiene la firma 5A A5 en los bytes 126–127: no parece el bloque correcto, así que "
      "no "
      "se escribirá nada a partir de él."}},
    {K::unknownEffect,
     "O teclado está num efeito desconhecido (id %@); o app não mexe nas configurações dele.",
     {"The keyboard is in an unknown effect (id %@); the app leaves its settings alone.",
      "El teclado está en un efecto desconocido (id %@); la app no toca sus ajustes."}},
    {K::effectHasNoSettingsSlot,
     "O efeito atual (id %@) não tem brilho próprio para ajustar (apagado ou modo por tecla).",
     {"The current effect (id %@) has no brightness of its own to adjust (off or per-key mode).",
      "El efecto actual (id %@) no tiene brillo propio que ajustar (apagado o modo por tecla)."}},
    {K::effectHasNoSpeed,
     "O efeito atual não tem velocidade.",
     {"The current effect has no speed.", "El efecto actual no tiene velocidad."}},
    {K::effectHasNoColor,
     "O efeito atual não tem cor.",
     {"The current effect has no colour.", "El efecto actual no tiene color."}},
    {K::perKeyNotSupported,
     "O modo por tecla não é suportado.",
     {"The per-key mode is not supported.", "El modo por tecla no es compatible."}},
    {K::keyboardReportedError,
     "O teclado respondeu com um erro.",
     {"The keyboard answered with an error.", "El teclado respondió con un error."}},
};

// The array takes its length from the rows written, so a forgotten row would not be noticed by
// itself. Without this check, a key added at the end of the enum with no row would make `sentence`
// read one element past the array. With it, the build stops until both sides have the same count.
static_assert(std::size(lightsErrorKeyRows) == enumCount<LightsErrorKey>);
// Equal counts do not prove equal order, hence a second check. If the first two rows changed
// places, the length would still match, but index 0 would hold `noReply` where `keyboardAway` is
// expected, and each of these errors would be shown with the other's sentence. The lambda runs
// during compilation, so the check costs nothing when the program runs.
static_assert([] {
    for (std::size_t index = 0; index < std::size(lightsErrorKeyRows); ++index) {
        // The cast also requires the enumerators to count up from 0 without gaps. If `noReply`
        // were given the value 5, its row at index 1 would be compared with the key of value 1 and
        // the build would fail, even with the rows in the right order.
        if (lightsErrorKeyRows[index].key != static_cast<LightsErrorKey>(index)) {
            return false;
        }
    }
    return true;
}());

} // namespace

// Goes directly to the row by the key's numeric value, with no search. `nothingWritten`, the
// seventh row, has the value 6 and gives "Nada foi gravado." The text comes back as a template:
// the `%@` marks are still in it, and it is Portuguese whatever the app's language is. The view
// refers to a literal, so a caller may keep it without copying.
std::string_view LightsErrorKeys::sentence(LightsErrorKey key) {
    // There is no range check at run time; the two assertions above are what make the index valid.
    // They cover the declared enumerators, so a key made by casting an arbitrary number must not
    // be passed in.
    return lightsErrorKeyRows[static_cast<std::size_t>(key)].portuguese;
}

// The reverse of `sentence`: it searches the rows for a text equal to it, character for character.
// The match is against the template, not the finished message. `unknownEffect` filled in with 30
// contains "(id 30)" where the row has "(id %@)", so it is not found, while the sentence of
// `channelClosed` has no marks and is found as shown. The English and Spanish texts are not
// searched, so a translated message does not lead back to its key.
std::optional<LightsErrorKey> LightsErrorKeys::fromSentence(std::string_view text) {
    // A linear pass is enough for a list of this size, and it leaves the translation map unbuilt
    // if nobody has asked for it yet.
    for (const Row& row : lightsErrorKeyRows) {
        // The first equal row wins here, whereas `table` lets the last one win. Two rows with the
        // same Portuguese text would therefore answer differently on the two paths: this function
        // would name the first key, and both keys would be shown with the second row's
        // translation. No assertion checks this, so a new sentence must differ from those already
        // there.
        if (row.portuguese == text) {
            return row.key;
        }
    }
    // An unknown text is an ordinary answer, not an error. It covers text from elsewhere as well
    // as sentences whose marks have already been filled in, so the caller has to be ready to use
    // the text as it stands.
    return std::nullopt;
}

// The translations filed under their Portuguese templates, marks included, for lookup by sentence
// instead of by key. The reference is to one object shared by the whole process: callers can keep
// it and need not copy the map. Its order is the alphabetical order of the Portuguese texts, not
// that of the enum, so a position in the map says nothing about a key.
const std::map<std::string_view, Translation, std::less<>>& LightsErrorKeys::table() {
    // Built by the first call and not before. The language guarantees that a function-level static
    // is initialised once, with other threads waiting until it is complete, and the map is
    // constant from then on, so later lookups from several threads need no lock.
    static const auto merged = [] {
        std::map<std::string_view, Translation, std::less<>> map;
        for (const Row& row : lightsErrorKeyRows) {
            // The map key is a view of the row's literal, so the Portuguese text is not copied and
            // cannot go stale. If two rows shared a sentence, the later translation would replace
            // the earlier one without any notice, and the map would end up with fewer entries than
            // there are rows.
            map.insert_or_assign(row.portuguese, row.translation);
        }
        return map;
    }();
    return merged;
}

// Makes the finished message in three steps: take the Portuguese template for the key, swap it for
// the translation if another language is asked for, then fill in the arguments. The arguments are
// not translated here. Where one is itself a sentence, like the cause in `writeFailed`, the caller
// has to obtain it in the same language first, or the message comes out mixed. They must also
// follow the order of the marks: for `writeFailed` the packet number, the total, the cause and the
// closing remark.
std::string LightsErrorKeys::text(LightsErrorKey key, AppLanguage language,
                                  std::initializer_list<FormatArgument> arguments) {
    const std::string_view portuguese = sentence(key);
    // Portuguese is the starting value and so the fallback: if the lookup below found nothing, the
    // message would still appear, in Portuguese, rather than come out blank.
    std::string_view format = portuguese;
    // Portuguese needs no lookup, since the template is already in hand. A process that asks for
    // that language alone does not build the map through this function.
    if (language != AppLanguage::portuguese) {
        const auto& translations = table();
        // The lookup uses the very view stored in the row from which the map was filled, so each
        // declared key has an entry. The comparison with `end()` keeps the dereference valid
        // should the map ever be filled from something other than these rows.
        if (const auto found = translations.find(portuguese); found != translations.end()) {
            // Spanish is the one language tested for by name; whatever else is not Portuguese gets
            // English. A language added to `AppLanguage` would therefore appear in English here,
            // without a compile error, until it has a field in the translations and a branch of
            // its own.
            format = language == AppLanguage::spanish ? found->second.es : found->second.en;
        }
    }
    // The same arguments go in whichever template was chosen. `noReply` has one mark in all three
    // languages, so one argument naming the request suits each of them; a translation with a mark
    // more or less than the others would go wrong in that language alone, which is easy to miss
    // when testing in another.
    return formatText(format, arguments);
}

} // namespace kestrune
