/*
 * Keeps the diagnostic command's wording in one place, as constants that serve both as the
 * Portuguese message and as the key of its translations. A caller passes a constant to L10n::tr
 * with one value for each %@, in the order the marks appear; table() supplies the other two
 * languages. A change to the marks of a constant therefore touches its callers and both
 * translations in DiagnosticText.cpp.
 */
#pragma once

// What the lights' diagnostic command says, as Portuguese formats ("%@" for every value) with their
// English and Spanish forms; the lighting failures it meets are worded by the lighting layer.

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

struct DiagnosticText {
    // The command line.
    static constexpr std::string_view usage =
        "Lê e restaura as luzes do teclado pelo receptor 2.4G. Os resets só gravam com --yes; sem ele, "
        "dizem o que gravariam. Veja `man vesk-diag`.";
    // The value is the whole line as typed, --yes included, its words joined by single spaces.
    static constexpr std::string_view unknownCommand =
        "Comando desconhecido: \"%@\". Rode `vesk-diag --help` para ver os comandos.";
    // Said when --yes follows `list` or one of the two status commands.
    static constexpr std::string_view yesOnlyForWrites = "--yes só vale para os comandos que gravam.";

    // Who else may be talking to the keyboard.
    static constexpr std::string_view kestruneRunning =
        "O Kestrune está aberto e fala com as luzes pelo mesmo canal. Encerre o Kestrune (pelo menu da "
        "bandeja, ou com Ctrl+Q na janela) e rode o comando de novo.";
    static constexpr std::string_view runningUnknown =
        "Não consegui conferir se o Kestrune está aberto (%@), então não falo com o teclado.";
    static constexpr std::string_view noConfigurationFolder = "Não encontrei a pasta de configuração: %@";

    // list
    static constexpr std::string_view receiverInterfaces = "Interfaces do receptor %@:";
    static constexpr std::string_view interfaceRow = "  %@  %@, interface %@, usos %@";
    // The same row as interfaceRow with the third value left out, so it takes three values, not
    // four.
    static constexpr std::string_view interfaceRowWithoutNumber = "  %@  %@, usos %@";
    // The leading space is part of the text, so the mark can directly follow other text on a line.
    static constexpr std::string_view lightingChannelMark = " (canal de luz)";
    static constexpr std::string_view channelAnswers = "O canal de luz responde: o teclado está ao alcance.";
    static constexpr std::string_view channelSilent =
        "O canal de luz abriu, mas o receptor não disse se o teclado está ao alcance.";

    // lighting status
    static constexpr std::string_view lightsRead = "Luzes lidas do teclado:";
    // Bytes are counted from 0: 126 and 127 are the last two of the 128.
    static constexpr std::string_view signaturePresent = "  assinatura 5A A5 (bytes 126 e 127): presente";
    static constexpr std::string_view signatureMissing = "  assinatura 5A A5 (bytes 126 e 127): ausente";
    static constexpr std::string_view effectLine = "  efeito: %@";
    // Has no indent or label, unlike its neighbours: it is a phrase around one value, not a line
    // of its own.
    static constexpr std::string_view unknownEffect = "%@ (fora da tabela)";
    // The 9 here and in the per-key sentences, and the 4 of speedLine, are typed into the text.
    // They match the upper ends of LightEffectSettings::brightnessRange and speedRange, so a
    // change of range must be repeated in all three languages.
    static constexpr std::string_view brightnessLine = "  brilho: %@ de 9";
    static constexpr std::string_view speedLine = "  velocidade: %@ de 4";
    static constexpr std::string_view colorLine = "  cor: %@";
    static constexpr std::string_view noSettings = "  (este efeito não tem brilho, velocidade nem cor)";
    static constexpr std::string_view perKeyOn = "  modo por tecla: ligado, brilho %@ de 9";
    static constexpr std::string_view perKeyOff = "  modo por tecla: desligado";
    static constexpr std::string_view blockBytes = "  os 128 bytes:";
    static constexpr std::string_view signatureLost =
        "O bloco perdeu a assinatura: não grave mais nada e mande esta saída para análise.";
    static constexpr std::string_view snapshotSaved = "Retrato guardado em %@ (%@).";
    static constexpr std::string_view noSnapshotYet =
        "Não há retrato guardado (%@): o Kestrune guarda um antes da primeira gravação.";
    static constexpr std::string_view lightsAsSnapshot = "As luzes estão como no retrato.";
    static constexpr std::string_view lightsDifferFromSnapshot = "As luzes diferem do retrato nos bytes %@.";

