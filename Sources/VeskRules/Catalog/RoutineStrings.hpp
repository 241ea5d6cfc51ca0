#pragma once

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// English and Spanish forms of every routine text a user reads: step titles and summaries, run
// reports and run failures, risk sentences, template names and their example scripts.
struct RoutineStrings {
    // The example scripts of the ready routines; each is two comment lines, so that it runs
    // nothing until the user edits it.
    static constexpr std::string_view morningScript =
        "# Exemplo: tire o # da linha abaixo para pedir um resumo do dia ao Claude.\n"
        "# claude -p \"Resuma minha agenda de hoje e liste as pendências\"";
    static constexpr std::string_view eveningScript =
        "# Exemplo: rode aqui o seu script de fim do dia (validações, avisos).\n"
        "# ~/scripts/fim-do-dia.sh";

    static TranslationTable table();
};

} // namespace kestrune
