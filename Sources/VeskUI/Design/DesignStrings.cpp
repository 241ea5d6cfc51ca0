#include "VeskUI/Design/DesignStrings.hpp"

namespace kestrune {

namespace {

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
    {"Outra cor", {"Other colour", "Otro color"}},
    {"Precisa da permissão de Acessibilidade, que o app já pede.",
     {"Needs the Accessibility permission, which the app already asks for.",
      "Necesita el permiso de Accesibilidad, que la app ya pide."}},
};

} // namespace

TranslationTable DesignStrings::table() {
    return designRows;
}

} // namespace kestrune
