/*
 * Keeps the Portuguese source texts of the per-app colours in one place. A text doubles as the key
 * handed to `L10n::tr`, so rewording one also changes the key that its translations are looked up
 * by.
 */
#pragma once

// The per-app key colours' texts: the switch of the settings page and the follower's status line.

#include <string_view>

namespace kestrune {

// Each text is its own Portuguese key.
struct KeyColorFollowText {
    static constexpr std::string_view switchTitle = "Cores por app";
    // The 60 is plain text, tied to no constant: a change of the write limit has to be repeated
    // here by hand. The follower's own share, `followerWritesPerHour`, is 50.
    static constexpr std::string_view switchExplanation =
        "Cada troca de app que mude as cores grava na memória do teclado (limite de 60 por hora).";
    static constexpr std::string_view followingApp = "Seguindo o app: %@";
    // Stands without a placeholder, for a status that has no app name to put in.
    static constexpr std::string_view followingFrontmostApp = "Seguindo o app em primeiro plano";
    static constexpr std::string_view writingColorsOf = "Gravando as cores de %@…";
    static constexpr std::string_view writingColors = "Gravando as cores…";
    static constexpr std::string_view appliedColorsOf = "Aplicado: cores de %@";
    static constexpr std::string_view appliedToKeyboard = "Aplicado ao teclado";
    static constexpr std::string_view deferredByTyping =
        "Adiado por digitação: tento de novo na próxima troca de app.";
    static constexpr std::string_view keyboardAsleep =
        "Teclado adormecido: nada foi gravado. Aperte uma tecla e troque de app.";
    static constexpr std::string_view notReady =
        "Parado: o app está pausado, ou falta o teclado ou uma permissão.";
    static constexpr std::string_view hourlyLimit =
        "Limite de gravações por hora: as cores deste app ficam para a próxima troca.";
};

} // namespace kestrune
