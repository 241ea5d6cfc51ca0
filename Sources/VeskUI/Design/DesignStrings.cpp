/*
 * Supplies the English and Spanish wording for Portuguese texts used by the design code, as one
 * constant table that a single function hands out. The Portuguese text is itself the key, so code
 * such as the colour naming works in Portuguese and translates only at the end. For example, the
 * colour 0x14202E gets the source name "Azul-marinho", whose row here gives "Navy" and "Azul
 * marino". Nothing is computed or changed at run time.
 */
#include "VeskUI/Design/DesignStrings.hpp"

namespace kestrune {

namespace {

// Each row holds the Portuguese key, then the English and the Spanish text, in that order;
// swapping the two would still compile. A key has to be spelled as the code that asks for it
// spells it, accents, curly quotes and the one-character ellipsis included, so a name changed in
// the colour tables has to change here too. One row can serve several uses: "Preto" names two
// ready colours and the darkest grey step. A translation keeps its key's "%@" but may move it:
// "Perfil %@" becomes "%@ profile".
constexpr TranslationEntry designRows[] = {
    {"Knob", {"Knob", "Perilla"}},
    {"Fechar", {"Close", "Cerrar"}},
    {"Pressione para gravar um novo atalho",
     {"Press to record a new shortcut", "Pulsa para grabar un nuevo atajo"}},
    {"Pressione o atalho…", {"Press the shortcut…", "Pulsa el atajo…"}},
    {"Gravando atalho", {"Recording shortcut", "Grabando atajo"}},
    {"Atalho %@", {"Shortcut %@", "Atajo %@"}},
    {"Nenhum atalho gravado", {"No shortcut recorded", "Ningún atajo grabado"}},
    {"Limpar busca", {"Clear search", "Borrar búsqueda"}},
    {"Nada por aqui", {"Nothing here", "Nada por aquí"}},
    {"Nada com “%@”", {"Nothing matches “%@”", "Nada con «%@»"}},
    {"Saiba mais", {"More info", "Más información"}},
    {"Saiba mais: %@", {"More info: %@", "Más información: %@"}},
    {"Outra cor: %@", {"Other colour: %@", "Otro color: %@"}},
    // How a profile is named (`ProfileWording`).
    {"Perfil %@", {"%@ profile", "Perfil %@"}},
    // The names of colours (`ColorNames`): the ready colours, then hues and greys in words.
    {"Violeta", {"Violet", "Violeta"}},
    {"Azul", {"Blue", "Azul"}},
    {"Turquesa", {"Teal", "Turquesa"}},
    {"Verde", {"Green", "Verde"}},
    {"Âmbar", {"Amber", "Ámbar"}},
    {"Laranja", {"Orange", "Naranja"}},
    {"Framboesa", {"Raspberry", "Frambuesa"}},
    {"Cinza", {"Grey", "Gris"}},
    {"Grafite", {"Graphite", "Grafito"}},
    {"Berinjela", {"Aubergine", "Berenjena"}},
    {"Cinza-gelo", {"Ice grey", "Gris hielo"}},
    {"Preto", {"Black", "Negro"}},
    {"Areia", {"Sand", "Arena"}},
    {"Azul-marinho", {"Navy", "Azul marino"}},
    {"Chumbo", {"Slate", "Pizarra"}},
    {"Branco", {"White", "Blanco"}},
    {"Creme", {"Cream", "Crema"}},
    {"Lilás", {"Lilac", "Lila"}},
    {"Prata", {"Silver", "Plata"}},
    {"Cinza-quente", {"Warm grey", "Gris cálido"}},
    {"Azul-bebê", {"Baby blue", "Azul bebé"}},
    {"Azul-celeste", {"Sky blue", "Azul cielo"}},
    {"Vermelho escuro", {"Dark red", "Rojo oscuro"}},
    {"Vermelho", {"Red", "Rojo"}},
    {"Vermelho claro", {"Light red", "Rojo claro"}},
    {"Laranja escuro", {"Dark orange", "Naranja oscuro"}},
    {"Laranja claro", {"Light orange", "Naranja claro"}},
    {"Amarelo escuro", {"Dark yellow", "Amarillo oscuro"}},
    {"Amarelo", {"Yellow", "Amarillo"}},
    {"Amarelo claro", {"Light yellow", "Amarillo claro"}},
    {"Verde escuro", {"Dark green", "Verde oscuro"}},
    {"Verde claro", {"Light green", "Verde claro"}},
    {"Ciano escuro", {"Dark cyan", "Cian oscuro"}},
    {"Ciano", {"Cyan", "Cian"}},
    {"Ciano claro", {"Light cyan", "Cian claro"}},
    {"Azul escuro", {"Dark blue", "Azul oscuro"}},
    {"Azul claro", {"Light blue", "Azul claro"}},
    {"Violeta escuro", {"Dark violet", "Violeta oscuro"}},
    {"Violeta claro", {"Light violet", "Violeta claro"}},
    {"Magenta escuro", {"Dark magenta", "Magenta oscuro"}},
    {"Magenta", {"Magenta", "Magenta"}},
    {"Magenta claro", {"Light magenta", "Magenta claro"}},
    {"Rosa escuro", {"Dark pink", "Rosa oscuro"}},
    {"Rosa", {"Pink", "Rosa"}},
    {"Rosa claro", {"Light pink", "Rosa claro"}},
    {"Cinza-escuro", {"Dark grey", "Gris oscuro"}},
    {"Cinza-claro", {"Light grey", "Gris claro"}},
    {"Precisa da permissão para digitar (/dev/uinput ou a tela X), que o app já pede.",
     {"Needs the typing permission (/dev/uinput or the X display), which the app already asks for.",
      "Necesita el permiso para escribir (/dev/uinput o la pantalla X), que la app ya pide."}},
};

} // namespace

TranslationTable DesignStrings::table() {
    // The array has static storage duration, so a result that refers to its rows, not to copies,
    // stays valid after the return.
    return designRows;
}

} // namespace kestrune
