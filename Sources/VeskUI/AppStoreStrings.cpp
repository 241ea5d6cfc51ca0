/*
 * Pairs Portuguese source texts with their English and Spanish versions and hands them out as one
 * table. The rows are constants with static storage, so they remain valid for the whole run of the
 * program.
 */
#include "VeskUI/AppStoreStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry appStoreRows[] = {
    {"Este arquivo liga o ditado por servidores. Deixei desligado: ligue nos ajustes do Kestrune se quiser.",
     {"This file turns on dictation through servers. I left it off: turn it on in Kestrune's settings if "
      "you want.",
      "Este archivo activa el dictado por servidores. Lo dejé desactivado: actívalo en los ajustes de "
      "Kestrune si quieres."}},
    {"Não consegui começar do zero.", {"I couldn't start from scratch.", "No pude empezar de cero."}},
};

} // namespace

TranslationTable AppStoreStrings::table() {
    return appStoreRows;
}

} // namespace kestrune
