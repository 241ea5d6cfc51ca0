#pragma once

#include "VeskRuntime/AppStatus.hpp"
#include "VeskUI/Design/ThemeTones.hpp"

#include <string>
#include <string_view>

namespace kestrune {

// How a summary looks: its Portuguese title (the translation key), its tone in a theme and its
// symbol.
std::string_view title(AppStatus::Summary summary);
Tone tone(AppStatus::Summary summary, const ResolvedTheme& theme);
std::string_view symbolName(AppStatus::Summary summary);

// The summary of a status and its phrase in the current language.
struct StatusPresentation {
    AppStatus::Summary summary;
    std::string phrase;

    explicit StatusPresentation(const AppStatus& status);
    bool operator==(const StatusPresentation&) const = default;
};

} // namespace kestrune
