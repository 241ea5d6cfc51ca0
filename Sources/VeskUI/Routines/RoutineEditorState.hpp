#pragma once

// What the routine editor sheet shows of its draft, of the routine as the configuration holds it and
// of the one run: whether this routine runs, the report it shows, which of its controls work,
// whether closing must ask first, and each step card's place. Also what its two text fields keep of
// what is typed. Worked out afresh from the inputs on every change.

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Routines/Routine.hpp"
#include "VeskRules/Routines/RoutineReport.hpp"
#include "VeskUI/Routines/RoutineDraft.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct RoutineEditorState {
    // In characters: an emoji with its modifiers or joined family is one.
    static constexpr std::size_t emojiLength = 2;

    // One step card: its number (from 1), what it lacks, and whether it can move either way.
    struct Card {
        Uuid stepID;
        int number = 0;
        std::optional<std::string> problem;
        bool canMoveUp = false;
        bool canMoveDown = false;
        bool operator==(const Card&) const = default;
    };

    // `saved` is the routine stored under the draft's identifier, none for one never saved.
    static RoutineEditorState of(const RoutineDraft& draft, const std::optional<Routine>& saved,
                                 const std::optional<Uuid>& runningID,
                                 const std::optional<RoutineReport>& lastReport);

    // The first two characters of the emoji field, and the name as far as a stored routine keeps it.
    static std::string keptEmoji(std::string_view typed);
    static std::string keptName(std::string_view typed);

    bool isRunningThis = false;
    // The last report when it is this routine's; another routine's is never shown.
    std::optional<RoutineReport> report;
    bool canSave = false;
    // Saving is possible and no routine at all runs.
    bool canTest = false;
    // Only a routine saved before can be removed.
    bool showsDelete = false;
    bool canAddStep = false;
    // Any step runs a shell command: the warning shows, and a test run asks first.
    bool runsCommands = false;
    bool isNameInvalid = false;
    // Never saved, or the draft would store something other than what is stored.
    bool closingAsks = false;
    // What the keep-going switch's info button says of the policy in force (a Portuguese source).
    std::string_view policyExplained;
    std::vector<Card> cards;

    bool operator==(const RoutineEditorState&) const = default;
};

} // namespace kestrune
