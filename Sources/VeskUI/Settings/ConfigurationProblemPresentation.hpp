#pragma once

// What the configuration problem's notices say: why the file on disk is not in use, and the backup
// that can take its place. Every text is already in the language in force.

#include "Platform/Time/Calendar.hpp"
#include "VeskRules/Configuration/ConfigurationLoadOutcome.hpp"
#include "VeskRuntime/AppStatus.hpp"

#include <optional>
#include <string>

namespace kestrune {

struct ConfigurationProblemPresentation {
    std::string title;
    std::string detail;
    // The newest backup's date, that there is one without a date, or that there is none.
    std::string backupLine;
    bool canRestore = false;
    // The restore button's tooltip and spoken name.
    std::string restoreLabel;

    // The backup's date is written in the locale of the language in force, in the calendar's zone.
    ConfigurationProblemPresentation(const ConfigurationLoadProblem& problem,
                                     const std::optional<RestorableBackup>& backup, const Calendar& calendar);

    bool operator==(const ConfigurationProblemPresentation&) const = default;
};

} // namespace kestrune
