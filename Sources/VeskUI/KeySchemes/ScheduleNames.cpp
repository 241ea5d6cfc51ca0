/*
 * Looks weekday names up in one constant table by the day's numeric value, and builds a profile's
 * label from its emoji and display name.
 */
#include "VeskUI/KeySchemes/ScheduleNames.hpp"

#include "VeskRules/Configuration/Profile.hpp"

#include <array>

namespace kestrune::ScheduleNames {

namespace {

struct WeekdayNames {
    std::string_view shortName;
    std::string_view fullName;
};

// In the order of the weekdays, Monday first.
constexpr std::array<WeekdayNames, 7> weekdayNameRows{{
    {"Seg", "Segunda-feira"},
    {"Ter", "Terça-feira"},
    {"Qua", "Quarta-feira"},
    {"Qui", "Quinta-feira"},
    {"Sex", "Sexta-feira"},
    {"Sáb", "Sábado"},
    {"Dom", "Domingo"},
}};

} // namespace

std::string_view shortName(Weekday day) {
    // The index is not checked: the weekday values must run from 0 to 6 in step with the rows.
    return weekdayNameRows[static_cast<std::size_t>(day)].shortName;
}

std::string_view fullName(Weekday day) {
    return weekdayNameRows[static_cast<std::size_t>(day)].fullName;
}

std::string profileName(const Profile& profile) {
    // An emoji that is set but empty counts as none.
    if (profile.emoji && !profile.emoji->empty()) {
        return *profile.emoji + " " + profile.displayName();
    }
    return profile.displayName();
}

} // namespace kestrune::ScheduleNames
