/*
 * Supplies the English and Spanish wording for the device area as one constant array, which a
 * single function hands out as a translation table. Each row pairs a lookup key with its two
 * texts, English first. Battery rows take their key from a BatteryText value, while the name
 * editor's and device list's rows are keyed by the Portuguese text itself, so the literal in the
 * calling code has to match the one here exactly.
 */
#include "VeskUI/Device/DeviceStrings.hpp"

#include "VeskUI/Device/BatteryText.hpp"

namespace kestrune {

namespace {

// A %@ marks where a value goes, and its place can differ between the languages: 5 gives "5 min
// ago" and "hace 5 min". Both texts of a row hold the same number of placeholders, so one added or
// dropped in a language must be matched in the other and in the key's callers. "É este" and "É
// este: %@" are separate rows, the second taking the device's name.
constexpr TranslationEntry deviceRows[] = {
    // Every text that speaks of the keyboard's battery.
    {rawValue(BatteryText::battery), {"Battery", "Batería"}},
    {rawValue(BatteryText::keyboardBattery), {"Keyboard battery", "Batería del teclado"}},
    {rawValue(BatteryText::noReading), {"No reading", "Sin lectura"}},
    {rawValue(BatteryText::needsReceiver),
     {"Can only be read with the 2.4G receiver connected",
      "Solo se puede leer con el receptor 2.4G conectado"}},
    {rawValue(BatteryText::readNow), {"Read the battery now", "Leer la batería ahora"}},
    {rawValue(BatteryText::readAgainIn), {"Can be read again in %@", "Se puede leer de nuevo en %@"}},
    {rawValue(BatteryText::notAvailable),
     {"Battery not available for this keyboard", "Batería no disponible para este teclado"}},
    {rawValue(BatteryText::justNow), {"just now", "hace un momento"}},
    {rawValue(BatteryText::minutesAgo), {"%@ min ago", "hace %@ min"}},
    {rawValue(BatteryText::hoursAgo), {"%@ h ago", "hace %@ h"}},
    {rawValue(BatteryText::lastRead), {"Last read: %@", "Última lectura: %@"}},
    {rawValue(BatteryText::label), {"Keyboard battery: %@", "Batería del teclado: %@"}},
    {rawValue(BatteryText::labelCharging),
     {"Keyboard battery: %@, charging", "Batería del teclado: %@, cargando"}},
    {rawValue(BatteryText::labelLow), {"Keyboard battery: %@, low", "Batería del teclado: %@, baja"}},
    {rawValue(BatteryText::labelCritical),
     {"Keyboard battery: %@, almost empty", "Batería del teclado: %@, casi vacía"}},
    {rawValue(BatteryText::noticeLow), {"Keyboard battery low: %@", "Batería del teclado baja: %@"}},
    {rawValue(BatteryText::noticeCritical),
     {"Keyboard battery almost empty: %@", "Batería del teclado casi vacía: %@"}},
    {rawValue(BatteryText::displayTitle), {"Keyboard battery low", "Batería del teclado baja"}},
    {rawValue(BatteryText::displaySubtitle), {"%@ left", "%@ restantes"}},
    // The keyboard's name editor and the list the keyboard is chosen from.
    {"Renomear o teclado", {"Rename the keyboard", "Renombrar el teclado"}},
    {"Nome do teclado", {"Keyboard name", "Nombre del teclado"}},
    {"Aperte uma tecla no R38", {"Press a key on the R38", "Pulsa una tecla en el R38"}},
    {"Conecte o R38 pelo cabo ou pelo receptor 2.4G.",
     {"Connect the R38 with the cable or the 2.4G receiver.",
      "Conecta el R38 con el cable o con el receptor 2.4G."}},
    {"Nenhum teclado encontrado", {"No keyboard found", "No se encontró ningún teclado"}},
    {"Sem a permissão do receptor não dá para detectar. Escolha na lista.",
     {"Without the receiver permission it can't be detected. Pick it from the list.",
      "Sin el permiso del receptor no se puede detectar. Elígelo en la lista."}},
    {"É este", {"This one", "Es este"}},
    {"É este: %@", {"This one: %@", "Es este: %@"}},
};

} // namespace

// The array has static storage duration, so it stays valid for as long as a caller may use the
// table.
TranslationTable DeviceStrings::table() {
    return deviceRows;
}

} // namespace kestrune
