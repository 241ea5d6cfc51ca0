/*
 * Gives the routines area its English and Spanish wording. A row starts with the Portuguese text
 * that the code passes around, which doubles as the key, and goes on with the two translations.
 * Keys mostly come from the constants in RoutinesStrings, so the wording on screen and the row
 * that translates it cannot drift apart; a few are written out as literals. The rows sit in one
 * constant array with no state, and table() hands them over together.
 */
#include "VeskUI/Routines/RoutinesStrings.hpp"

namespace kestrune {

namespace {

using S = RoutinesStrings;

// Within the inner braces English comes first and Spanish second; both are plain strings, so
// swapped ones would still compile. A translation has to keep the placeholders of its key in
// number, kind and order: "Passo %d: %@" becomes "Step %d: %@", number first and text second. Keys
// written as literals must match the text at the place of use to the letter, as "Cancelar" does
// for the sheet's cancel button. The limits of 20 addresses and 50 routines are spelled out inside
// the sentences, so a changed limit means editing the key and both translations.
constexpr TranslationEntry routinesRows[] = {
    {S::routineGone, {"This key's routine no longer exists.", "La rutina de esta tecla ya no existe."}},
    {S::routineExplained,
     {"A routine is a sequence of steps: open apps and sites, run a Shortcut or a command, type some text.",
      "Una rutina es una secuencia de pasos: abrir apps y sitios, ejecutar un Atajo o un comando, escribir "
      "un texto."}},
    {S::oneStep, {"1 step", "1 paso"}},
    {S::steps, {"%d steps", "%d pasos"}},
    {S::editRoutine, {"Edit the routine", "Editar la rutina"}},
    {S::newRoutine, {"New routine", "Nueva rutina"}},
    {S::blankRoutine, {"Blank routine", "Rutina en blanco"}},
    {S::emoji, {"Emoji", "Emoji"}},
    {S::routineName, {"Routine name", "Nombre de la rutina"}},
    {S::keepGoing, {"Keep going on failure", "Seguir si falla"}},
    {S::noRoutines, {"No routines", "Ninguna rutina"}},
    {S::runsCommands, {"Runs commands on your computer", "Ejecuta comandos en tu ordenador"}},
    {S::runsCode, {"Runs code", "Ejecuta código"}},
    {S::keepGoingExplained,
     {"The next steps still run and every failure is counted.",
      "Los pasos siguientes aún se ejecutan y se cuentan todos los fallos."}},
    {S::stopExplained,
     {"The routine stops at the first step that fails.",
      "La rutina se detiene en el primer paso que falle."}},
    {S::noSteps, {"No steps", "Sin pasos"}},
    {S::addStep, {"Add step", "Añadir paso"}},
    {S::commandsWarning,
     {"This routine runs commands on your computer, with your permissions. Only use commands you "
      "understand.",
      "Esta rutina ejecuta comandos en tu ordenador, con tus permisos. Usa solo comandos que entiendas."}},
    {S::confirmTest, {"Test the routine now?", "¿Probar la rutina ahora?"}},
    {S::runNow, {"Run now", "Ejecutar ahora"}},
    {S::commandsRunForReal,
     {"The commands really run on your computer.", "Los comandos se ejecutan de verdad en tu ordenador."}},
    {S::confirmRemove, {"Remove this routine?", "¿Quitar esta rutina?"}},
    {S::removeExplained,
     {"The keys that run it go back to their original function.",
      "Las teclas que la ejecutan vuelven a su función original."}},
    {S::confirmDiscard, {"Discard the changes?", "¿Descartar los cambios?"}},
    {S::discard, {"Discard", "Descartar"}},
    {S::keepEditing, {"Keep editing", "Seguir editando"}},
    {S::removeRoutine, {"Remove this routine", "Quitar esta rutina"}},
    {S::stopRoutine, {"Stop the routine", "Detener la rutina"}},
    {S::testRoutine, {"Test the routine", "Probar la rutina"}},
    {S::saveRoutine, {"Save the routine", "Guardar la rutina"}},
    {S::removeStep, {"Remove this step", "Quitar este paso"}},
    {S::dragToReorder, {"Drag to change the order", "Arrastra para cambiar el orden"}},
    {S::stepLabel, {"Step %d: %@", "Paso %d: %@"}},
    {S::textPlaceholder, {"Text the routine will type", "Texto que la rutina escribirá"}},
    {S::waitLabel, {"Wait %@ s", "Esperar %@ s"}},
    {S::addressesPlaceholder,
     {"One address per line, like https://www.exemplo.example",
      "Una dirección por línea, como https://www.exemplo.example"}},
    {S::defaultBrowser, {"Default browser", "Navegador predeterminado"}},
    {S::shortcutName, {"Shortcut name", "Nombre del Atajo"}},
    {S::chooseShortcut, {"Choose from the Shortcuts list", "Elegir de la lista de Atajos"}},
    {S::commandPlaceholder, {"E.g. claude -p 'summarize my day'", "Ej.: claude -p 'resume mi día'"}},
    {S::timeoutLabel, {"Stop the command after %d s", "Detener el comando tras %d s"}},
    {S::commandRisk,
     {"Run command runs code on your computer, with your permissions.",
      "Ejecutar comando ejecuta código en tu ordenador, con tus permisos."}},
    {S::succeeded, {"Done", "Terminado"}},
    {S::failed, {"Failed", "Falló"}},
    {S::skipped, {"Not run", "No ejecutado"}},
    {S::cancelled, {"Stopped", "Interrumpido"}},
    {S::needsApp, {"Choose an app.", "Elige una app."}},
    {S::needsShortcut, {"Choose or type the name of a Shortcut.", "Elige o escribe el nombre de un Atajo."}},
    {S::needsText, {"Type the text this step will insert.", "Escribe el texto que insertará este paso."}},
    {S::needsAddress, {"Write at least one address.", "Escribe al menos una dirección."}},
    {S::needsCommand,
     {"Write the command this step will run.", "Escribe el comando que ejecutará este paso."}},
    {"Google Chrome", {"Google Chrome", "Google Chrome"}},
    {"Microsoft Edge", {"Microsoft Edge", "Microsoft Edge"}},
    {S::decrease, {"Decrease", "Reducir"}},
    {S::increase, {"Increase", "Aumentar"}},
    {S::tooManyAddresses, {"Use at most 20 addresses per step.", "Usa como máximo 20 direcciones por paso."}},
    {S::noRoomForRoutine,
     {"There is no room for more routines: Kestrune keeps at most 50. Remove one to save this one.",
      "No caben más rutinas: Kestrune guarda como máximo 50. Quita una para guardar esta."}},
    {S::routines, {"Routines", "Rutinas"}},
    {S::run, {"Run the routine %@", "Ejecutar la rutina %@"}},
    {S::menuSteps, {"%@ steps", "%@ pasos"}},
    {S::running, {"Running…", "En marcha…"}},
    {S::menuSucceeded, {"Finished", "Terminada"}},
    {S::menuFailed, {"Finished with failures", "Terminó con fallos"}},
    {S::menuCancelled, {"Stopped", "Interrumpida"}},
    {S::moreInWindow, {"and %@ more in the Kestrune window", "y %@ más en la ventana de Kestrune"}},
    // The step cards' and the sheet's buttons, and an invalid address.
    {"Mover para cima", {"Move up", "Subir"}},
    {"Mover para baixo", {"Move down", "Bajar"}},
    {"Remover", {"Remove", "Quitar"}},
    {"O endereço “%@” não é válido.", {"The address “%@” is not valid.", "La dirección «%@» no es válida."}},
    {"Cancelar", {"Cancel", "Cancelar"}},
};

} // namespace

// Rows can share an English text and still be needed apart: "Interrompido" and "Interrompida" both
// read "Stopped", while Spanish tells them apart as "Interrumpido" and "Interrumpida". Merging
// such rows would lose the agreement with the noun.
TranslationTable RoutinesStrings::table() {
    // The array converts to the table as a whole, so a new row needs no count updated here. The
    // rows have static storage and live as long as the program, whatever the caller does with the
    // table.
    return routinesRows;
}

} // namespace kestrune
