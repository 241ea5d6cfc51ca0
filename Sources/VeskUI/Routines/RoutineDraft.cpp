/*
 * Holds the editor's working copy of a routine, checks it and turns it back into a storable
 * routine. The constructor pairs each step with a fresh identity, the edits find steps by that
 * identity and return altered copies, and the receiver stays as it was. Checks and saving share
 * one address clean-up, so what is judged is what gets stored. Problems are reported per step, and
 * saving is possible once no step has one.
 */
#include "VeskUI/Routines/RoutineDraft.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineLimits.hpp"
#include "VeskRules/Safety/URLSafety.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"

#include <algorithm>
#include <iterator>

namespace kestrune {

namespace {

// The addresses as they are opened: trimmed, without the blank lines.
std::vector<std::string> draftAddresses(const std::vector<std::string>& typed) {
    std::vector<std::string> kept;
    for (const std::string& address : typed) {
        std::string trimmedAddress = text::trimmed(address);
        if (!trimmedAddress.empty()) {
            kept.push_back(std::move(trimmedAddress));
        }
    }
    return kept;
}

// Gives one sentence at a time, in a fixed order: no address at all, then the first address that
// does not resolve, then too many. With a bad address among too many, the bad one is therefore
// named first.
std::optional<std::string> addressesProblem(const std::vector<std::string>& typed) {
    const std::vector<std::string> addresses = draftAddresses(typed);
    if (addresses.empty()) {
        return L10n::tr(RoutinesStrings::needsAddress);
    }
    for (const std::string& address : addresses) {
        const auto resolved = URLSafety::resolve(address);
        if (resolved) {
            continue;
        }
        // A forbidden scheme has its own explanation, which is passed on; every other refusal gets
        // the general sentence naming the trimmed address.
        if (resolved.error().kind() == AddressRefusal::Kind::forbiddenScheme) {
            return resolved.error().message();
        }
        return L10n::tr(RoutinesStrings::invalidAddress, address);
    }
    // Reading the routine back keeps only the first addresses up to the limit: more would vanish.
    if (addresses.size() > RoutineLimits::maxURLs) {
        return L10n::tr(RoutinesStrings::tooManyAddresses);
    }
    return std::nullopt;
}

// Visitor with one overload per kind of step, so a new kind does not compile until it has a rule
// here. A wait has nothing to lack. Names and scripts of white space alone count as missing.
struct DraftStepProblem {
    std::optional<std::string> operator()(const RoutineStep::OpenApp& step) const {
        return step.app.bundleID.empty() ? std::optional(L10n::tr(RoutinesStrings::needsApp)) : std::nullopt;
    }
    std::optional<std::string> operator()(const RoutineStep::OpenURLs& step) const {
        return addressesProblem(step.urls);
    }
    std::optional<std::string> operator()(const RoutineStep::RunShortcut& step) const {
        return text::trimmedView(step.name).empty() ? std::optional(L10n::tr(RoutinesStrings::needsShortcut))
                                                    : std::nullopt;
    }
    // White space alone is text to type.
    std::optional<std::string> operator()(const RoutineStep::TypeText& step) const {
        return step.text.empty() ? std::optional(L10n::tr(RoutinesStrings::needsText)) : std::nullopt;
    }
    std::optional<std::string> operator()(const RoutineStep::Wait&) const { return std::nullopt; }
    std::optional<std::string> operator()(const RoutineStep::RunCommand& step) const {
        return text::trimmedView(step.script).empty() ? std::optional(L10n::tr(RoutinesStrings::needsCommand))
                                                      : std::nullopt;
    }
};

} // namespace

// The routine keeps its stored identifier, so saving addresses the same routine, while the step
// identities are new. A missing emoji becomes empty text here and is turned back into none when
// the routine is built.
RoutineDraft::RoutineDraft(const Routine& routine, bool isNew, UuidGenerator& ids)
    : name(routine.name)
    , emoji(routine.emoji.value_or(""))
    , failurePolicy(routine.failurePolicy)
    , routineID_(routine.id)
    , isNew_(isNew) {
    steps_.reserve(routine.steps.size());
    for (const RoutineStep& step : routine.steps) {
        steps_.push_back({ids.next(), step});
    }
}

Routine RoutineDraft::routine() const {
    Routine saved{.id = routineID_, .name = text::trimmed(name), .failurePolicy = failurePolicy};
    if (std::string trimmedEmoji = text::trimmed(emoji); !trimmedEmoji.empty()) {
        saved.emoji = std::move(trimmedEmoji);
    }
    saved.steps.reserve(steps_.size());
    for (const Step& step : steps_) {
        // Only address steps are rebuilt, keeping their browser. The others are copied as they
        // stand, so text to type and scripts keep their outer white space.
        if (const auto* addresses = step.step.as<RoutineStep::OpenURLs>()) {
            saved.steps.push_back(RoutineStep::OpenURLs{draftAddresses(addresses->urls), addresses->browser});
        } else {
            saved.steps.push_back(step.step);
        }
    }
    return saved;
}

RoutineDraft RoutineDraft::adding(RoutineStepKind kind, UuidGenerator& ids) const {
    RoutineDraft changed = *this;
    if (steps_.size() < RoutineLimits::maxSteps) {
        changed.steps_.push_back({ids.next(), blankStep(kind)});
    }
    return changed;
}

RoutineDraft RoutineDraft::removing(const Uuid& stepID) const {
    RoutineDraft changed = *this;
    std::erase_if(changed.steps_, [&](const Step& step) { return step.id == stepID; });
    return changed;
}

// The new step takes over the place and identity of the old one, so whatever refers to the card by
// identifier still finds it after the edit.
RoutineDraft RoutineDraft::replacing(const Uuid& stepID, RoutineStep step) const {
    RoutineDraft changed = *this;
    const auto found = std::ranges::find(changed.steps_, stepID, &Step::id);
    if (found != changed.steps_.end()) {
        found->step = std::move(step);
    }
    return changed;
}

RoutineDraft RoutineDraft::moving(const Uuid& stepID, int offset) const {
    const auto found = std::ranges::find(steps_, stepID, &Step::id);
    if (found == steps_.end()) {
        return *this;
    }
    const auto from = std::distance(steps_.begin(), found);
    const auto last = static_cast<std::ptrdiff_t>(steps_.size()) - 1;
    // The step was found, so there is at least one and the upper bound is never below zero. With
    // three steps, moving the last by 1 gives 3, clamped to 2: the order stays the same.
    const auto to = std::clamp<std::ptrdiff_t>(from + offset, 0, last);
    RoutineDraft changed = *this;
    Step moved = std::move(changed.steps_[static_cast<std::size_t>(from)]);
    // Erasing first makes the target index count in the shortened list, where it is the step's
    // final place. The largest index then equals the list's size, which inserts at the end.
    changed.steps_.erase(changed.steps_.begin() + from);
    changed.steps_.insert(changed.steps_.begin() + to, std::move(moved));
    return changed;
}

RoutineDraft RoutineDraft::movingOnto(const Uuid& stepID, const Uuid& targetID) const {
    const auto target = std::ranges::find(steps_, targetID, &Step::id);
    if (stepID == targetID || target == steps_.end()) {
        return *this;
    }
    const auto found = std::ranges::find(steps_, stepID, &Step::id);
    if (found == steps_.end()) {
        return *this;
    }
    // The signed distance is the offset to the target's present place. In A B C D, A onto C is 2
    // and gives B C A D; D onto B is -2 and gives A D B C.
    return moving(stepID, static_cast<int>(std::distance(found, target)));
}

std::optional<std::string> RoutineDraft::problem(const Uuid& stepID) const {
    const auto found = std::ranges::find(steps_, stepID, &Step::id);
    return found == steps_.end() ? std::nullopt : problem(found->step);
}

std::optional<std::string> RoutineDraft::problem(const RoutineStep& step) {
    return std::visit(DraftStepProblem{}, step.value());
}

bool RoutineDraft::canSave() const {
    return !text::trimmedView(name).empty() && !steps_.empty() &&
           std::ranges::none_of(steps_, [](const Step& step) { return problem(step.step).has_value(); });
}

} // namespace kestrune
