/*
 * Supplies the English and Spanish wording of the review's sentences and of related refusals about
 * preset texts and files. Each row is keyed by the Portuguese literal that the code passes to
 * L10n::tr, so a sentence reworded in one place must be reworded in the other.
 */
#include "VeskRules/Presets/PresetReviewStrings.hpp"

namespace kestrune {

namespace {

// Placeholders keep their number and order in all three languages: in the first row the app's name
// comes first and its identifier second.
constexpr TranslationEntry presetReviewRows[] = {
    {"Abre o app %@ (%@)", {"Opens the app %@ (%@)", "Abre la app %@ (%@)"}},
    {"Abre o app %@ (não instalado)", {"Opens the app %@ (not installed)", "Abre la app %@ (no instalada)"}},
    {"Abre o app %@ (não existe no Linux)",
     {"Opens the app %@ (not available on Linux)", "Abre la app %@ (no existe en Linux)"}},
    {"%@ tem caracteres invisíveis ou que mudam a direção do texto.",
     {"%@ has invisible characters or ones that change the text direction.",
      "%@ tiene caracteres invisibles o que cambian la dirección del texto."}},
    {"%@ tem acentos demais empilhados numa letra.",
     {"%@ has too many accents stacked on one letter.",
      "%@ tiene demasiados acentos apilados en una letra."}},
    {"O idioma do preset deve ser um código de duas letras.",
     {"The preset's language must be a two-letter code.",
      "El idioma del preset debe ser un código de dos letras."}},
    {"Só abro arquivos que estão neste computador, não links da internet.",
     {"I only open files that are on this computer, not links from the internet.",
      "Solo abro archivos que están en este ordenador, no enlaces de internet."}},
    {"Esse item não é um arquivo comum.",
     {"This item is not a regular file.", "Este elemento no es un archivo normal."}},
};

} // namespace

// The rows have static storage, so they outlive every table made from them.
TranslationTable PresetReviewStrings::table() {
    return presetReviewRows;
}

} // namespace kestrune
