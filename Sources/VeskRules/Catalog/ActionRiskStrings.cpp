/*
 * Supplies the English and Spanish texts for the risk summaries and the safety checks. The
 * Portuguese text is the key, so a row must match the text given to `L10n::tr` character for
 * character, curly quotes included. Each translation repeats the "%@" marks of its key, in the
 * same number and with the same meaning in order: in the row for a refused scheme the first is the
 * address and the second the scheme.
 */
#include "VeskRules/Catalog/ActionRiskStrings.hpp"

#include "VeskRules/Presets/RiskyShortcuts.hpp"
#include "VeskRules/TranslationRows.hpp"

#include <vector>

namespace kestrune {

namespace {

// The risk summaries, then the words of the address and path safety checks.
constexpr TranslationEntry riskRows[] = {
    {"Abre o app %@", {"Opens the app %@", "Abre la app %@"}},
    {"Abre o endereço %@", {"Opens the address %@", "Abre la dirección %@"}},
    {"Abre o endereço %@ no app que o sistema escolher para “%@:”",
     {"Opens the address %@ in the app the desktop picks for “%@:”",
      "Abre la dirección %@ en la app que el sistema elija para “%@:”"}},
    {"Abre o caminho %@", {"Opens the path %@", "Abre la ruta %@"}},
    {"Abre o caminho %@ (pode executar um programa)",
     {"Opens the path %@ (it may run a program)", "Abre la ruta %@ (puede ejecutar un programa)"}},
    {"Executa o Atalho “%@”", {"Runs the Shortcut “%@”", "Ejecuta el Atajo “%@”"}},
    {"Digita o texto “%@”", {"Types the text “%@”", "Escribe el texto “%@”"}},
    {"Atalho %@: %@", {"Shortcut %@: %@", "Atajo %@: %@"}},
    {"Envia o texto selecionado para %@",
     {"Sends the selected text to %@", "Envía el texto seleccionado a %@"}},
    {"Tenta abrir %@, mas o esquema “%@:” é recusado e nada será aberto",
     {"Tries to open %@, but the “%@:” scheme is refused and nothing will open",
      "Intenta abrir %@, pero el esquema “%@:” se rechaza y no se abrirá nada"}},
    {"O endereço não é válido.", {"The address is not valid.", "La dirección no es válida."}},
    {"O Kestrune não abre endereços “%@:” por segurança. Use um endereço http(s) ou o link de um app.",
     {"Kestrune does not open “%@:” addresses, for safety. Use an http(s) address or an app's link.",
      "Kestrune no abre direcciones “%@:” por seguridad. Usa una dirección http(s) o el enlace de una app."}},
    {"Este arquivo pode executar um programa. Abrir?",
     {"This file may run a program. Open it?", "Este archivo puede ejecutar un programa. ¿Abrirlo?"}},
};

} // namespace

TranslationTable ActionRiskStrings::table() {
    // Joined once, on the first call, because the shortcut descriptions come from another table.
    // The static vector keeps the rows alive for the rest of the program.
    static const std::vector<TranslationEntry> entries = [] {
        // A description that repeats a key above keeps the entry above.
        return TranslationRows().add(riskRows).add(RiskyShortcutTable::translations()).rows();
    }();
    return entries;
}

} // namespace kestrune
