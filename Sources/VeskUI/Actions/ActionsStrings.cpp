/*
 * Holds the translations for the action picker, the action editors and the names of the actions,
 * as one constant table behind a single accessor. Each row starts with the Portuguese text,
 * followed by its English and then its Spanish version. The Portuguese text is the key:
 * CatalogItem passes the same sentences to L10n::tr for titles, captions and tooltips, so a row
 * and its callers have to change together. Three keys are constants instead of literals, two from
 * ActionsStrings and one from DesktopGaps, so that other code can use the very same definition.
 */
#include "VeskUI/Actions/ActionsStrings.hpp"

#include "VeskRules/Catalog/DesktopGaps.hpp"

namespace kestrune {

namespace {

// A key has to equal the caller's string character by character, including the one-character
// ellipsis in “Mais…” and the curly quotes. Where a literal is split does not matter, since
// adjacent pieces join: the throw help is one piece here and two in CatalogItem::tooltip.
// Placeholders have to survive in both translations, as %d does in “Show %d more actions”, and
// {selection} stays untranslated because the user types it literally. Titles and captions are
// looked up separately, so each needs its own row: openApp asks for “Abrir app” and for “App”,
// which in English give “Open app” and “App”.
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
    {"Precisa da permissão para digitar (/dev/uinput ou a tela X), que o app já pede.",
     {"Needs the typing permission (/dev/uinput or the X display), which the app already asks for.",
      "Necesita el permiso para escribir (/dev/uinput o la pantalla X), que la app ya pide."}},
    {"Envia teclas", {"Sends keys", "Envía teclas"}},
    {"As ações com este selo enviam teclas pelo /dev/uinput ou pela tela X, com a permissão para digitar.",
     {"Actions with this badge send keys through /dev/uinput or the X display, with the typing permission.",
      "Las acciones con esta insignia envían teclas por /dev/uinput o la pantalla X, con el permiso para "
      "escribir."}},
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
    // The action editors, the names of the actions and what an action's target lacks.
    {ActionsStrings::sampleAddress, {"https://www.example.com", "https://www.ejemplo.example"}},
    {"Aplicar", {"Apply", "Aplicar"}},
    {ActionsStrings::validAddressHint,
     {"Type a valid address, such as https://www.example.com",
      "Escribe una dirección válida, como https://www.ejemplo.example"}},
    {"Texto que a tecla vai digitar", {"Text the key will type", "Texto que la tecla escribirá"}},
    {"Carregando seus Atalhos…", {"Loading your Shortcuts…", "Cargando tus Atajos…"}},
    {"Filtrar Atalhos", {"Filter Shortcuts", "Filtrar Atajos"}},
    {"Atualizar lista", {"Refresh list", "Actualizar lista"}},
    {"Nenhum Atalho encontrado", {"No Shortcuts found", "No se encontró ningún Atajo"}},
    // Where the Shortcuts come from, said wherever their list is empty.
    {"Um Atalho é um arquivo executável da pasta Shortcuts do Kestrune: ponha os seus lá e atualize a "
     "lista.",
     {"A Shortcut is an executable file in Kestrune's Shortcuts folder: put yours there and refresh the "
      "list.",
      "Un Atajo es un archivo ejecutable de la carpeta Shortcuts de Kestrune: pon los tuyos allí y actualiza "
      "la lista."}},
    {"Abrir a pasta Shortcuts", {"Open the Shortcuts folder", "Abrir la carpeta Shortcuts"}},
    {"%@, em uso", {"%@, in use", "%@, en uso"}},
    {"Escolher app…", {"Choose app…", "Elegir app…"}},
    {"Abrir qual app?", {"Open which app?", "¿Qué app abrir?"}},
    {"Escolher pasta ou arquivo…", {"Choose folder or file…", "Elegir carpeta o archivo…"}},
    {"Escolher", {"Choose", "Elegir"}},
    {"Escolha a pasta ou o arquivo que a tecla vai abrir",
     {"Choose the folder or file the key will open", "Elige la carpeta o el archivo que abrirá la tecla"}},
    {"O app %@ não está mais instalado.",
     {"The app %@ is no longer installed.", "La app %@ ya no está instalada."}},
    {"“%@” não foi encontrado.", {"“%@” was not found.", "No se encontró «%@»."}},
    // A Shortcut here is a file of Kestrune's own "Shortcuts" folder, so the sentence names that folder.
    {"O Atalho “%@” não existe mais na pasta Shortcuts do Kestrune.",
     {"The Shortcut “%@” no longer exists in Kestrune's Shortcuts folder.",
      "El Atajo «%@» ya no existe en la carpeta Shortcuts de Kestrune."}},
    {"O endereço “%@” não é válido.", {"The address “%@” is not valid.", "La dirección «%@» no es válida."}},
    // What the desktop in use has no way to do, as a press of it says.
    {DesktopGaps::sentence,
     {"This command does not work on this desktop.", "Este comando no funciona en este escritorio."}},
    {"Atalho de teclado", {"Keyboard shortcut", "Atajo de teclado"}},
    {"Abrir app", {"Open app", "Abrir app"}},
    {"Abrir pasta ou arquivo", {"Open folder or file", "Abrir carpeta o archivo"}},
    {"Abrir endereço da web", {"Open web address", "Abrir dirección web"}},
    {"Rodar Atalho", {"Run Shortcut", "Ejecutar Atajo"}},
    {"Inserir texto", {"Insert text", "Insertar texto"}},
    {"Função original", {"Original function", "Función original"}},
    {"App", {"App", "App"}},
    {"Pasta ou arquivo", {"Folder or file", "Carpeta o archivo"}},
    {"Site", {"Website", "Sitio web"}},
    {"Próximo modo", {"Next mode", "Modo siguiente"}},
    {"Próximo efeito", {"Next effect", "Efecto siguiente"}},
    {"Buscar app", {"Search apps", "Buscar app"}},
};

} // namespace

// The array converts to a TranslationTable in the return. The rows have static storage, so they
// stay in place for the whole run even if the table merely refers to them, which an array local to
// this function would not offer. The language is not chosen here: the table carries the English
// and Spanish texts of each row together.
TranslationTable ActionsStrings::table() {
    return actionsRows;
}

} // namespace kestrune
