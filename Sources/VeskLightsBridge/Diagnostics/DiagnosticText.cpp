/*
 * Supplies the English and Spanish wording of what the lights' diagnostic command says. A
 * compile-time array pairs each Portuguese constant of DiagnosticText with its two translations,
 * and table() returns that array as a TranslationTable. The Portuguese text is at once a message
 * and the key of its row, so a caller such as DiagnosticCommand::parse names a constant and leaves
 * the language to L10n::tr. Nothing is computed or changed at run time. The rows follow the order
 * of the header's declarations, which makes a forgotten one easy to spot when the two are read
 * side by side.
 */
#include "VeskLightsBridge/Diagnostics/DiagnosticText.hpp"

namespace kestrune {

namespace {

using T = DiagnosticText;

// A row holds the key, then English, then Spanish; the two translations are both plain text, so
// swapping them would still compile. The %@ marks carry no number, so the three forms of a row
// keep the same count in the same order: wouldRestoreLights has the snapshot, the effect to write,
// the present effect and the bytes in all three. A form that reordered them would show values in
// the wrong places. Leading spaces belong to the text and indent the printed lines. Commands in
// backquotes stay untranslated, because DiagnosticCommand::parse compares words exactly.
constexpr TranslationEntry diagnosticRows[] = {
    {T::usage,
     {"Reads and restores the keyboard's lights through the 2.4G receiver. The resets write only with "
      "--yes; without it they say what they would write. See `man vesk-diag`.",
      "Lee y restablece las luces del teclado a través del receptor 2.4G. Los reset solo escriben con "
      "--yes; sin él, dicen lo que escribirían. Mira `man vesk-diag`."}},
    {T::unknownCommand,
     {"Unknown command: \"%@\". Run `vesk-diag --help` to see the commands.",
      "Comando desconocido: \"%@\". Ejecuta `vesk-diag --help` para ver los comandos."}},
    {T::yesOnlyForWrites,
     {"--yes only applies to the commands that write.", "--yes solo sirve para los comandos que escriben."}},
    {T::kestruneRunning,
     {"Kestrune is running and talks to the lights through the same channel. Quit Kestrune (from its tray "
      "menu, or with Ctrl+Q in its window) and run the command again.",
      "Kestrune está abierto y habla con las luces por el mismo canal. Cierra Kestrune (desde el menú de la "
      "bandeja, o con Ctrl+Q en la ventana) y vuelve a ejecutar el comando."}},
    {T::runningUnknown,
     {"I could not check whether Kestrune is running (%@), so I do not talk to the keyboard.",
      "No pude comprobar si Kestrune está abierto (%@), así que no hablo con el teclado."}},
    {T::noConfigurationFolder,
     {"I found no configuration folder: %@", "No encontré la carpeta de configuración: %@"}},
    {T::receiverInterfaces, {"Interfaces of the receiver %@:", "Interfaces del receptor %@:"}},
    {T::interfaceRow, {"  %@  %@, interface %@, usages %@", "  %@  %@, interfaz %@, usos %@"}},
    {T::interfaceRowWithoutNumber, {"  %@  %@, usages %@", "  %@  %@, usos %@"}},
    {T::lightingChannelMark, {" (lighting channel)", " (canal de luces)"}},
    {T::channelAnswers,
     {"The lighting channel answers: the keyboard is in reach.",
      "El canal de luces responde: el teclado está al alcance."}},
    {T::channelSilent,
     {"The lighting channel opened, but the receiver did not say whether the keyboard is in reach.",
      "El canal de luces se abrió, pero el receptor no dijo si el teclado está al alcance."}},
    {T::lightsRead, {"Lights read from the keyboard:", "Luces leídas del teclado:"}},
    {T::signaturePresent,
     {"  5A A5 signature (bytes 126 and 127): present", "  firma 5A A5 (bytes 126 y 127): presente"}},
    {T::signatureMissing,
     {"  5A A5 signature (bytes 126 and 127): missing", "  firma 5A A5 (bytes 126 y 127): ausente"}},
    {T::effectLine, {"  effect: %@", "  efecto: %@"}},
    {T::unknownEffect, {"%@ (not in the table)", "%@ (fuera de la tabla)"}},
    {T::brightnessLine, {"  brightness: %@ of 9", "  brillo: %@ de 9"}},
    {T::speedLine, {"  speed: %@ of 4", "  velocidad: %@ de 4"}},
    {T::colorLine, {"  colour: %@", "  color: %@"}},
    {T::noSettings,
     {"  (this effect has no brightness, speed or colour)",
      "  (este efecto no tiene brillo, velocidad ni color)"}},
    {T::perKeyOn, {"  per-key mode: on, brightness %@ of 9", "  modo por tecla: activado, brillo %@ de 9"}},
    {T::perKeyOff, {"  per-key mode: off", "  modo por tecla: desactivado"}},
    {T::blockBytes, {"  the 128 bytes:", "  los 128 bytes:"}},
    {T::signatureLost,
     {"The block has lost its signature: do not write anything else, and send this output for analysis.",
      "El bloque perdió la firma: no escribas nada más y envía esta salida para su análisis."}},
    {T::snapshotSaved, {"Snapshot saved on %@ (%@).", "Instantánea guardada el %@ (%@)."}},
    {T::noSnapshotYet,
     {"There is no saved snapshot (%@): Kestrune saves one before its first write.",
      "No hay ninguna instantánea guardada (%@): Kestrune guarda una antes de su primera escritura."}},
    {T::lightsAsSnapshot,
     {"The lights are as the snapshot has them.", "Las luces están como en la instantánea."}},
    {T::lightsDifferFromSnapshot,
     {"The lights differ from the snapshot in bytes %@.",
      "Las luces difieren de la instantánea en los bytes %@."}},
    {T::red, {"red", "rojo"}},
    {T::green, {"green", "verde"}},
    {T::blue, {"blue", "azul"}},
    {T::yellow, {"yellow", "amarillo"}},
    {T::magenta, {"magenta", "magenta"}},
    {T::cyan, {"cyan", "cian"}},
    {T::white, {"white", "blanco"}},
    {T::random, {"random", "aleatorio"}},
    {T::wouldRestoreLights,
     {"I would write only the light fields of the snapshot of %@, with the effect %@ (now %@); bytes %@ "
      "change. Nothing was written: run `vesk-diag lighting reset --yes` to write.",
      "Escribiría solo los campos de luz de la instantánea del %@, con el efecto %@ (ahora %@); cambian los "
      "bytes %@. No se escribió nada: ejecuta `vesk-diag lighting reset --yes` para escribir."}},
    {T::lightsAlreadyAsSnapshot,
     {"Nothing to write: the lights are already as the snapshot of %@ has them.",
      "Nada que escribir: las luces ya están como en la instantánea del %@."}},
    {T::lightsRestored,
     {"The lights are back as the snapshot of %@ has them (bytes %@ changed), and reading them back "
      "matches.",
      "Las luces volvieron a la instantánea del %@ (cambiaron los bytes %@), y la relectura coincide."}},
    {T::keyColorsRead, {"Per-key colours read from the keyboard:", "Colores por tecla leídos del teclado:"}},
    {T::litWithoutKey, {"LEDs without a key that are lit: %@", "LED sin tecla encendidos: %@"}},
    {T::tableAsSnapshot,
     {"The colour table is as the snapshot has it.", "La tabla de colores está como en la instantánea."}},
    {T::tableDiffersFromSnapshot,
     {"The colour table differs from the snapshot in LEDs %@.",
      "La tabla de colores difiere de la instantánea en los LED %@."}},
    {T::snapshotWithoutTable,
     {"The snapshot has no colour table.", "La instantánea no tiene tabla de colores."}},
    {T::wouldRestoreKeys,
     {"I would write the light fields of the snapshot of %@ and then its colour table, which changes LEDs "
      "%@. Nothing was written: run `vesk-diag lighting keys reset --yes` to write.",
      "Escribiría los campos de luz de la instantánea del %@ y después su tabla de colores, que cambia los "
      "LED %@. No se escribió nada: ejecuta `vesk-diag lighting keys reset --yes` para escribir."}},
    {T::keysAlreadyAsSnapshot,
     {"Nothing to write: the lights and the colour table are already as the snapshot of %@ has them.",
      "Nada que escribir: las luces y la tabla de colores ya están como en la instantánea del %@."}},
    {T::keysRestored,
     {"The lights and the colour table are back as the snapshot of %@ has them, and reading them back "
      "matches.",
      "Las luces y la tabla de colores volvieron a la instantánea del %@, y la relectura coincide."}},
    {T::perKeyModeTurnedOn,
     {"Per-key mode is on, with brightness %@ of 9.", "Modo por tecla activado, con brillo %@ de 9."}},
    {T::perKeyModeWasOn, {"Per-key mode was already on.", "El modo por tecla ya estaba activado."}},
    {T::perKeyModeTurnedOff,
     {"Per-key mode is off: the keyboard shows the effect %@.",
      "Modo por tecla desactivado: el teclado muestra el efecto %@."}},
    {T::perKeyModeWasOff,
     {"Per-key mode was already off (effect %@).", "El modo por tecla ya estaba desactivado (efecto %@)."}},
    {T::readBackDiffers,
     {"I wrote, but reading back differs from what was written in bytes %@. Do not write anything else, "
      "and send this output for analysis.",
      "Escribí, pero la relectura difiere de lo escrito en los bytes %@. No escribas nada más y envía esta "
      "salida para su análisis."}},
    {T::readBackUnreadable,
     {"I wrote, but could not read it back to confirm (%@). Run `%@` before any other write.",
      "Escribí, pero no pude releerlo para confirmarlo (%@). Ejecuta `%@` antes de cualquier otra "
      "escritura."}},
};

} // namespace

// Hands over all the rows in one call. Because the keys are the header's constants and not retyped
// copies, rewording a Portuguese sentence there changes its key here too; the English and Spanish
// forms stay as they were and have to be revised by hand. A new constant needs a row of its own,
// and the compiler does not ask for it, since nothing ties the members of the struct to the array.
// Removing or renaming a constant, on the other hand, stops this file from compiling until its row
// follows.
TranslationTable DiagnosticText::table() {
    // The array converts to the return type by itself, and its length comes from its initializer,
    // so adding a row leaves no count to update. The rows and the literals they name have static
    // storage duration: they stay valid for the whole run, whether the result refers to the rows
    // or copies them. Being constexpr, they are also complete before any dynamic initialization
    // starts, so a call from the constructor of another static object already finds them filled.
    return diagnosticRows;
}

} // namespace kestrune
