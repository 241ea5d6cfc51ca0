#pragma once

#include "VeskDictation/DictationEvent.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrune {

struct DictationTransition;

// One dictation take as a pure value: every event gives the next session and the effects the
// controller carries out, in order. Nothing here reads a clock or touches the system.
class DictationSession {
public:
    DictationSession() = default;

    DictationTransition applying(const DictationEvent& event) const;

    const DictationState& state() const { return state_; }
    // How many takes have begun; callbacks of older takes carry an older number.
    std::int64_t generation() const { return generation_; }
    bool isActive() const { return state_.phase.isActive(); }

    bool operator==(const DictationSession&) const = default;

private:
    DictationTransition begin(const DictationEvent::Begin& begin) const;
    DictationTransition fromRequestingPermission(const DictationEvent& event) const;
    DictationTransition fromListening(const DictationEvent& event) const;
    DictationTransition fromFinalizing(const DictationEvent& event) const;
    DictationTransition fromInserting(const DictationEvent& event) const;

    DictationSession reset() const;
    DictationTransition failing(DictationFailure failure, std::vector<DictationEffect> effects) const;
    DictationTransition finalizing(bool hitTimeLimit) const;
    DictationTransition inserting(const std::string& text) const;
    DictationTransition recognitionFailed(DictationFailure failure) const;

    DictationState state_;
    std::int64_t generation_ = 0;
    std::optional<DictationSettings> settings_;
    bool releasedDuringPrompt_ = false;
};

struct DictationTransition {
    DictationSession session;
    std::vector<DictationEffect> effects;

    bool operator==(const DictationTransition&) const = default;
};

} // namespace kestrune
