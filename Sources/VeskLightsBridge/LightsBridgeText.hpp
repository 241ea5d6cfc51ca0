#pragma once

// The lighting bridge's own four finished sentences. They are registered with L10n like any area's
// table, and can also be read for an explicit language.

#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/Translation.hpp"

#include <string>
#include <string_view>

namespace kestrune {

struct LightsBridgeText {
    static constexpr std::string_view receiverOnly =
        "As luzes só funcionam pelo receptor 2.4G. Escolha o receptor em Ajustes.";
    // Access to the receiver's nodes on Linux comes from the udev rule that the project installs.
    static constexpr std::string_view permissionNeeded =
        "O Kestrune precisa de acesso ao receptor para falar com as luzes. Instale a regra udev do Kestrune, "
        "que dá ao usuário conectado acesso ao receptor, e conecte o receptor de novo.";
    static constexpr std::string_view keyColorsReadBackDiffers =
        "O teclado aceitou a gravação das cores, mas a releitura não bate com o que foi enviado. Confira com "
        "`vesk-diag lighting keys status`.";
    static constexpr std::string_view readBackDiffers = "O teclado aceitou a gravação, mas a releitura não "
                                                        "bate com o que foi enviado. Os controles mostram o "
                                                        "que ele tem agora.";

    static TranslationTable table();

    // One of the four sentences in `language` (English, Spanish, else Portuguese); any other text
    // comes back unchanged.
    static std::string text(std::string_view portuguese, AppLanguage language);

    // Registers the table with L10n the first time it is called in the process; later calls do
    // nothing. Every operation that may show one of the sentences calls it first.
    static void registered();
};

} // namespace kestrune
