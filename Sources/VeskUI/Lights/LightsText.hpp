/*
 * Lets views name a shared text by an enum case instead of repeating a long Portuguese sentence.
 * The case is turned into its text by position in the array below, and that text is then the key
 * of a translation row, for the most part in lightsTextRows. A reworded text therefore needs the
 * same change in its row.
 */
#pragma once

// The texts that several lights views share. The stored text of a case is its Portuguese source
// text, which views translate with `L10n::tr(rawValue(text))`.

#include "Platform/Values/EnumTable.hpp"

#include <array>
#include <string_view>

namespace kestrune {

// The cases keep their default values, counted from 0, and these match the positions in the names
// array. A case added, removed or moved here needs the same step there.
enum class LightsText {
    throughTheDay,
    throughTheDayHelp,
    schemesAndBands,
    saveAsScheme,
    saveAsSchemeHelp,
    noKeys,
    clickAKey,
    moreInformation,
    preview,
    perKeyHelp,
    setKeyColorsFirst,
    effectsHelp,
    lightsOff,
    perKeyMode,
    chooseAnotherEffect,
    noSpeed,
    noColor,
    applyHelp,
    noColorsSet,
    currentSchemeColors,
    followAppHelp,
    functionKeysOnly,
    functionKeysOnlyHelp,
    // The stored text has a further part after "::", while the row in lightsTextRows is keyed by
    // the part before it alone.
    highlightColor,
    colorFunctionKeys,
    otherKeysOff,
    otherKeysOffHelp,
    chooseAKey,
    scheduleHelp,
    wearTitle,
    wearMessage,
    turnOn,
    following,
    followingApp,
    followingSchedule,
    // The row for this text is in lightsRows and lightsStyleRows, not in lightsTextRows.
    saving,
    applied,
    appliedApp,
    deferredByTyping,
    asleep,
    stopped,
    hourlyLimit,
};

// The pointer is unnamed and never read: its type alone picks this overload, which
// argument-dependent lookup finds through the enum's namespace. The 42 must equal the number of
// cases. With too few texts the array still compiles and ends in empty views; with too many it
// does not compile.
constexpr std::array<std::string_view, 42> kestruneEnumNames(LightsText*) {
    // Order is the only link to the cases: noKeys has the value 5, so its text is the sixth,
    // "Nenhuma tecla".
    return {
        "Ao longo do dia",
        "Troca as cores pelos esquemas de cada faixa do dia. Cada troca grava na memória do teclado (até 60 "
        "por hora).",
        "Esquemas e faixas",
        "Salvar como esquema",
        "Guarda as cores das teclas com função deste perfil num esquema novo, para usar numa faixa do dia.",
        "Nenhuma tecla",
        "Clique numa tecla",
        "Mais informações",
        "Pré-visualização",
        "Mostra só as cores que você definiu para cada tecla; o efeito animado fica desligado enquanto este "
        "modo estiver ativo.",
        "Defina cores nas teclas primeiro",
        "Cada mudança é gravada na memória do teclado. Brilho 0 apaga todas as luzes.",
        "Luzes apagadas",
        "Modo por tecla",
        "Escolha outro efeito",
        "Sem velocidade",
        "Sem cor",
        "Aplicar grava as cores na memória do teclado, só quando você clica. Vale o perfil Todos os apps.",
        "Nenhuma cor definida",
        "Cores do esquema atual",
        "Cada troca de app grava as cores do app na memória do teclado (até 60 por hora), depois de 2 s nele "
        "e sem você digitar. Vale o perfil do app, com Todos os apps onde faltar.",
        "Só teclas com função",
        "Dá a cor escolhida só às teclas com função neste perfil e apaga as demais ao aplicar.",
        "Cor de destaque::teclas com função",
        "Colorir as teclas com função",
        "Demais teclas apagadas",
        "Ao aplicar, as teclas sem cor ficam apagadas. Desligado, ficam como estão.",
        "Escolha uma tecla",
        "Cada mudança de faixa grava na memória do teclado (até 60 por hora; no uso normal, 2 a 6 por dia). "
        "Vale, nesta ordem: esquema forçado, app em primeiro plano, faixa do perfil, cores padrão.",
        "Gravar na memória do teclado?",
        "Cada gravação usa a memória do teclado, que aguenta um número limitado de gravações. O Kestrune "
        "grava no máximo 60 vezes por hora.",
        "Ligar",
        "Seguindo",
        "Seguindo: %@",
        "Seguindo horários",
        "Gravando…",
        "Aplicado",
        "Aplicado: %@",
        "Adiado: digitando",
        "Adormecido",
        "Parado",
        "Limite por hora",
    };
}

} // namespace kestrune
