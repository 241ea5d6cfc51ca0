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

    // Where the add-on stands, said when it does not run. %@: the desktop's release ("48.7").
    static constexpr std::string_view gnomeOutdated =
        "A extensão do Kestrune no GNOME Shell é de outra versão e não funciona neste GNOME %@.";
    static constexpr std::string_view plasmaOutdated = "O script do Kestrune no KWin é de outra versão.";
    static constexpr std::string_view gnomeOutOfDate =
        "O GNOME Shell %@ recusa a extensão do Kestrune, feita para versões anteriores dele. Atualize o "
        "Kestrune: sair da sessão não resolve.";
    // %@: the Shell's own account of the error, untranslated.
    static constexpr std::string_view gnomeFailed =
        "A extensão do Kestrune parou no GNOME Shell com um erro (%@). Instalá-la de novo substitui os "
        "arquivos dela; se o erro voltar, sair da sessão não resolve.";
    static constexpr std::string_view gnomeTurnedOff =
        "A extensão do Kestrune no GNOME Shell está desligada.";
    static constexpr std::string_view plasmaTurnedOff =
        "O script do Kestrune no KWin está instalado, mas não está rodando.";
    // %@: the other program's file.
    static constexpr std::string_view nameTaken =
        "Outro programa (%@) tomou o nome do Kestrune no barramento da sessão: enquanto ele o tiver, o "
        "complemento do desktop não fala com o Kestrune e os perfis não seguem o app da frente. Feche esse "
        "programa e abra o Kestrune de novo.";
    static constexpr std::string_view installThisVersion = "Instalar esta versão agora?";
    static constexpr std::string_view turnOnNow = "Ligar agora?";
    // After the extension the Shell already knew was turned on: it runs at once.
    static constexpr std::string_view gnomeTurnedOn = "A extensão do Kestrune no GNOME Shell está ligada.";

    static TranslationTable table();
};

} // namespace kestrune
