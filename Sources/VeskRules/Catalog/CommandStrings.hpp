#pragma once

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// English and Spanish forms of the system and window command texts: every command row's texts and
// the four texts of the command layer below.
struct CommandStrings {
    static constexpr std::string_view notAvailable = "Função indisponível";
    static constexpr std::string_view confirmButton = "Confirmar";
    static constexpr std::string_view cancelButton = "Cancelar";
    // One "%@": the reason.
    static constexpr std::string_view commandFailed = "Não consegui executar o comando: %@";
    // One "%@": the address.
    static constexpr std::string_view noAppForAddress = "Nenhum app deste computador abre o endereço %@.";
    // One "%@": the character.
    static constexpr std::string_view cannotType = "O layout de teclado atual não tem o caractere “%@”.";

    static TranslationTable table();
};

} // namespace kestrune