    // The colour codes of the built-in effects, in code order.
    static constexpr std::string_view red = "vermelho";
    static constexpr std::string_view green = "verde";
    static constexpr std::string_view blue = "azul";
    static constexpr std::string_view yellow = "amarelo";
    // The word is the same in the three languages, yet it has its row like the other colours.
    static constexpr std::string_view magenta = "magenta";
    static constexpr std::string_view cyan = "ciano";
    static constexpr std::string_view white = "branco";
    // Code 7, the upper end of LightEffectSettings::colorRange; the eight names run from red at 0
    // to here.
    static constexpr std::string_view random = "aleatória";

    // lighting reset
    static constexpr std::string_view wouldRestoreLights =
        "Gravaria só os campos de luz do retrato de %@, com o efeito %@ (agora %@); mudam os bytes %@. Nada "
        "foi gravado: rode `vesk-diag lighting reset --yes` para gravar.";
    static constexpr std::string_view lightsAlreadyAsSnapshot =
        "Nada a gravar: as luzes já estão como no retrato de %@.";
    // Takes the snapshot first and the changed bytes second; keysRestored takes the snapshot
    // alone.
    static constexpr std::string_view lightsRestored =
        "As luzes voltaram ao retrato de %@ (mudaram os bytes %@), e a releitura confere.";

    // lighting keys status
    static constexpr std::string_view keyColorsRead = "Cores por tecla lidas do teclado:";
    static constexpr std::string_view litWithoutKey = "LEDs sem tecla acesos: %@";
    static constexpr std::string_view tableAsSnapshot = "A tabela de cores está como no retrato.";
    // The value lists LEDs, whereas lightsDifferFromSnapshot lists bytes of the block.
    static constexpr std::string_view tableDiffersFromSnapshot =
        "A tabela de cores difere do retrato nos LEDs %@.";
    static constexpr std::string_view snapshotWithoutTable = "O retrato não tem tabela de cores.";

    // lighting keys reset
    static constexpr std::string_view wouldRestoreKeys =
        "Gravaria os campos de luz do retrato de %@ e depois a tabela de cores dele, que muda os LEDs %@. "
        "Nada foi gravado: rode `vesk-diag lighting keys reset --yes` para gravar.";
    static constexpr std::string_view keysAlreadyAsSnapshot =
        "Nada a gravar: as luzes e a tabela de cores já estão como no retrato de %@.";
    static constexpr std::string_view keysRestored =
        "As luzes e a tabela de cores voltaram ao retrato de %@, e a releitura confere.";

    // lighting keys mode
    static constexpr std::string_view perKeyModeTurnedOn = "Modo por tecla ligado, com brilho %@ de 9.";
    static constexpr std::string_view perKeyModeWasOn = "O modo por tecla já estava ligado.";
    static constexpr std::string_view perKeyModeTurnedOff =
        "Modo por tecla desligado: o teclado mostra o efeito %@.";
    // Takes the effect, while its counterpart perKeyModeWasOn takes no value.
    static constexpr std::string_view perKeyModeWasOff = "O modo por tecla já estava desligado (efeito %@).";

    // A write whose read-back does not confirm it.
    static constexpr std::string_view readBackDiffers =
        "Gravei, mas a releitura difere do que foi gravado nos bytes %@. Não grave mais nada e mande esta "
        "saída para análise.";
    // The first value explains the failed read; the second stands in backquotes, so it has to be a
    // complete command that the user can run as it is.
    static constexpr std::string_view readBackUnreadable =
        "Gravei, mas não consegui reler para confirmar (%@). Rode `%@` antes de qualquer outra gravação.";

    // Defined in DiagnosticText.cpp, where each constant above has one row; add the row together
    // with the constant.
    static TranslationTable table();
};

} // namespace kestrune
