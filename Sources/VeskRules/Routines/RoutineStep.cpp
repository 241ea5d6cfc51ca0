/*
 * Converts routine steps to and from JSON and makes the blank step of a kind. Decoding reads
 * "type" first, maps it to a kind and lets decodeValue read the members of that kind; encoding
 * visits the payload for its members and then adds "type". Limits are applied on reading and not
 * on writing: a wait of 400 s in memory is written as 400 and comes back as 300. Member names in
 * StepMembers and in the decoding functions must therefore change together.
 */
#include "VeskRules/Routines/RoutineStep.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Decoding/UnknownValueError.hpp"
#include "VeskRules/Routines/RoutineLimits.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

RoutineStep::OpenURLs decodeOpenURLs(const JsonReader& reader) {
    RoutineStep::OpenURLs step;
    const JsonReader urls = reader.member("urls");
    // Addresses past the twentieth are still read, so a damaged one fails the step even though it
    // would not be kept.
    for (std::size_t index = 0; index < urls.size(); ++index) {
        std::string url = urls.item(index).string();
        if (step.urls.size() < RoutineLimits::maxURLs) {
            step.urls.push_back(std::move(url));
        }
    }
    // The bundle ID decides whether there is a browser; a stored name without it is ignored.
    if (auto bundleID = reader.optionalString("browserBundleID")) {
        // A missing name falls back to the bundle ID. This copy has to be made before the next
        // line moves the ID away.
        std::string name = reader.optionalString("browserName").value_or(*bundleID);
        step.browser = AppReference{std::move(*bundleID), std::move(name)};
    }
    return step;
}

RoutineStep::RunCommand decodeRunCommand(const JsonReader& reader) {
    const auto timeout = reader.optionalInteger<std::int64_t>("timeoutSeconds");
    // An absent limit becomes 120 s, while a present one is clamped: 0 becomes 1 and 4000 becomes
    // 1800.
    return {reader.string("script"),
            timeout ? RoutineLimits::clampedTimeout(*timeout) : RoutineLimits::defaultCommandTimeoutSeconds};
}

RoutineStep::Value decodeValue(RoutineStepKind kind, const JsonReader& reader) {
    switch (kind) {
    case RoutineStepKind::openApp: {
        std::string bundleID = reader.string("bundleID");
        return RoutineStep::OpenApp{{std::move(bundleID), reader.string("name")}};
    }
    case RoutineStepKind::openURLs:
        return decodeOpenURLs(reader);
    case RoutineStepKind::runShortcut:
        return RoutineStep::RunShortcut{reader.string("name")};
    case RoutineStepKind::typeText:
        return RoutineStep::TypeText{reader.string("text")};
    case RoutineStepKind::wait:
        return RoutineStep::Wait{RoutineLimits::clampedWait(reader.number("seconds"))};
    case RoutineStepKind::runCommand:
        return decodeRunCommand(reader);
    }
    // Reached only by a value outside the listed kinds, since each case returns.
    reader.fail("Unknown routine step kind.");
}

// The members of each kind besides "type".
struct StepMembers {
    // A braced list of pairs that start with a string becomes a JSON object, which `encode` relies
    // on when it adds "type" by key.
    Json operator()(const RoutineStep::OpenApp& step) const {
        return {{"bundleID", step.app.bundleID}, {"name", step.app.name}};
    }
    Json operator()(const RoutineStep::OpenURLs& step) const {
        Json members = {{"urls", step.urls}};
        // Without a browser both members are left out rather than written as null, and
        // decodeOpenURLs reads their absence as no browser.
        if (step.browser) {
            members["browserBundleID"] = step.browser->bundleID;
            members["browserName"] = step.browser->name;
        }
        return members;
    }
    Json operator()(const RoutineStep::RunShortcut& step) const { return {{"name", step.name}}; }
    Json operator()(const RoutineStep::TypeText& step) const { return {{"text", step.text}}; }
    // A wait that is not a number could not be written at all; it is written as the 0 s it reads as.
    Json operator()(const RoutineStep::Wait& step) const {
        return {{"seconds", std::isfinite(step.seconds) ? step.seconds : 0.0}};
    }
    Json operator()(const RoutineStep::RunCommand& step) const {
        return {{"script", step.script}, {"timeoutSeconds", step.timeoutSeconds}};
    }
};

} // namespace

RoutineStep RoutineStep::command(std::string script) {
    return RunCommand{std::move(script), RoutineLimits::defaultCommandTimeoutSeconds};
}

RoutineStep blankStep(RoutineStepKind kind) {
    switch (kind) {
    case RoutineStepKind::openApp:
        return RoutineStep::OpenApp{};
    case RoutineStepKind::openURLs:
        return RoutineStep::OpenURLs{};
    case RoutineStepKind::runShortcut:
        return RoutineStep::RunShortcut{};
    case RoutineStepKind::typeText:
        return RoutineStep::TypeText{};
    case RoutineStepKind::wait:
        return RoutineStep::Wait{2.0};
    case RoutineStepKind::runCommand:
        return RoutineStep::command({});
    }
    // Keeps the function defined for a value outside the listed kinds.
    return RoutineStep::Wait{2.0};
}

RoutineStep decodeRoutineStep(const JsonReader& reader) {
    const std::string type = reader.string("type");
    const auto kind = fromRaw<RoutineStepKind>(type);
    // Thrown as an error type of its own, so that callers can tell an unknown kind from damaged
    // data.
    if (!kind) {
        throw UnknownValueError::at(reader, type, "RoutineStep");
    }
    return decodeValue(*kind, reader);
}

Json encode(const RoutineStep& step) {
    Json object = std::visit(StepMembers{}, step.value());
    // Added last; no payload has a member called "type", so nothing is overwritten.
    object["type"] = std::string(rawValue(step.kind()));
    return object;
}

} // namespace kestrune
