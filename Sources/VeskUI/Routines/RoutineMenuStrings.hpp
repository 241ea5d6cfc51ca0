#pragma once

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// The texts of the routines wherever they are run from a menu: the tray panel's card and the
// routines list.
struct RoutineMenuStrings {
    static constexpr std::string_view routines = "Rotinas";
    static constexpr std::string_view run = "Executar a rotina %@";
    static constexpr std::string_view stop = "Parar a rotina";
    static constexpr std::string_view oneStep = "1 passo";
    static constexpr std::string_view steps = "%@ passos";
    static constexpr std::string_view running = "Rodando…";
    static constexpr std::string_view succeeded = "Concluída";
    static constexpr std::string_view failed = "Terminou com falhas";
    static constexpr std::string_view cancelled = "Interrompida";
    static constexpr std::string_view moreInWindow = "e mais %@ na janela do Kestrune";

    static TranslationTable table();
};

} // namespace kestrune
