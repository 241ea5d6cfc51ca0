/*
 * Holds the Portuguese source texts about a configuration problem with their English and Spanish
 * translations, and hands them out as one table. The Portuguese text is itself the lookup key, so
 * a sentence changed where it is used has to change here too, down to its punctuation and accents.
 */
#include "VeskUI/Settings/ConfigurationProblemStrings.hpp"

namespace kestrune {

namespace {

// In each row the key comes first, then English, then Spanish; swapping the last two would show
// the wrong language without any compile error. A literal split over several lines is joined with
// nothing in between, so the space before the break belongs to the text: "serão " and "salvas."
// form "serão salvas.". Where a key has %@, both translations carry it too, since the backup's
// date takes its place: "Cópia mais recente: %@" becomes "Latest copy: " and the date. "Restaurar
// cópia" and "Restaurar cópia de %@" are separate keys, for a backup without a date and one with
// it.
constexpr TranslationEntry configurationProblemRows[] = {
    {"Sua configuração é de uma versão mais nova do Kestrune",
     {"Your configuration is from a newer version of Kestrune",
      "Tu configuración es de una versión más nueva de Kestrune"}},
    {"Não consegui ler sua configuração",
     {"I couldn't read your configuration", "No pude leer tu configuración"}},
    {"Não consigo salvar sua configuração",
     {"I can't save your configuration", "No puedo guardar tu configuración"}},
    {"Estou usando sua configuração, mas a pasta dela não aceita gravações agora; suas mudanças não serão "
     "salvas.",
     {"I'm using your configuration, but its folder takes no writes right now; your changes won't be saved.",
      "Estoy usando tu configuración, pero su carpeta no admite escrituras ahora; tus cambios no se "
      "guardarán."}},
    {"Usando sua configuração; nada é salvo",
     {"Using your configuration; nothing is saved", "Usando tu configuración; no se guarda nada"}},
    {"Estou usando a configuração padrão só nesta sessão; suas mudanças não serão salvas.",
     {"I'm using the default configuration for this session only; your changes won't be saved.",
      "Estoy usando la configuración predeterminada solo en esta sesión; tus cambios no se guardarán."}},
    {"Cópia mais recente: %@", {"Latest copy: %@", "Copia más reciente: %@"}},
    {"Há uma cópia que dá para restaurar.",
     {"There is a copy that can be restored.", "Hay una copia que se puede restaurar."}},
    {"Não há nenhuma cópia que esta versão consiga ler.",
     {"There is no copy this version can read.", "No hay ninguna copia que esta versión pueda leer."}},
    {"Restaurar cópia", {"Restore copy", "Restaurar copia"}},
    {"Restaurar cópia de %@", {"Restore the copy from %@", "Restaurar la copia del %@"}},
    {"Começar do zero", {"Start from scratch", "Empezar de cero"}},
    {"Começar do zero? A configuração atual fica guardada como cópia.",
     {"Start from scratch? The current configuration is kept as a copy.",
      "¿Empezar de cero? La configuración actual se guarda como copia."}},
    {"Confirmar: começar do zero", {"Confirm: start from scratch", "Confirmar: empezar de cero"}},
    {"Configuração protegida", {"Protected configuration", "Configuración protegida"}},
    {"Usando a configuração padrão; nada é salvo",
     {"Using the default configuration; nothing is saved",
      "Usando la configuración predeterminada; no se guarda nada"}},
    {"Não consegui começar do zero.", {"I couldn't start from scratch.", "No pude empezar de cero."}},
    {"Não consegui guardar uma cópia da configuração atual, então não mudei nada.",
     {"I couldn't keep a copy of the current configuration, so I changed nothing.",
      "No pude guardar una copia de la configuración actual, así que no cambié nada."}},
};

} // namespace

TranslationTable ConfigurationProblemStrings::table() {
    // The rows have static storage, so they last for the whole run, beyond this call.
    return configurationProblemRows;
}

} // namespace kestrune
