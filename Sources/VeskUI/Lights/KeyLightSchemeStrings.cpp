#include "VeskUI/Lights/KeyLightSchemeStrings.hpp"

namespace kestrune {

namespace {

using Text = KeyLightSchemeText;

constexpr TranslationEntry rows[] = {
    {Text::followingScheduleOf, {"Following the schedule: %@", "Siguiendo los horarios: %@"}},
    {Text::followingSchedule, {"Following the schedule", "Siguiendo los horarios"}},
    {Text::deferredByTyping,
     {"Held back because you were typing: I will try again at the next change of band.",
      "Aplazado por escritura: lo intento de nuevo en el próximo cambio de franja."}},
    {Text::keyboardAsleep,
     {"Keyboard asleep: nothing was written. Press a key; I will try at the next change of band.",
      "Teclado dormido: no se grabó nada. Pulsa una tecla; lo intento en el próximo cambio de franja."}},
    {Text::hourlyLimit,
     {"Hourly write limit: this scheme waits for the next change of band.",
      "Límite de grabaciones por hora: este esquema espera al próximo cambio de franja."}},
};

} // namespace

TranslationTable KeyLightSchemeStrings::table() {
    return rows;
}

} // namespace kestrune
