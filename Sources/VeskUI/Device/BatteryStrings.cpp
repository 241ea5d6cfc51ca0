/*
 * Holds the battery texts in one table, each row a Portuguese source followed by its English and
 * Spanish translations. The numeric value of a BatteryText case is the row's index, so cases and
 * rows must keep the same order; text reads a single source through that index, while table hands
 * out all the rows.
 */
#include "VeskUI/Device/BatteryStrings.hpp"

#include <array>

namespace kestrune {

namespace {

// In the order of the cases.
constexpr TranslationEntry batteryRows[] = {
    {"Bateria", {"Battery", "Batería"}},
    {"Bateria do teclado", {"Keyboard battery", "Batería del teclado"}},
    {"Sem leitura", {"No reading", "Sin lectura"}},
    {"Só dá para ler com o receptor 2.4G conectado",
     {"Can only be read with the 2.4G receiver connected",
      "Solo se puede leer con el receptor 2.4G conectado"}},
    {"Ler a bateria agora", {"Read the battery now", "Leer la batería ahora"}},
    {"Bateria indisponível para este teclado",
     {"Battery not available for this keyboard", "Batería no disponible para este teclado"}},
    {"agora há pouco", {"just now", "hace un momento"}},
    {"há %@ min", {"%@ min ago", "hace %@ min"}},
    {"há %@ h", {"%@ h ago", "hace %@ h"}},
    {"Última leitura: %@", {"Last read: %@", "Última lectura: %@"}},
    {"Bateria do teclado: %@", {"Keyboard battery: %@", "Batería del teclado: %@"}},
    {"Bateria do teclado: %@, carregando",
     {"Keyboard battery: %@, charging", "Batería del teclado: %@, cargando"}},
    {"Bateria do teclado: %@, fraca", {"Keyboard battery: %@, low", "Batería del teclado: %@, baja"}},
    {"Bateria do teclado: %@, quase no fim",
     {"Keyboard battery: %@, almost empty", "Batería del teclado: %@, casi vacía"}},
    {"Bateria do teclado fraca: %@", {"Keyboard battery low: %@", "Batería del teclado baja: %@"}},
    {"Bateria do teclado quase no fim: %@",
     {"Keyboard battery almost empty: %@", "Batería del teclado casi vacía: %@"}},
    {"Bateria do teclado fraca", {"Keyboard battery low", "Batería del teclado baja"}},
    {"%@ restantes", {"%@ left", "%@ restantes"}},
};

// Catches a row or a case added alone, as long as displaySubtitle stays the last case: its value
// 17 plus 1 must equal the 18 rows. Two rows swapped still pass, and would give both cases the
// wrong text.
static_assert(std::size(batteryRows) == static_cast<std::size_t>(BatteryText::displaySubtitle) + 1);

} // namespace

std::string_view BatteryStrings::text(BatteryText entry) {
    // No range check: the entry must be a declared case. minutesAgo, for instance, has the value 7
    // and so reads the eighth row, "há %@ min".
    return batteryRows[static_cast<std::size_t>(entry)].source;
}

TranslationTable BatteryStrings::table() {
    return batteryRows;
}

} // namespace kestrune
