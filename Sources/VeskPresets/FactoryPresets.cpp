/*
 * Joins the twelve group lists into one catalog held for the life of the program, and answers each
 * public call from it. Whichever call comes first builds the whole catalog, but refusals are
 * logged only through all(), which shared() also goes through.
 */
#include "VeskPresets/FactoryPresets.hpp"

#include "Platform/Logging/Log.hpp"
#include "VeskPresets/Factory/FactoryBusiness.hpp"
#include "VeskPresets/Factory/FactoryCommunication.hpp"
#include "VeskPresets/Factory/FactoryDesign.hpp"
#include "VeskPresets/Factory/FactoryDevelopment.hpp"
#include "VeskPresets/Factory/FactoryGames.hpp"
#include "VeskPresets/Factory/FactoryLights.hpp"
#include "VeskPresets/Factory/FactoryMedia.hpp"
#include "VeskPresets/Factory/FactoryMeetings.hpp"
#include "VeskPresets/Factory/FactoryNumbers.hpp"
#include "VeskPresets/Factory/FactorySystem.hpp"
#include "VeskPresets/Factory/FactoryWork.hpp"
#include "VeskPresets/Factory/FactoryWriting.hpp"
#include "VeskPresets/FactoryCatalog.hpp"

#include <array>
#include <spdlog/logger.h>

namespace kestrune {

namespace {

// The function-local static makes the first build thread-safe: other callers wait for it to
// finish. The order of the array is the catalog order.
const FactoryCatalog& catalog() {
    static const FactoryCatalog joined = [] {
        // A reference wrapper has no default value, so the size must match the entries: too few or
        // too many do not compile. The array can be local because the catalog copies the documents
        // and does not keep the groups.
        const std::array<FactoryCatalog::Group, 12> groups{
            FactoryWork::all(),          // work
            FactoryMeetings::all(),      // meetings
            FactoryDevelopment::all(),   // development
            FactoryDesign::all(),        // design
            FactoryGames::all(),         // games
            FactoryMedia::all(),         // media
            FactoryWriting::all(),       // writing
            FactoryBusiness::all(),      // business
            FactoryCommunication::all(), // communication
            FactorySystem::all(),        // system
            FactoryLights::all(),        // lights
            FactoryNumbers::all(),       // numbers
        };
        // The catalog keeps this callback and runs it later, so it captures nothing. The line is
        // passed as an argument to "{}", so braces inside it are not read as formatting.
        return FactoryCatalog(
            groups, [](const std::string& line) { logger(LogCategory::presets).error("{}", line); });
    }();
    return joined;
}

} // namespace

const std::vector<PresetDocument>& FactoryPresets::all() {
    return catalog().all();
}

// With no control block behind it, the pointer has a use_count() of 0, and a weak_ptr made from it
// counts as expired at once.
std::shared_ptr<const std::vector<PresetDocument>> FactoryPresets::shared() {
    // The catalogue lives as long as the program: the pointer shares it without owning it.
    return {std::shared_ptr<const void>(), &all()};
}

const std::vector<PresetDocument>& FactoryPresets::unfiltered() {
    return catalog().unfiltered();
}

const std::vector<RejectedPreset>& FactoryPresets::rejected() {
    return catalog().rejected();
}

const std::vector<std::string>& FactoryPresets::buildIssues() {
    return catalog().buildIssues();
}

} // namespace kestrune
