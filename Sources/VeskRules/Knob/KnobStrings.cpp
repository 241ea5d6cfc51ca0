/*
 * Holds the knob's translations as static rows and hands them out as one table. The Portuguese
 * text is the key of a row, followed by its English and then its Spanish form. The rows have no
 * behavior of their own: a text is translated once a lookup receives this table or one that
 * includes it.
 */
#include "VeskRules/Knob/KnobStrings.hpp"

namespace kestrune {

namespace {

// Lookups compare the whole key exactly, including accents, arrows, backquotes and the final
// period. If a Portuguese text changes where it is used but not here, the lookup misses and the
// Portuguese text is shown in every language. The two forms are told apart by position alone, so
// swapping them would show Spanish to English readers. A row is needed even where the Spanish
// equals the Portuguese, as for "Lista", because the English form differs. Each key should appear
// once, since both the merge and the linear lookup keep the first row they meet.
constexpr TranslationEntry knobStringRows[] = {
    // Function titles.
    {"Áreas de trabalho", {"Desktops", "Escritorios"}},
    {"Cursor de texto", {"Text cursor", "Cursor de texto"}},
    {"Selecionar texto", {"Select text", "Seleccionar texto"}},
    {"Voltar/avançar", {"Back/forward", "Atrás/adelante"}},
    {"Faixa de mídia", {"Media track", "Pista multimedia"}},
    {"Lista", {"List", "Lista"}},
    {"Quadro a quadro", {"Frame by frame", "Fotograma a fotograma"}},
    {"Pincel", {"Brush", "Pincel"}},
    {"Página", {"Page", "Página"}},
    // Group titles; "Personalizado" heads the functions without a group.
    {"Rolagem e zoom", {"Scroll and zoom", "Desplazamiento y zoom"}},
    {"Texto", {"Text", "Texto"}},
    {"Luzes", {"Lights", "Luces"}},
    {"Criação", {"Creation", "Creación"}},
    {"Personalizado", {"Custom", "Personalizado"}},
    // Hints.
    {"Troca de aba no navegador, no terminal e no gerenciador de arquivos.",
     {"Switches tabs in browsers, the terminal and the file manager.",
      "Cambia de pestaña en navegadores, la terminal y el gestor de archivos."}},
    {"Muda o brilho das luzes do teclado, não o da tela.",
     {"Changes the keyboard lights, not the screen.",
      "Cambia el brillo de las luces del teclado, no el de la pantalla."}},
    {"Usa Ctrl+← e Ctrl+→, que precisam estar ligados nos atalhos de teclado do ambiente de trabalho.",
     {"Uses Ctrl+← and Ctrl+→, which must be turned on in the desktop's keyboard shortcuts.",
      "Usa Ctrl+← y Ctrl+→, que deben estar activados en los atajos de teclado del escritorio."}},
    {"Passa de uma janela para outra do app em uso (Ctrl+` e Ctrl+Shift+`).",
     {"Moves between the windows of the app in use (Ctrl+` and Ctrl+Shift+`).",
      "Pasa de una ventana a otra de la app en uso (Ctrl+` y Ctrl+Shift+`)."}},
    {"Move o cursor de texto em qualquer campo, por letra ou por palavra.",
     {"Moves the text cursor in any field, by letter or by word.",
      "Mueve el cursor de texto en cualquier campo, por letra o por palabra."}},
    {"Aumenta ou diminui a seleção de texto, por letra ou por palavra.",
     {"Grows or shrinks the text selection, by letter or by word.",
      "Amplía o reduce la selección de texto, por letra o por palabra."}},
    {"Volta e avança no histórico do navegador, do gerenciador de arquivos e do editor.",
     {"Goes back and forward in the history of browsers, the file manager and the editor.",
      "Retrocede y avanza en el historial de navegadores, el gestor de archivos y el editor."}},
    {"Pula para a faixa anterior ou a próxima do player.",
     {"Skips to the previous or next track of the player.",
      "Salta a la pista anterior o siguiente del reproductor."}},
    {"Sobe e desce os itens de uma lista no gerenciador de arquivos, no e-mail, nas notas e no Slack.",
     {"Moves up and down the items of a list in the file manager, mail, notes and Slack.",
      "Sube y baja por los elementos de una lista en el gestor de archivos, el correo, las notas y Slack."}},
    {"Anda um quadro por vez na linha do tempo de vídeo ou de áudio.",
     {"Steps one frame at a time on a video or audio timeline.",
      "Avanza un fotograma cada vez en la línea de tiempo de vídeo o audio."}},
    {"Diminui e aumenta o pincel no GIMP, no Krita e parecidos.",
     {"Shrinks and grows the brush in GIMP, Krita and similar apps.",
      "Reduce y aumenta el pincel en GIMP, Krita y apps parecidas."}},
    {"Sobe e desce uma página inteira por vez.",
     {"Moves up and down one whole page at a time.", "Sube y baja una página entera cada vez."}},
};

} // namespace

TranslationTable KnobStrings::table() {
    // The table refers to the rows above, which live as long as the program. The translator's map
    // keeps views into such rows without copying their text, so rows built in a local or temporary
    // container would not do here.
    return knobStringRows;
}

} // namespace kestrune
