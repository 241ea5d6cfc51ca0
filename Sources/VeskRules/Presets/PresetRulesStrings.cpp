/*
 * Supplies the English and Spanish forms of the Portuguese texts used around presets. The
 * Portuguese text itself is the key: code such as PresetValidator passes it to L10n::tr, and the
 * row with the same text holds the translations. The rows form one constant array, which table()
 * hands out, so nothing here is computed, stored or changed at run time. Looking up a row and
 * filling its placeholders happen elsewhere; what matters here is that keys, placeholders and
 * fixed numbers stay in step with the code that uses them.
 */
#include "VeskRules/Presets/PresetRulesStrings.hpp"

namespace kestrune {

namespace {

// In each row the Portuguese key comes first, then English, then Spanish. A key must match the
// text in the calling code letter for letter, including accents, curly quotes and the final full
// stop, so a reworded sentence has to change in both places. Arguments are given by position, so a
// translation keeps the placeholders of its key in the same order: the row for a file that is too
// large takes the size first and the limit second in all three languages. Field names begin with a
// capital because they can open a sentence: "The name" and 40 make "The name is longer than 40
// characters."
constexpr TranslationEntry presetRulesRows[] = {
    // Field names of the text checks.
    {"O nome", {"The name", "El nombre"}},
    {"A descrição", {"The description", "La descripción"}},
    {"O autor", {"The author", "El autor"}},
    {"O texto de uma tecla", {"The text of a key", "El texto de una tecla"}},
    {"O texto a digitar", {"The text to type", "El texto a escribir"}},
    {"O endereço", {"The address", "La dirección"}},
    {"O caminho", {"The path", "La ruta"}},
    {"O nome do Atalho", {"The Shortcut's name", "El nombre del Atajo"}},
    {"O nome de um esquema", {"The name of a scheme", "El nombre de un esquema"}},
    {"O nome de um app", {"The name of an app", "El nombre de una app"}},
    // Sentences of the preset checks.
    {"O identificador deve ter só letras minúsculas, números e hífens (até %d caracteres).",
     {"The identifier must have only lowercase letters, digits and dashes (up to %d characters).",
      "El identificador debe tener solo letras minúsculas, números y guiones (hasta %d caracteres)."}},
    {"O preset precisa de um nome.", {"The preset needs a name.", "El preset necesita un nombre."}},
    {"%@ passa de %d caracteres.", {"%@ is longer than %d characters.", "%@ pasa de %d caracteres."}},
    {"%@ tem caracteres de controle.", {"%@ has control characters.", "%@ tiene caracteres de control."}},
    {"O emoji deve ser um único caractere de emoji.",
     {"The emoji must be a single emoji character.", "El emoji debe ser un único carácter de emoji."}},
    {"O identificador de app “%@” não é válido.",
     {"The app identifier “%@” is not valid.", "El identificador de app “%@” no es válido."}},
    {"O preset lista mais de %d apps.",
     {"The preset lists more than %d apps.", "El preset lista más de %d apps."}},
    {"O app “%@” aparece duas vezes.", {"The app “%@” appears twice.", "La app “%@” aparece dos veces."}},
    {"Um preset de app precisa de exatamente um app.",
     {"A preset for an app needs exactly one app.", "Un preset de una app necesita exactamente una app."}},
    {"Rotinas não viajam em presets.",
     {"Routines do not travel in presets.", "Las rutinas no viajan en presets."}},
    {"A ação escolhida não pode ser usada em %@.",
     {"The chosen action cannot be used on %@.", "La acción elegida no se puede usar en %@."}},
    {"O knob precisa de pelo menos um modo.",
     {"The knob needs at least one mode.", "La perilla necesita al menos un modo."}},
    {"Um knob fixo tem exatamente um modo.",
     {"A fixed knob has exactly one mode.", "Una perilla fija tiene exactamente un modo."}},
    {"O knob tem mais de %d modos.",
     {"The knob has more than %d modes.", "La perilla tiene más de %d modos."}},
    {"A sensibilidade do knob vai de 0,25 a 3,0.",
     {"The knob sensitivity goes from 0.25 to 3.0.", "La sensibilidad de la perilla va de 0,25 a 3,0."}},
    {"O preset tem mais de %d esquemas de cores.",
     {"The preset has more than %d colour schemes.", "El preset tiene más de %d esquemas de colores."}},
    {"Um esquema de cores precisa de um nome.",
     {"A colour scheme needs a name.", "Un esquema de colores necesita un nombre."}},
    {"O brilho de um esquema vai de 0 a 9.",
     {"A scheme's brightness goes from 0 to 9.", "El brillo de un esquema va de 0 a 9."}},
    {"O preset tem mais de %d traduções.",
     {"The preset has more than %d translations.", "El preset tiene más de %d traducciones."}},
    {"“%@” não é um código de idioma válido.",
     {"“%@” is not a valid language code.", "“%@” no es un código de idioma válido."}},
    {"O preset não faz nada: não tem teclas, knob, cores nem esquemas.",
     {"The preset does nothing: it has no keys, knob, colours or schemes.",
      "El preset no hace nada: no tiene teclas, perilla, colores ni esquemas."}},
    // Messages of preset files.
    {"Esse arquivo é grande demais para ser um preset (%d KB; o limite é %d KB).",
     {"This file is too large to be a preset (%d KB; the limit is %d KB).",
      "Este archivo es demasiado grande para ser un preset (%d KB; el límite es %d KB)."}},
    {"Esse arquivo não é um preset: o conteúdo não é um JSON válido.",
     {"This file is not a preset: its content is not valid JSON.",
      "Este archivo no es un preset: el contenido no es un JSON válido."}},
    {"Esse arquivo não é um preset do Kestrune.",
     {"This file is not a Kestrune preset.", "Este archivo no es un preset de Kestrune."}},
    {"Esse preset foi criado por uma versão mais nova do Kestrune (formato %d). Atualize o app.",
     {"This preset was made by a newer version of Kestrune (format %d). Update the app.",
      "Este preset fue creado por una versión más nueva de Kestrune (formato %d). Actualiza la app."}},
    {"Esse arquivo é complexo demais para ser um preset.",
     {"This file is too complex to be a preset.", "Este archivo es demasiado complejo para ser un preset."}},
    {"Esse preset não serve: %@", {"This preset is not usable: %@", "Este preset no sirve: %@"}},
    {"Não consegui ler esse arquivo.", {"I could not read this file.", "No pude leer este archivo."}},
    // How the reading of a preset file describes what it could not take.
    {"Falta o campo “%@”.", {"The field “%@” is missing.", "Falta el campo “%@”."}},
    {"O campo “%@” tem o tipo errado.",
     {"The field “%@” has the wrong type.", "El campo “%@” tiene el tipo incorrecto."}},
    {"Há um valor que não entendi em “%@”.",
     {"There is a value I did not understand in “%@”.", "Hay un valor que no entendí en “%@”."}},
    // Messages of the own-preset library.
    {"Você já tem %d presets seus; apague algum antes de guardar outro.",
     {"You already have %d presets of your own; delete one before saving another.",
      "Ya tienes %d presets tuyos; borra alguno antes de guardar otro."}},
    {"Não consegui guardar o preset.", {"I could not save the preset.", "No pude guardar el preset."}},
    {"Não consegui apagar o preset.", {"I could not delete the preset.", "No pude borrar el preset."}},
    {"Esse preset não existe mais.", {"This preset no longer exists.", "Este preset ya no existe."}},
    {"Os presets de fábrica não mudam: duplique-o para os seus antes.",
     {"Built-in presets do not change: duplicate it to yours first.",
      "Los presets de fábrica no cambian: duplícalo a los tuyos antes."}},
    {"Sem as ações de risco, não sobra nada no preset.",
     {"Without the risky actions, nothing is left in the preset.",
      "Sin las acciones de riesgo, no queda nada en el preset."}},
    // Titles of the content kinds.
    {"Atalhos", {"Shortcuts", "Atajos"}},
    {"Knob", {"Knob", "Perilla"}},
    {"Luzes", {"Lights", "Luces"}},
    {"Rotina", {"Routine", "Rutina"}},
    // Titles of the categories, in category order.
    {"Trabalho", {"Work", "Trabajo"}},
    {"Reuniões", {"Meetings", "Reuniones"}},
    {"Desenvolvimento", {"Development", "Desarrollo"}},
    {"Design e criação", {"Design and creation", "Diseño y creación"}},
    {"Games", {"Games", "Juegos"}},
    // One Portuguese text has one translation: the action catalog's "Mídia" is registered first.
    {"Mídia", {"Media", "Multimedia"}},
    {"Escrita e estudo", {"Writing and study", "Escritura y estudio"}},
    {"Startups e negócios", {"Startups and business", "Startups y negocios"}},
    {"Comunicação", {"Communication", "Comunicación"}},
    {"Sistema e navegação", {"System and navigation", "Sistema y navegación"}},
    {"Luzes e estilos", {"Lights and styles", "Luces y estilos"}},
    {"Calculadora e números", {"Calculator and numbers", "Calculadora y números"}},
    {"Outros", {"Other", "Otros"}},
};

} // namespace

TranslationTable PresetRulesStrings::table() {
    // The array is constexpr at namespace scope, so it is ready before any code runs and lasts as
    // long as the program; a table that only refers to the rows therefore stays valid. Its length
    // is deduced from the initialiser, so a new row needs no count to be updated.
    return presetRulesRows;
}

} // namespace kestrune
