#pragma once

// The copy of one routine that the routine editor works on while it is open. Each step carries an
// identity of its own for as long as the draft lives (for the cards, the move buttons, drag and
// drop and the per-step sentences); only `routine()` is ever stored. Every edit returns a changed
// copy. What a step still lacks is one sentence in the language in force, never an error.

#include "VeskRules/Routines/Routine.hpp"
#include "VeskRules/Routines/RoutineStep.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class UuidGenerator;

class RoutineDraft {
public:
    struct Step {
        Uuid id; // inside this draft only
        RoutineStep step;
        bool operator==(const Step&) const = default;
    };

    // Every step gets a new identity from `ids`, so two drafts of one routine with steps differ.
    RoutineDraft(const Routine& routine, bool isNew, UuidGenerator& ids);

    const Uuid& routineID() const { return routineID_; }
    // Never saved: made blank or from a template.
    bool isNew() const { return isNew_; }
    const std::vector<Step>& steps() const { return steps_; }

    std::string name;  // as typed
    std::string emoji; // empty for none
    RoutineFailurePolicy failurePolicy = RoutineFailurePolicy::stop;

    // What saving stores: the name and emoji trimmed (a blank emoji is none), each address step's
    // addresses trimmed with the blank ones dropped; nothing is cut to the model's limits.
    Routine routine() const;

    // A blank step of the kind at the end; unchanged at the most steps a routine has.
    RoutineDraft adding(RoutineStepKind kind, UuidGenerator& ids) const;
    // An identifier that is not in the draft changes nothing in the operations below.
    RoutineDraft removing(const Uuid& stepID) const;
    RoutineDraft replacing(const Uuid& stepID, RoutineStep step) const;
    // By `offset` places, stopping at either end.
    RoutineDraft moving(const Uuid& stepID, int offset) const;
    // To the place the other step has now: just after a later one, just before an earlier one.
    RoutineDraft movingOnto(const Uuid& stepID, const Uuid& targetID) const;

    // What the step still lacks, or none.
    std::optional<std::string> problem(const Uuid& stepID) const;
    static std::optional<std::string> problem(const RoutineStep& step);
    // A name, at least one step, and no step that lacks anything.
    bool canSave() const;

    bool operator==(const RoutineDraft&) const = default;

private:
    Uuid routineID_;
    bool isNew_;
    std::vector<Step> steps_;
};

} // namespace kestrune
