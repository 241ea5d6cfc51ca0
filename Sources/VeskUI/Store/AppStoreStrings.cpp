/*
 * Holds the store's own sentences as rows keyed by the Portuguese text, each with its English and
 * then its Spanish translation, and hands them out as one table. The rows cover the colours in
 * force now, a notice about dictation, and failures with the configuration.
 */
#include "VeskUI/Store/AppStoreStrings.hpp"

namespace kestrune {

namespace {

// The key has to match the Portuguese text looked up, character for character. Both translations
// of a row keep the key's %@ marks in number and order: in "Agora: %@ (até %@)" the first is what
// is in force and the second is when it ends, so a translation that swapped them would show them
// the wrong way round.
constexpr TranslationEntry appStoreRows[] = {
    {"Este arquivo liga o ditado por servidores. Deixei desligado: ligue nos ajustes do Kestrune se quiser.",
     {"This file turns on dictation through servers. I left it off: turn it on in Kestrune's settings if "
      "you want.",
      "Este archivo activa el dictado por servidores. Lo dejé desactivado: actívalo en los ajustes de "
      "Kestrune si quieres."}},
    {"Não consegui começar do zero.", {"I couldn't start from scratch.", "No pude empezar de cero."}},
    {"Agora: %@ (até %@)", {"Now: %@ (until %@)", "Ahora: %@ (hasta %@)"}},
    {"Agora: %@", {"Now: %@", "Ahora: %@"}},
    {"Agora: cores padrão (próxima mudança %@)",
     {"Now: default colours (next change %@)", "Ahora: colores predeterminados (próximo cambio %@)"}},
    {"Agora: cores padrão", {"Now: default colours", "Ahora: colores predeterminados"}},
    {"Agora: %@ (forçado até %@)", {"Now: %@ (forced until %@)", "Ahora: %@ (forzado hasta %@)"}},
    {"Agora: %@ (forçado, até você soltar)",
     {"Now: %@ (forced until you let go)", "Ahora: %@ (forzado, hasta que lo sueltes)"}},
    // The failures of restoring, exporting and importing the configuration.
    {"Alguns itens da configuração não foram reconhecidos e foram ignorados. Guardei uma cópia do arquivo "
     "anterior.",
     {"Some configuration items were not recognised and were ignored. I kept a copy of the previous file.",
      "Algunos elementos de la configuración no se reconocieron y se ignoraron. Guardé una copia del archivo "
      "anterior."}},
    {"Não consegui restaurar a cópia da configuração.",
     {"I couldn't restore the configuration copy.", "No pude restaurar la copia de la configuración."}},
    {"Não consegui exportar a configuração.",
     {"I couldn't export the configuration.", "No pude exportar la configuración."}},
    {"Não consegui importar esse arquivo de configuração.",
     {"I couldn't import that configuration file.", "No pude importar ese archivo de configuración."}},
};

} // namespace

TranslationTable AppStoreStrings::table() {
    // The rows have static storage, so a table that refers to them stays valid after the return.
    return appStoreRows;
}

} // namespace kestrune
