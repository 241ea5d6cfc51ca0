#include "VeskUI/Design/DesignStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry designRows[] = {
    {"Ativo", {"Active", "Activo"}},
    {"Pausado", {"Paused", "En pausa"}},
    {"Teclado desconectado", {"Keyboard disconnected", "Teclado desconectado"}},
    {"Falta %@", {"%@ missing", "Falta %@"}},
    {"Faltam %d permissões", {"%d permissions missing", "Faltan %d permisos"}},
    {"Ajuda", {"Help", "Ayuda"}},
    {"Espaço", {"Space", "Espacio"}},
    {"Tecla %d", {"Key %d", "Tecla %d"}},
    {"Clique para gravar", {"Click to record", "Haz clic para grabar"}},
    {"Pressione o atalho…", {"Press the shortcut…", "Pulsa el atajo…"}},
    {"Gravando atalho", {"Recording shortcut", "Grabando atajo"}},
    {"Atalho %@", {"Shortcut %@", "Atajo %@"}},
    {"Nenhum atalho gravado", {"No shortcut recorded", "Ningún atajo grabado"}},
    {"Pressione para gravar um novo atalho",
     {"Press to record a new shortcut", "Pulsa para grabar un nuevo atajo"}},
    {"Limpar busca", {"Clear search", "Borrar búsqueda"}},
    {"Fechar", {"Close", "Cerrar"}},
    {"Nada por aqui", {"Nothing here", "Nada por aquí"}},
    {"Nada com “%@”", {"Nothing matches “%@”", "Nada con «%@»"}},
    {"Precisa da permissão de Acessibilidade, que o app já pede.",
     {"Needs the Accessibility permission, which the app already asks for.",
      "Necesita el permiso de Accesibilidad, que la app ya pide."}},
};

} // namespace

TranslationTable DesignStrings::table() {
    return designRows;
}

} // namespace kestrune
