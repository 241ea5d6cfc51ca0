#pragma once

// The state of one key-colour plan as the screens show it. A failure's message is already in the
// current language.

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace kestrune {

KESTRUNE_ENUM(KeyLightsStateKind, pending, settling, applied, failed, nothingToApply, applying, unsupported);

class KeyLightsState {
public:
    using Kind = KeyLightsStateKind;

    // The plan is not on the keyboard.
    struct Pending {
        std::int64_t keys = 0; // lit keys of the plan
        bool operator==(const Pending&) const = default;
    };
    // A write runs and started less than the settle display time ago.
    struct Settling {
        std::int64_t seconds = 0;
        bool operator==(const Settling&) const = default;
    };
    // The plan is the one last written.
    struct Applied {
        std::int64_t keys = 0;
        bool operator==(const Applied&) const = default;
    };
    // The last write was of this plan and failed.
    struct Failed {
        std::string message;
        bool operator==(const Failed&) const = default;
    };
    // Nothing was ever written and the plan colours no key.
    struct NothingToApply {
        bool operator==(const NothingToApply&) const = default;
    };
    // A write runs and the settle display time has passed.
    struct Applying {
        bool operator==(const Applying&) const = default;
    };
    struct Unsupported {
        bool operator==(const Unsupported&) const = default;
    };

    using Cases =
        TaggedCases<TaggedCase<Kind::pending, Pending>, TaggedCase<Kind::settling, Settling>,
                    TaggedCase<Kind::applied, Applied>, TaggedCase<Kind::failed, Failed>,
                    TaggedCase<Kind::nothingToApply, NothingToApply>, TaggedCase<Kind::applying, Applying>,
                    TaggedCase<Kind::unsupported, Unsupported>>;

    static KeyLightsState pending(std::int64_t keys) { return {Pending{keys}}; }
    static KeyLightsState settling(std::int64_t seconds) { return {Settling{seconds}}; }
    static KeyLightsState applied(std::int64_t keys) { return {Applied{keys}}; }
    static KeyLightsState failed(std::string message) { return {Failed{std::move(message)}}; }
    static KeyLightsState nothingToApply() { return {NothingToApply{}}; }
    static KeyLightsState applying() { return {Applying{}}; }
    static KeyLightsState unsupported() { return {Unsupported{}}; }

    Kind kind() const { return Cases::kindOf(value_); }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    bool operator==(const KeyLightsState&) const = default;

private:
    KeyLightsState(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

} // namespace kestrune
