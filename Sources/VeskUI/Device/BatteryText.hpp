#pragma once

#include "Platform/Values/EnumTable.hpp"

#include <array>
#include <string_view>

namespace kestrune {

// Every text that speaks of the keyboard's battery, wherever it is shown: the header's badge, the
// menu bar, the settings' battery row and the low-battery display.
enum class BatteryText {
    battery,
    keyboardBattery,
    noReading,
    needsReceiver,
    readNow,
    readAgainIn,
    notAvailable,
    justNow,
    minutesAgo,
    hoursAgo,
    lastRead,
    label,
    labelCharging,
    labelLow,
    labelCritical,
    noticeLow,
    noticeCritical,
    displayTitle,
    displaySubtitle,
};

// The Portuguese text of each case, the translation key.
constexpr std::array<std::string_view, 19> kestruneEnumNames(BatteryText*) {
    return {
        "Bateria",
        "Bateria do teclado",
        "Sem leitura",
        "Só dá para ler com o receptor 2.4G conectado",
        "Ler a bateria agora",
        "Dá para ler de novo em %@",
        "Bateria indisponível para este teclado",
        "agora há pouco",
        "há %@ min",
        "há %@ h",
        "Última leitura: %@",
        "Bateria do teclado: %@",
        "Bateria do teclado: %@, carregando",
        "Bateria do teclado: %@, fraca",
        "Bateria do teclado: %@, quase no fim",
        "Bateria do teclado fraca: %@",
        "Bateria do teclado quase no fim: %@",
        "Bateria do teclado fraca",
        "%@ restantes",
    };
}

} // namespace kestrune
