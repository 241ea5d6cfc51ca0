#pragma once

// What a routine step, or a whole routine, may do and how risky that is, in one sentence per step.
// Levels of several steps or addresses combine by `severity`, so a refused address (which opens
// nothing) ranks below every level that acts.

#include "VeskRules/AppReference.hpp"
#include "VeskRules/Catalog/ActionAssessment.hpp"
#include "VeskRules/Routines/Routine.hpp"
#include "VeskRules/Routines/RoutineStep.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrune {

// The text shown for a browser: its stored name, or however the caller names installed apps.
using BrowserNaming = std::function<std::string(const AppReference&)>;

struct RoutineRiskReview {
    static constexpr std::size_t nameLimit = 60;   // a Shortcut's name, a typed text, a listed address
    static constexpr std::size_t scriptLimit = 80; // a command's script
    static constexpr std::size_t refusedAddressLimit = 100;
    static constexpr std::size_t listedAddresses = 3;
    static constexpr std::size_t listedSteps = 6;

    // Names a browser by its stored name.
    static std::string storedName(const AppReference& browser) { return browser.name; }

    static ActionAssessment assessment(const RoutineStep& step, const BrowserNaming& browserNamed);
    // The assessment with the browser named by its stored name.
    static ActionRisk risk(const RoutineStep& step);
    static std::optional<std::string> riskSummary(const RoutineStep& step);

    // The addresses of an open-addresses step: the first refused scheme blocks the whole step;
    // otherwise the highest level, listing up to three of the addresses that are not safe.
    static ActionAssessment assessmentOfAddresses(std::span<const std::string> addresses,
                                                  const std::optional<AppReference>& browser,
                                                  const BrowserNaming& browserNamed);

    // The highest level of the steps; `safe` for a routine without steps.
    static ActionRisk risk(const Routine& routine);
    // The summary of every step that is not safe, in step order.
    static std::vector<std::string> riskLines(const Routine& routine);
    // "Roda a rotina “…”: …" with up to six step sentences; none when no step is risky.
    static std::optional<std::string> riskSummary(const Routine& routine);
};

} // namespace kestrune
