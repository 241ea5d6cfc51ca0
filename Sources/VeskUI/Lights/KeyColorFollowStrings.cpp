/*
 * Holds the English and Spanish texts of the per-app colour follower, in that order, each pair
 * under its phrase key, and hands them out as one table.
 */
#include "VeskUI/Lights/KeyColorFollowStrings.hpp"

namespace kestrune {

namespace {

using FollowText = KeyColorFollowText;

// A %@ marks the place of the app name and must stay in both languages of a row. Each row with one
// has a partner without it for when no name is known. The limit of 60 in the explanation is plain
// text, so a different limit means editing both languages by hand.
constexpr TranslationEntry keyColorFollowRows[] = {
    {FollowText::switchTitle, {"Colours per app", "Colores por app"}},
    {FollowText::switchExplanation,
     {"Each switch of app that changes the colours writes to the keyboard's memory (limit of 60 an hour).",
      "Cada cambio de app que cambie los colores graba en la memoria del teclado (límite de 60 por hora)."}},
    {FollowText::followingApp, {"Following the app: %@", "Siguiendo la app: %@"}},
    {FollowText::followingFrontmostApp, {"Following the app in front", "Siguiendo la app en primer plano"}},
    {FollowText::writingColorsOf, {"Writing the colours of %@…", "Grabando los colores de %@…"}},
    {FollowText::writingColors, {"Writing the colours…", "Grabando los colores…"}},
    {FollowText::appliedColorsOf, {"Applied: colours of %@", "Aplicado: colores de %@"}},
    {FollowText::appliedToKeyboard, {"Applied to the keyboard", "Aplicado al teclado"}},
    {FollowText::deferredByTyping,
     {"Held back because you were typing: I will try again at the next switch of app.",
      "Aplazado por escritura: lo intento de nuevo en el próximo cambio de app."}},
    {FollowText::keyboardAsleep,
     {"Keyboard asleep: nothing was written. Press a key and switch app.",
      "Teclado dormido: no se grabó nada. Pulsa una tecla y cambia de app."}},
    {FollowText::notReady,
     {"Stopped: the app is paused, or the keyboard or a permission is missing.",
      "Detenido: la app está en pausa, o falta el teclado o un permiso."}},
    {FollowText::hourlyLimit,
     {"Hourly write limit: this app's colours wait for the next switch.",
      "Límite de grabaciones por hora: los colores de esta app esperan al próximo cambio."}},
};

} // namespace

// The array has static storage, so its rows remain valid for the whole run of the program.
TranslationTable KeyColorFollowStrings::table() {
    return keyColorFollowRows;
}

} // namespace kestrune
