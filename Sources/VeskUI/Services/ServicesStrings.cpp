#include "VeskUI/Services/ServicesStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry servicesRows[] = {
    {"Ativo", {"Active", "Activo"}},
    {"Pausado", {"Paused", "En pausa"}},
    {"Teclado desconectado", {"Keyboard disconnected", "Teclado desconectado"}},
    {"Falta %@", {"%@ missing", "Falta %@"}},
    {"Faltam %d permissões", {"%d permissions missing", "Faltan %d permisos"}},
    {"Acessibilidade", {"Accessibility", "Accesibilidad"}},
    {"Faltam permissões", {"Permissions missing", "Faltan permisos"}},
    {"Monitoramento de Entrada", {"Input Monitoring", "Monitorización de entrada"}},
};

} // namespace

TranslationTable ServicesStrings::table() {
    return servicesRows;
}

} // namespace kestrune
