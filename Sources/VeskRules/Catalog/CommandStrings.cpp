#include "VeskRules/Catalog/CommandStrings.hpp"

#include "VeskRules/Catalog/CommandRegistry.hpp"
#include "VeskRules/TranslationRows.hpp"

#include <vector>

namespace kestrune {

namespace {

constexpr TranslationEntry layerRows[] = {
    {CommandStrings::notAvailable, {"Function unavailable", "Función no disponible"}},
    {CommandStrings::confirmButton, {"Confirm", "Confirmar"}},
    {CommandStrings::cancelButton, {"Cancel", "Cancelar"}},
    {CommandStrings::commandFailed, {"Could not run the command: %@", "No pude ejecutar el comando: %@"}},
    {CommandStrings::noAppForAddress,
     {"No app on this computer opens the address %@.",
      "Ninguna app de este ordenador abre la dirección %@."}},
    {CommandStrings::cannotType,
     {"The current keyboard layout has no “%@” character.",
      "La distribución de teclado actual no tiene el carácter “%@”."}},
};

} // namespace

TranslationTable CommandStrings::table() {
    // The rows' own texts come first and keep their entry over a layer text with the same key.
    static const std::vector<TranslationEntry> entries = [] {
        return TranslationRows().add(CommandRegistry::translations()).add(layerRows).rows();
    }();
    return entries;
}

} // namespace kestrune
