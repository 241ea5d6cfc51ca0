/*
 * Holds the English and Spanish forms of a few Portuguese sentences in a constant table, keyed by
 * the Portuguese text.
 */
#include "VeskRules/Configuration/ConfigurationImportStrings.hpp"

namespace kestrune {

namespace {

// A key repeats the text used in the code, such as "O nome de um perfil" in the import check;
// changing one without the other parts them. English stands before Spanish, and both keep the
// key's %d placeholders in its order.
constexpr TranslationEntry configurationImportRows[] = {
    {"O nome de um perfil", {"The name of a profile", "El nombre de un perfil"}},
    {"O nome de uma rotina", {"The name of a routine", "El nombre de una rutina"}},
    {"O comando de uma rotina", {"The command of a routine", "El comando de una rutina"}},
    {"O nome do teclado", {"The keyboard's name", "El nombre del teclado"}},
    {"Um emoji", {"An emoji", "Un emoji"}},
    {"Esse arquivo é grande demais para ser uma configuração (%d KB; o limite é %d KB).",
     {"This file is too large to be a configuration (%d KB; the limit is %d KB).",
      "Este archivo es demasiado grande para ser una configuración (%d KB; el límite es %d KB)."}},
    {"Não encontrei a pasta pessoal deste usuário: defina HOME e abra o Kestrune de novo.",
     {"I could not find this user's home folder: set HOME and open Kestrune again.",
      "No encontré la carpeta personal de este usuario: define HOME y abre Kestrune de nuevo."}},
};

} // namespace

// The rows have static storage, so they outlive any table that refers to them.
TranslationTable ConfigurationImportStrings::table() {
    return configurationImportRows;
}

} // namespace kestrune
