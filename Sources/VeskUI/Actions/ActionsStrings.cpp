#include "VeskUI/Actions/ActionsStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry actionsRows[] = {
    // The action picker: its search, the recent row, the tile grid's fold and badge, the catalog's help texts
    // and the address-with-selection entry.
    {"Buscar ação", {"Search actions", "Buscar acción"}},
    {"Recentes", {"Recent", "Recientes"}},
    {"Rolar para trás", {"Scroll back", "Desplazar hacia atrás"}},
    {"Rolar para a frente", {"Scroll forward", "Desplazar hacia adelante"}},
    {"Mais…", {"More…", "Más…"}},
    {"Menos", {"Less", "Menos"}},
    {"Mostrar mais %d ações", {"Show %d more actions", "Mostrar %d acciones más"}},
    {"Mostrar menos ações", {"Show fewer actions", "Mostrar menos acciones"}},
    {"Nada encontrado para “%@”", {"Nothing found for “%@”", "Nada encontrado para “%@”"}},
    {"Precisa da permissão de Acessibilidade, que o app já pede.",
     {"Needs the Accessibility permission, which the app already asks for.",
      "Necesita el permiso de Accesibilidad, que la app ya pide."}},
    {"Usa Acessibilidade", {"Uses Accessibility", "Usa Accesibilidad"}},
    {"Os atalhos com este selo usam a permissão de Acessibilidade.",
     {"Actions with this badge use the Accessibility permission.",
      "Las acciones con esta insignia usan el permiso de Accesibilidad."}},
    {"Pede confirmação antes de executar.",
     {"Asks for confirmation before running.", "Pide confirmación antes de ejecutarse."}},
    {"Abrir URL com a seleção", {"Open URL with selection", "Abrir URL con la selección"}},
    {"URL + seleção", {"URL + selection", "URL + selección"}},
    {"Escreva {selection} onde o texto selecionado deve entrar.",
     {"Write {selection} where the selected text should go.",
      "Escribe {selection} donde debe ir el texto seleccionado."}},
    {"Falta {selection} no endereço.",
     {"The address needs {selection}.", "Falta {selection} en la dirección."}},
    {"Jogar leva a janela à metade; apertar de novo muda para 1/3, 2/3 e depois para o outro monitor.",
     {"Throw sends the window to the half; press again for 1/3, 2/3, then the other display.",
      "Lanzar lleva la ventana a la mitad; pulsa otra vez para 1/3, 2/3 y luego la otra pantalla."}},
    {"Fale e o texto é digitado no campo em foco. O áudio fica neste computador e nunca é gravado.",
     {"Speak and the text is typed into the focused field. The audio stays on this computer and is never "
      "recorded.",
      "Habla y el texto se escribe en el campo activo. El audio se queda en este ordenador y nunca se "
      "graba."}},
    // The actions that work while a key is held.
    {"Ativa ao segurar a tecla e desativa ao soltar.",
     {"Turns on while you hold the key and off when you let go.",
      "Se activa al mantener la tecla y se desactiva al soltarla."}},
    {"Knob ao segurar a tecla", {"Knob while holding the key", "Perilla al mantener la tecla"}},
    {"Knob ao segurar", {"Knob while held", "Perilla al mantener"}},
};

} // namespace

TranslationTable ActionsStrings::table() {
    return actionsRows;
}

} // namespace kestrune
