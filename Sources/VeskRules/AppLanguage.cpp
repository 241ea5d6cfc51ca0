#include "VeskRules/AppLanguage.hpp"

#include <cctype>

namespace kestrune {

namespace {

// A language named by the first two letters of a tag or value ("pt-BR", "Es-419", "english").
std::optional<AppLanguage> concreteLanguage(std::string_view tag) {
    std::string code;
    for (char c : tag.substr(0, 2)) {
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // Two letters never spell "system", so only the three concrete languages can match.
    return fromRaw<AppLanguage>(code);
}

} // namespace

std::optional<std::string_view> nativeName(AppLanguage language) {
    static constexpr std::array<std::optional<std::string_view>, enumCount<AppLanguage>> names = {
        std::nullopt, "Português", "English", "Español"};
    return names[static_cast<std::size_t>(language)];
}

AppLanguage resolved(AppLanguage setting, std::span<const std::string> preferredLanguages) {
    if (setting != AppLanguage::system) {
        return setting;
    }
    for (const std::string& tag : preferredLanguages) {
        if (const auto language = concreteLanguage(tag)) {
            return *language;
        }
    }
    return AppLanguage::english;
}

std::optional<AppLanguage> environmentOverride(const EnvironmentVariables& environment) {
    const auto entry = environment.find(languageEnvironmentVariable);
    if (entry == environment.end()) {
        return std::nullopt;
    }
    return concreteLanguage(entry->second);
}

} // namespace kestrune
