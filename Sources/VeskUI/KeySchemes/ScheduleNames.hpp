#pragma once

// The names the time band views show: a weekday's short and full name (translation keys, Monday
// first whatever the desktop's first day of the week) and a profile as the profile menu names it.

#include "VeskRules/KeyLights/Weekday.hpp"

#include <string>
#include <string_view>

namespace kestrune {

struct Profile;

namespace ScheduleNames {

// "Seg" … "Dom".
std::string_view shortName(Weekday day);
// "Segunda-feira" … "Domingo".
std::string_view fullName(Weekday day);
// Its emoji, a space and its name; the name alone without an emoji.
std::string profileName(const Profile& profile);

} // namespace ScheduleNames

} // namespace kestrune
