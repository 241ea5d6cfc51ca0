#include "VeskUI/Services/ServicesStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry servicesRows[] = {
    {"Ativo", {"Active", "Activo"}},
    {"Pausado", {"Paused", "En pausa"}},
    {"Teclado desconectado", {"Keyboard disconnected", "Teclado desconectado"}},
    {"Falta %@", {"%@ missing", "Falta %@"}},
    {"Faltam %d permissões", {"%d permissions missing", "Faltan %d permisos"}},
    {"Faltam permissões", {"Permissions missing", "Faltan permisos"}},
    // The two accesses the program needs: posting keys (through /dev/uinput or the X display) and
    // reading the receiver's nodes (which the udev rule opens to the user).
    {"Permissão para digitar", {"Typing permission", "Permiso para escribir"}},
    {"Permissão do receptor", {"Receiver permission", "Permiso del receptor"}},
};

} // namespace

TranslationTable ServicesStrings::table() {
    return servicesRows;
}

} // namespace kestrune
