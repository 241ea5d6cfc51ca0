/*
 * Converts routines to and from JSON and answers small questions about them. Decoding is lenient
 * about an excess of steps and an unknown failure policy: each is recorded as an issue, and the
 * routine is still returned with a usable value.
 */
#include "VeskRules/Routines/Routine.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "Platform/Text/Text.hpp"
#include "VeskRules/Decoding/TolerantDecoding.hpp"
#include "VeskRules/Decoding/UuidCoding.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineLimits.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

// A missing policy means `stop` without any record, whereas an unknown text gives the same result
// and is recorded. The routine name serves only that message.
RoutineFailurePolicy decodeFailurePolicy(const JsonReader& reader, const std::string& routineName) {
    const auto text = reader.optionalString("failurePolicy");
    if (!text) {
        return RoutineFailurePolicy::stop;
    }
    if (const auto policy = fromRaw<RoutineFailurePolicy>(*text)) {
        return *policy;
    }
    DecodingIssueLog::record("Política de falha desconhecida “" + *text + "” na rotina “" + routineName +
                                 "”; ela vai parar no primeiro erro.",
                             reader);
    return RoutineFailurePolicy::stop;
}

} // namespace

std::string Routine::displayName() const {
    // A name that is empty after trimming gets the translated placeholder; the stored name is not
    // touched.
    std::string trimmed = text::trimmed(name);
    return trimmed.empty() ? L10n::tr("Rotina sem nome") : trimmed;
}

bool Routine::containsCommand() const {
    return std::ranges::any_of(steps, &RoutineStep::isCommand);
}

Routine decodeRoutine(const JsonReader& reader) {
    Routine routine;
    routine.id = decodeUuid(reader.member("id"));
    routine.name = reader.string("name");
    routine.emoji = reader.optionalString("emoji");
    routine.steps = decodeTolerantItems(reader.member("steps"), decodeRoutineStep);
    // Counts the steps that came out of decoding. With two more than the limit, the last two are
    // dropped and the order of the rest is kept.
    if (routine.steps.size() > RoutineLimits::maxSteps) {
        routine.steps.erase(routine.steps.begin() + RoutineLimits::maxSteps, routine.steps.end());
        DecodingIssueLog::record("A rotina “" + routine.name + "” tem passos demais; só os primeiros " +
                                     std::to_string(RoutineLimits::maxSteps) + " foram lidos.",
                                 reader);
    }
    // Comes after the name has been read, because the recorded message quotes it.
    routine.failurePolicy = decodeFailurePolicy(reader, routine.name);
    return routine;
}

Json encode(const Routine& routine) {
    Json steps = Json::array();
    for (const RoutineStep& step : routine.steps) {
        steps.push_back(encode(step));
    }
    Json object = {
        {"id", routine.id.text()},
        {"name", routine.name},
        {"steps", std::move(steps)},
        {"failurePolicy", std::string(rawValue(routine.failurePolicy))},
    };
    // Written only when set, while the failure policy is written even when it is the default.
    if (routine.emoji) {
        object["emoji"] = *routine.emoji;
    }
    return object;
}

} // namespace kestrune
