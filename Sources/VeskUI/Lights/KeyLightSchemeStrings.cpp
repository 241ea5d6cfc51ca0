/*
 * Supplies the English and Spanish forms of the Portuguese texts for colour schemes, weekly time
 * bands and the follower's status line. The first five rows take their keys from
 * KeyLightSchemeText, so the status texts and this table cannot drift apart. The other rows spell
 * the Portuguese out, and each has to be edited together with the place that shows it. It is
 * constant data behind one function, and the lookup itself happens elsewhere.
 */
#include "VeskUI/Lights/KeyLightSchemeStrings.hpp"

namespace kestrune {

namespace {

using SchemeText = KeyLightSchemeText;

// Each row is the key, then English, then Spanish; the compiler cannot notice the two being
// swapped. Placeholders belong to the key and must keep their kind, number and order in both
// translations: "Brilho %d de 9" with 7 reads "Brightness 7 of 9", and "%@ a %@" with 09:00 and
// 18:00 reads "09:00 to 18:00". Curly quotes and accents count as well, so a key typed with
// straight quotes is a different key. The limit of 60 writes an hour is spelled out in the text,
// so a new limit has to be entered in the key, both translations and the caller.
constexpr TranslationEntry keyLightSchemeRows[] = {
    {SchemeText::followingScheduleOf, {"Following the schedule: %@", "Siguiendo los horarios: %@"}},
    {SchemeText::followingSchedule, {"Following the schedule", "Siguiendo los horarios"}},
    {SchemeText::deferredByTyping,
     {"Held back because you were typing: I will try again at the next change of band.",
      "Aplazado por escritura: lo intento de nuevo en el próximo cambio de franja."}},
    {SchemeText::keyboardAsleep,
     {"Keyboard asleep: nothing was written. Press a key; I will try at the next change of band.",
      "Teclado dormido: no se grabó nada. Pulsa una tecla; lo intento en el próximo cambio de franja."}},
    {SchemeText::hourlyLimit,
     {"Hourly write limit: this scheme waits for the next change of band.",
      "Límite de grabaciones por hora: este esquema espera al próximo cambio de franja."}},
    // The screens of schemes, time bands and the weekly timeline. "Padrão" and "Concluir" keep their
    // own words here, but the profile and secondary texts registered earlier win them.
    {"Forçado", {"Forced", "Forzado"}},
    {"Forçar este esquema agora", {"Force this scheme now", "Forzar este esquema ahora"}},
    {"Editar esquema", {"Edit scheme", "Editar esquema"}},
    {"Duplicar esquema", {"Duplicate scheme", "Duplicar esquema"}},
    {"Excluir esquema", {"Delete scheme", "Eliminar esquema"}},
    {"sem cores", {"no colours", "sin colores"}},
    {"Brilho %d de 9", {"Brightness %d of 9", "Brillo %d de 9"}},
    {"Esquemas de cores", {"Colour schemes", "Esquemas de colores"}},
    {"Esquemas por horário", {"Schemes by time of day", "Esquemas por horario"}},
    {"Esquemas", {"Schemes", "Esquemas"}},
    {"Novo esquema", {"New scheme", "Nuevo esquema"}},
    {"Nenhum esquema", {"No scheme", "Ningún esquema"}},
    {"Excluir “%@”?", {"Delete “%@”?", "¿Eliminar “%@”?"}},
    {"Excluir", {"Delete", "Eliminar"}},
    {"Cancelar", {"Cancel", "Cancelar"}},
    {"As faixas que usam este esquema também serão excluídas.",
     {"The bands that use this scheme are deleted too.",
      "Las franjas que usan este esquema también se eliminan."}},
    {"%@ (cópia)", {"%@ (copy)", "%@ (copia)"}},
    {"Nome do esquema", {"Scheme name", "Nombre del esquema"}},
    {"Concluir", {"Done", "Listo"}},
    {"Cores das teclas", {"Key colours", "Colores de las teclas"}},
    {"Teclas sem cor", {"Keys with no colour", "Teclas sin color"}},
    {"Padrão", {"Default", "Predeterminado"}},
    {"Brilho das teclas", {"Key brightness", "Brillo de las teclas"}},
    {"Padrão do teclado", {"Keyboard's own", "El del teclado"}},
    {"Escolher a cor de %@", {"Choose the colour of %@", "Elegir el color de %@"}},
    {"Início", {"Start", "Inicio"}},
    {"Fim", {"End", "Fin"}},
    {"Esquema", {"Scheme", "Esquema"}},
    {"Mover para cima: vale antes", {"Move up: it wins first", "Subir: vale antes"}},
    {"Mover para baixo", {"Move down", "Bajar"}},
    {"Excluir faixa", {"Delete band", "Eliminar franja"}},
    {"Dias da semana", {"Days of the week", "Días de la semana"}},
    {"Seg", {"Mon", "Lun"}},
    {"Ter", {"Tue", "Mar"}},
    {"Qua", {"Wed", "Mié"}},
    {"Qui", {"Thu", "Jue"}},
    {"Sex", {"Fri", "Vie"}},
    {"Sáb", {"Sat", "Sáb"}},
    {"Dom", {"Sun", "Dom"}},
    {"Segunda-feira", {"Monday", "Lunes"}},
    {"Terça-feira", {"Tuesday", "Martes"}},
    {"Quarta-feira", {"Wednesday", "Miércoles"}},
    {"Quinta-feira", {"Thursday", "Jueves"}},
    {"Sexta-feira", {"Friday", "Viernes"}},
    {"Sábado", {"Saturday", "Sábado"}},
    {"Domingo", {"Sunday", "Domingo"}},
    {"Passa da meia-noite", {"Crosses midnight", "Pasa de la medianoche"}},
    {"Início e fim iguais: escolha horas diferentes.",
     {"Start and end are the same: pick different times.", "Inicio y fin iguales: elige horas distintas."}},
    {"Escolha ao menos um dia.", {"Pick at least one day.", "Elige al menos un día."}},
    {"Quando duas faixas se cruzam, vale a primeira da lista.",
     {"When two bands overlap, the first in the list wins.",
      "Cuando dos franjas se cruzan, vale la primera de la lista."}},
    {"Faixas de horário", {"Time bands", "Franjas horarias"}},
    {"Nova faixa", {"New band", "Nueva franja"}},
    {"Perfil", {"Profile", "Perfil"}},
    {"Sem faixas", {"No bands", "Sin franjas"}},
    {"Crie um esquema antes", {"Make a scheme first", "Crea un esquema antes"}},
    {"Cruza com %@", {"Overlaps %@", "Se cruza con %@"}},
    {"%@ a %@", {"%@ to %@", "%@ a %@"}},
    {"Linha do tempo de 24 horas", {"24-hour timeline", "Línea de tiempo de 24 horas"}},
    {"Dia mostrado", {"Day shown", "Día mostrado"}},
    {"Faixas que se cruzam", {"Overlapping bands", "Franjas que se cruzan"}},
    {"Cruza com outra faixa neste dia",
     {"Overlaps another band on this day", "Se cruza con otra franja este día"}},
    {"Arraste na linha para criar uma faixa",
     {"Drag on the line to make a band", "Arrastra en la línea para crear una franja"}},
    {"Agora", {"Now", "Ahora"}},
    {"Cada mudança de faixa grava na memória do teclado, que aguenta um número limitado de gravações (limite "
     "de 60 por hora). No uso normal são 2 a 6 por dia.",
     {"Each change of band writes to the keyboard's memory, which only takes a limited number of writes "
      "(limit of 60 an hour). In normal use that is 2 to 6 a day.",
      "Cada cambio de franja graba en la memoria del teclado, que aguanta un número limitado de grabaciones "
      "(límite de 60 por hora). En el uso normal son de 2 a 6 al día."}},
    {"%@ · %@", {"%@ · %@", "%@ · %@"}},
};

} // namespace

// The rows are constants that last for the whole run, so no instance or set-up call is needed. The
// place this table takes among the others matters for shared keys, because the one registered
// earlier wins: put ahead of the profile texts, this table would decide how "Padrão" reads.
// "Forçado" is shared with KeyLightOverlapStrings.cpp in the same words, which keeps the result
// the same whichever comes first.
TranslationTable KeyLightSchemeStrings::table() {
    return keyLightSchemeRows;
}

} // namespace kestrune
