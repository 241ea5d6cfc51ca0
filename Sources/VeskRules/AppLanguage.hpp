#pragma once

#include "Platform/Session/EnvironmentVariables.hpp"
#include "Platform/Values/EnumTable.hpp"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrune {

// The interface language the user chooses; `system` follows the environment and the system's
// preferred languages. Stored by its short code, which differs from the case name.
enum class AppLanguage { system, portuguese, english, spanish };

constexpr std::array<std::string_view, 4> kestruneEnumNames(AppLanguage*) {
    return {"system", "pt", "en", "es"};
}

// The environment variable that forces the interface language while the setting is `system`.
inline constexpr std::string_view languageEnvironmentVariable = "KESTRUNE_LANGUAGE";

// The language's name in itself ("Português"); none for `system`.
std::optional<std::string_view> nativeName(AppLanguage language);

// A concrete language (never `system`): the setting itself, or for `system` the first preferred
// language tag that names Portuguese, English or Spanish, else English.
AppLanguage resolved(AppLanguage setting, std::span<const std::string> preferredLanguages);

// The language forced by KESTRUNE_LANGUAGE, read by its first two letters in any case ("EN",
// "en_US", "english"); none when it is unset or names none of the three languages.
std::optional<AppLanguage> environmentOverride(const EnvironmentVariables& environment);

} // namespace kestrune
