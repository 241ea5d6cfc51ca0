/*
 * Turns the reason a style file was refused into one sentence for the user, with several reasons
 * sharing a sentence.
 */
#include "VeskUI/Lights/LightsStyleText.hpp"

#include "VeskRules/KeyLights/LightThemeDocument.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

std::string LightsStyleText::importMessage(const LightThemeDocumentError& error) {
    using Kind = LightThemeDocumentError::Kind;
    // Each literal below is also a key in lightsStyleRows, and the two must stay identical for the
    // translation to be found.
    switch (error.kind()) {
    case Kind::newerVersion:
        return L10n::tr("Este estilo foi feito numa versão mais nova do Kestrune.");
    case Kind::unknownKey:
    case Kind::badColor:
    case Kind::noColors:
        return L10n::tr("Este arquivo tem teclas ou cores que não existem.");
    case Kind::tooLarge:
        return L10n::tr("Este arquivo é grande demais para um estilo de luzes.");
    case Kind::notAThemeFile:
        return L10n::tr("Este arquivo não é um estilo de luzes do Kestrune.");
    case Kind::badName:
    case Kind::badAuthor:
        return L10n::tr("O nome deste estilo não pode ser usado.");
    }
    // A kind that matches no case ends here with the general sentence, so every path returns text.
    return L10n::tr("Não consegui ler este arquivo.");
}

} // namespace kestrune
