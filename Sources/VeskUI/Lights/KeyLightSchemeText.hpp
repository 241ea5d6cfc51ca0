#pragma once

// The texts of colour schemes and weekly time bands, among them the follower's status line while the
// time bands are on.

#include <string_view>

namespace kestrune {

struct KeyLightSchemeText {
    static constexpr std::string_view followingScheduleOf = "Seguindo os horários: %@";
    static constexpr std::string_view followingSchedule = "Seguindo os horários";
    static constexpr std::string_view deferredByTyping =
        "Adiado por digitação: tento de novo na próxima mudança de faixa.";
    static constexpr std::string_view keyboardAsleep =
        "Teclado adormecido: nada foi gravado. Aperte uma tecla; tento na próxima mudança de faixa.";
    static constexpr std::string_view hourlyLimit =
        "Limite de gravações por hora: este esquema fica para a próxima mudança de faixa.";
};

} // namespace kestrune
