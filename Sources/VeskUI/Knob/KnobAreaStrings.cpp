/*
 * Holds the knob area's interface texts as a constant table, with the Portuguese text of each row
 * as its key and the English and Spanish translations after it, in that order. The table is handed
 * out whole through one function.
 */
#include "VeskUI/Knob/KnobAreaStrings.hpp"

namespace kestrune {

namespace {

// Keys are told apart by exact text, so "Atual" and "atual" are separate rows, and changing a
// Portuguese text in the interface means changing its key here too. Placeholders such as %d and %@
// must appear in the same order in all three languages, as in "Modo %d: %@". Long texts are split
// into adjacent literals that join without a separator, so the space at the end of a piece is part
// of the text. Some hints repeat an option's label, such as "Palavra" with "Word" and "Palabra";
// change those together.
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
    // The knob panel, its rotation editor, its list of modes and a mode's settings.
    {"Girar", {"Turn", "Girar"}},
    {"Pressionar", {"Press", "Pulsar"}},
    {"Modos", {"Modes", "Modos"}},
    {"Função fixa", {"Fixed function", "Función fija"}},
    {"Original", {"Original", "Original"}},
    {"Seguir Todos os apps", {"Follow All apps", "Seguir Todas las apps"}},
    {"Segure o knob para ver as teclas",
     {"Hold the knob to see the keys", "Mantén pulsada la perilla para ver las teclas"}},
    {"Segure o knob", {"Hold the knob", "Mantén pulsada la perilla"}},
    {"Nada troca de modo ainda", {"Nothing switches modes yet", "Nada cambia de modo todavía"}},
    {"Trocar de modo ao pressionar o knob",
     {"Switch modes when the knob is pressed", "Cambiar de modo al pulsar la perilla"}},
    {"Ao girar", {"When turning", "Al girar"}},
    {"Girar para a esquerda", {"Turn left", "Girar a la izquierda"}},
    {"Girar para a direita", {"Turn right", "Girar a la derecha"}},
    {"aberto", {"open", "abierto"}},
    {"fechado", {"closed", "cerrado"}},
    {"Vindo de Todos os apps", {"From All apps", "De Todas las apps"}},
    {"Modos, em ordem", {"Modes, in order", "Modos, en orden"}},
    {"Mover para cima", {"Move up", "Subir"}},
    {"Mover para baixo", {"Move down", "Bajar"}},
    {"Remover", {"Remove", "Quitar"}},
    {"A lista precisa de pelo menos um modo",
     {"The list needs at least one mode", "La lista necesita al menos un modo"}},
    {"Remover este modo", {"Remove this mode", "Quitar este modo"}},
    {"Adicionar modo", {"Add mode", "Añadir modo"}},
    {"Atual", {"Current", "Actual"}},
    {"Modo %d: %@", {"Mode %d: %@", "Modo %d: %@"}},
    {"atual", {"current", "actual"}},
    {"Girar rápido anda mais", {"Turning fast goes further", "Girar rápido avanza más"}},
    {"Sensibilidade", {"Sensitivity", "Sensibilidad"}},
    {"Função ao girar: %@", {"Function when turning: %@", "Función al girar: %@"}},
    {"Clique para gravar", {"Click to record", "Haz clic para grabar"}},
    {"Knob original", {"Original knob", "Perilla original"}},
};

} // namespace

// The rows are constants with static storage, so they stay valid for the whole run of the program,
// whenever the table is asked for.
TranslationTable KnobAreaStrings::table() {
    return knobAreaRows;
}

} // namespace kestrune
