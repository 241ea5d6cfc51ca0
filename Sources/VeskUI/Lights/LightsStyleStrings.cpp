/*
 * Supplies the English and Spanish for painting keys, saving styles, sharing them as files and
 * telling how a write to the keyboard went. The Portuguese text at the start of a row is its key;
 * English and then Spanish follow. Several keys are written out again where they are used:
 * LightsWriteStatusContent::of has the write states, LightsStyleText::importMessage the import
 * failures and MyStyleSelectionLine::of the selection line. Those places pass the Portuguese to
 * L10n::tr as a plain literal, so a key reworded here must be reworded there in the same change.
 */
#include "VeskUI/Lights/LightsStyleStrings.hpp"

namespace kestrune {

namespace {

// The key colours' write status, own styles, style files and their messages.
constexpr TranslationEntry lightsStyleRows[] = {
    {"Estilo de luzes", {"Light style", "Estilo de luces"}},
    {"Gravando…", {"Saving…", "Guardando…"}},
    {"Gravado", {"Saved", "Guardado"}},
    {"Teclado dormindo — acorde-o", {"Keyboard asleep — wake it", "Teclado dormido — despiértalo"}},
    {"Sem conexão", {"Not connected", "Sin conexión"}},
    {"Gravar no teclado", {"Save to keyboard", "Guardar en el teclado"}},
    {"Esta versão não grava cores", {"This version can't save colours", "Esta versión no guarda colores"}},
    {"O teclado fica com esta escolha até você trocar de app.",
     {"The keyboard keeps this until you switch apps.",
      "El teclado mantiene esto hasta que cambies de app."}},
    {"O teclado fica com esta escolha até a próxima faixa de horário.",
     {"The keyboard keeps this until the next time slot.",
      "El teclado mantiene esto hasta la próxima franja horaria."}},
    {"Em uso", {"In use", "En uso"}},
    {"Clique nas teclas e escolha uma cor",
     {"Click keys, then pick a colour", "Haz clic en las teclas y elige un color"}},
    {"%@ selecionadas", {"%@ selected", "%@ seleccionadas"}},
    {"1 tecla selecionada", {"1 key selected", "1 tecla seleccionada"}},
    {"Mais cores", {"More colours", "Más colores"}},
    {"Sem cor", {"No colour", "Sin color"}},
    {"Salvar", {"Save", "Guardar"}},
    {"Compartilhar", {"Share", "Compartir"}},
    {"Importar…", {"Import…", "Importar…"}},
    {"Exportar…", {"Export…", "Exportar…"}},
    {"Mais", {"More", "Más"}},
    {"Destacar só teclas com função",
     {"Highlight only keys with a function", "Resaltar solo teclas con función"}},
    {"Cores ao longo do dia…", {"Colours through the day…", "Colores a lo largo del día…"}},
    {"Salvar como esquema de horário", {"Save as a time scheme", "Guardar como esquema horario"}},
    {"Meus estilos", {"My styles", "Mis estilos"}},
    {"Pinte o teclado e toque em Salvar para guardar seu estilo.",
     {"Paint the keyboard and press Save to keep your style.",
      "Pinta el teclado y pulsa Guardar para conservar tu estilo."}},
    {"Aplicar", {"Apply", "Aplicar"}},
    {"Apagar", {"Delete", "Eliminar"}},
    {"Apagar estilo", {"Delete style", "Eliminar estilo"}},
    {"Salvar estilo", {"Save style", "Guardar estilo"}},
    {"Nome", {"Name", "Nombre"}},
    {"Cancelar", {"Cancel", "Cancelar"}},
    {"Importar estilo", {"Import style", "Importar estilo"}},
    {"de %@", {"by %@", "de %@"}},
    {"Adicionar", {"Add", "Añadir"}},
    {"Escolha um arquivo .vesktheme que um amigo mandou.",
     {"Choose a .vesktheme file a friend sent you.", "Elige un archivo .vesktheme que te mandó un amigo."}},
    {"Compartilhar estilo", {"Share style", "Compartir estilo"}},
    {"Não consegui salvar o arquivo. Tente outra pasta.",
     {"Couldn't save the file. Try another folder.", "No pude guardar el archivo. Prueba otra carpeta."}},
    {"Não consegui ler este arquivo.", {"Couldn't read this file.", "No pude leer este archivo."}},
    {"Este arquivo é grande demais para um estilo de luzes.",
     {"This file is too large for a light style.",
      "Este archivo es demasiado grande para un estilo de luces."}},
    {"Este arquivo não é um estilo de luzes do Kestrune.",
     {"This file isn't a Kestrune light style.", "Este archivo no es un estilo de luces de Kestrune."}},
    {"Este estilo foi feito numa versão mais nova do Kestrune.",
     {"This style was made with a newer Kestrune.",
      "Este estilo se hizo con una versión más nueva de Kestrune."}},
    {"O nome deste estilo não pode ser usado.",
     {"This style's name can't be used.", "El nombre de este estilo no se puede usar."}},
    {"Este arquivo tem teclas ou cores que não existem.",
     {"This file has keys or colours that don't exist.",
      "Este archivo tiene teclas o colores que no existen."}},
    {"A lista de estilos está cheia. Apague um para adicionar outro.",
     {"The list of styles is full. Delete one to add another.",
      "La lista de estilos está llena. Elimina uno para añadir otro."}},
    {"Luzes", {"Lights", "Luces"}},
};

} // namespace

// Some keys also stand in the sibling tables: "Luzes" and "Gravando…" in lightsRows, and "Sem cor"
// in lightsTextRows. Their translations are the same in both places, for example "Saving…" and
// "Guardando…". Keep them equal when editing one, so that the text shown does not depend on which
// table answers.
TranslationTable LightsStyleStrings::table() {
    // The rows are constants with static storage, so the returned table can refer to them at any
    // time. The singular and plural selection lines are separate rows, because only the plural one
    // takes a %@ for the counted keys.
    return lightsStyleRows;
}

} // namespace kestrune
