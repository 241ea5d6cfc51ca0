#pragma once

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// The texts of the application shell: its tray menu and what it says when it cannot start.
struct ShellStrings {
    static constexpr std::string_view openWindow = "Abrir a janela do Kestrune";
    static constexpr std::string_view quit = "Encerrar o Kestrune";
    // Said at login on a desktop that shows no tray icon, in a notification of the desktop's.
    static constexpr std::string_view runningWithoutTray =
        "O Kestrune está aberto e as teclas funcionam. Este desktop não mostra ícones na bandeja: para "
        "ver a janela do Kestrune, abra-o pela lista de apps.";
    // Said once a run, when the window closes on a desktop that shows no tray icon.
    static constexpr std::string_view stillRunningWithoutTray =
        "O Kestrune continua aberto com a janela fechada, e as teclas seguem com as funções delas. Este "
        "desktop não mostra ícones na bandeja: para voltar à janela, abra o Kestrune de novo pela lista "
        "de apps; para encerrá-lo, tecle Ctrl+Q na janela.";
    static constexpr std::string_view simulatedKeyboard = "Teclado simulado";
    static constexpr std::string_view noDisplay =
        "O Kestrune precisa de uma sessão gráfica e não encontrou nenhuma tela para abrir.";

    // Said once at start on a Wayland session of a host without /dev/uinput.
    static constexpr std::string_view noUinput =
        "Não consigo enviar teclas: este sistema não tem /dev/uinput (o kernel não traz o módulo uinput), e "
        "é "
        "por ele que o Kestrune envia teclas numa sessão Wayland. As teclas do R38 continuam com a função "
        "original.";

    static TranslationTable table();
};

} // namespace kestrune
