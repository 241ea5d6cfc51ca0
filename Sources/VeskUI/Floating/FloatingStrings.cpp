/*
 * Pairs each Portuguese text, the translation key, with its English and then its Spanish wording.
 */
#include "VeskUI/Floating/FloatingStrings.hpp"

namespace kestrune {

namespace {

// Every wording repeats its key's %@ placeholders in number and order: "%@: %@" keeps two in all
// three languages.
constexpr TranslationEntry floatingRows[] = {
    {"Knob original", {"Original knob", "Perilla original"}},
    {"%@: %@", {"%@: %@", "%@: %@"}},
    {"Guia de teclas", {"Key guide", "Guía de teclas"}},
    {"Modo do knob: %@", {"Knob mode: %@", "Modo de la perilla: %@"}},
    {"Nenhum app em primeiro plano", {"No app in front", "Ninguna app en primer plano"}},
    {"Nenhuma tecla configurada neste perfil",
     {"No key is set up in this profile", "Ninguna tecla configurada en este perfil"}},
};

} // namespace

TranslationTable FloatingStrings::table() {
    return floatingRows;
}

} // namespace kestrune
