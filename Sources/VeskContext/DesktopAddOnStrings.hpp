#pragma once

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// The texts of installing our desktop add-on (the KWin script, the GNOME Shell extension): the
// consent question and its buttons, what comes after, and what failed. Registered once at start.
struct DesktopAddOnStrings {
    static constexpr std::string_view plasmaQuestion =
        "Para que os perfis sigam o app da frente no Plasma, o Kestrune precisa instalar um pequeno "
        "script do KWin na sua pasta pessoal (~/.local/share/kwin/scripts) e ligá-lo. Instalar agora?";
    static constexpr std::string_view gnomeQuestion =
        "Para que os perfis sigam o app da frente no GNOME, o Kestrune precisa instalar uma pequena "
        "extensão do GNOME Shell na sua pasta pessoal (~/.local/share/gnome-shell/extensions) e "
        "ativá-la. Instalar agora?";
    // The same, where the application's install put the add-on for every user: it is only turned on.
    static constexpr std::string_view plasmaTurnOnQuestion =
        "Para que os perfis sigam o app da frente no Plasma, o Kestrune precisa configurar para você o "
        "script do KWin instalado com ele e ligá-lo. Instalar agora?";
    static constexpr std::string_view gnomeTurnOnQuestion =
        "Para que os perfis sigam o app da frente no GNOME, o Kestrune precisa configurar para você a "
        "extensão do GNOME Shell instalada com ele e ativá-la. Instalar agora?";
    // Said with the GNOME question and after the install: GNOME Shell on Wayland sees new
    // extensions only when it starts.
    static constexpr std::string_view gnomeNewSession =
        "O GNOME só carrega extensões novas ao iniciar: saia da sessão e entre de novo uma vez. Até "
        "lá, os perfis não mudam com o app da frente.";
    static constexpr std::string_view install = "Instalar";
    static constexpr std::string_view notNow = "Agora não";
    static constexpr std::string_view plasmaInstalled = "O script do KWin está instalado e ligado.";
    static constexpr std::string_view gnomeInstalled = "A extensão do GNOME Shell está instalada.";
    // %@: the folder; %@: the system's reason.
    static constexpr std::string_view notCopied = "Não foi possível copiar o complemento para %@ (%@).";
    // %@: what went wrong, untranslated.
    static constexpr std::string_view plasmaNotTurnedOn =
        "O script do KWin está instalado, mas não foi ligado (%@). Ligue-o em Configurações do Sistema → "
        "Gerenciamento de janelas → Scripts do KWin.";
    static constexpr std::string_view gnomeNotTurnedOn =
        "A extensão do GNOME Shell está instalada, mas não foi ativada (%@). Ative-a no app Extensões "
        "depois de sair da sessão e entrar de novo.";

    static TranslationTable table();
};

} // namespace kestrune
