#pragma once

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// The texts of the application shell: its tray menu and what it says when it cannot start.
struct ShellStrings {
    static constexpr std::string_view openWindow = "Abrir a janela do Kestrune";
    static constexpr std::string_view quit = "Encerrar o Kestrune";
    static constexpr std::string_view simulatedKeyboard = "Teclado simulado";
    static constexpr std::string_view noDisplay =
        "O Kestrune precisa de uma sessão gráfica e não encontrou nenhuma tela para abrir.";

    static TranslationTable table();
};

} // namespace kestrune
