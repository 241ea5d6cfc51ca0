#pragma once

// The interface's texts about dictation outside the dictation display, and the languages the
// dictation settings offer.

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Dictation/DictationLanguage.hpp"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace kestrune {

enum class DictationText {
    sectionTitle,
    languagePicker,
    sameAsApp,
    tidyText,
    serversSwitch,
    serversOff,
    serversOn,
    serversConfirmTitle,
    serversConfirmMessage,
    serversConfirmButton,
    actionHint,
    actionNote,
};

// Speech is recognised on this computer whatever the servers switch says, so the switch's texts
// say that the audio never leaves it.
constexpr std::array<std::string_view, 12> kestruneEnumNames(DictationText*) {
    return {
        "Ditado",
        "Idioma do ditado",
        "Igual ao app",
        "Limpar texto",
        "Servidores de voz",
        "Desligado: a voz é reconhecida só neste computador.",
        "Ligado: a voz continua sendo reconhecida só neste computador, e o áudio nunca sai dele.",
        "Ligar os servidores de reconhecimento?",
        "A voz é sempre reconhecida neste computador, e o áudio nunca sai dele. O Kestrune nunca grava "
        "áudio nem texto.",
        "Ligar",
        "Dê a uma tecla a ação “Ditar”, no grupo Ditado.",
        "Fale e o texto é digitado no campo em foco. O áudio fica neste computador e nunca é gravado.",
    };
}

struct DictationSettingsChoices {
    // No language first (dictation follows the app's language), then every dictation language.
    static std::span<const std::optional<DictationLanguage>> languages();
};

} // namespace kestrune
