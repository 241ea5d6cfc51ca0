#pragma once

// The name an exported configuration is offered under.

#include "Platform/Time/Calendar.hpp"

#include <string>

namespace kestrune {

struct ConfigurationFileNaming {
    // "Kestrune-2025-03-07.json": the day of `date` in the calendar's zone (in UTC when the
    // calendar cannot read it), in Western digits whatever the language.
    static std::string suggestedName(Instant date, const Calendar& calendar);
};

} // namespace kestrune
