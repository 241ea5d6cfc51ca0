#include "VeskUI/Knob/KnobAreaStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry knobAreaRows[] = {
    {"Buscar modo", {"Search modes", "Buscar modo"}},
    {"Estilo de abas", {"Tab style", "Estilo de pestañas"}},
    {"Ctrl+PgUp/PgDn serve no navegador, no terminal e no gerenciador de arquivos; Ctrl+Tab serve no VS Code "
     "e no JetBrains.",
     {"Ctrl+PgUp/PgDn works in the browser, the terminal and the file manager; Ctrl+Tab works in VS Code and "
      "JetBrains.",
      "Ctrl+PgUp/PgDn sirve en el navegador, la terminal y el gestor de archivos; Ctrl+Tab sirve en VS Code "
      "y JetBrains."}},
    {"Pular por", {"Jump by", "Saltar por"}},
    {"Letra", {"Letter", "Letra"}},
    {"Palavra", {"Word", "Palabra"}},
    {"Palavra segura Ctrl junto com a seta, e o cursor pula uma palavra por vez.",
     {"Word holds Ctrl with the arrow, so the cursor jumps one word at a time.",
      "Palabra mantiene Ctrl con la flecha, y el cursor salta una palabra cada vez."}},
    {"O ciclo tem no máximo %d modos",
     {"The cycle holds at most %d modes", "El ciclo admite como máximo %d modos"}},
};

} // namespace

TranslationTable KnobAreaStrings::table() {
    return knobAreaRows;
}

} // namespace kestrune
