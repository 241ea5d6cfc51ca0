#pragma once

#include "Platform/Values/EnumTable.hpp"

#include <array>
#include <string_view>

namespace kestrune {

// A language dictation can recognise, stored as the locale identifier the recogniser is given.
enum class DictationLanguage { portuguese, english, spanish };

constexpr std::array<std::string_view, 3> kestruneEnumNames(DictationLanguage*) {
    return {"pt-BR", "en-US", "es-ES"};
}

} // namespace kestrune
