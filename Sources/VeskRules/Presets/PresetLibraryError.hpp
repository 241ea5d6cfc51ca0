/*
 * Carries the reason a change of the own presets was refused, as a closed set of cases held in one
 * variant. Callers build a value through the static makers, pass it on as the error of a result,
 * and then branch on its kind, look into a case or show its sentence. A new case needs a Kind, a
 * struct, a pairing in Cases, a maker and an overload in the message visitor.
 */
#pragma once

#include "Platform/Values/TaggedValue.hpp"

#include <string>
#include <utility>
#include <variant>

namespace kestrune {

// Why a change of the own presets did not happen.
class PresetLibraryError {
public:
    enum class Kind { invalid, full, notFound, factoryLocked, writeFailed, deleteFailed, nothingLeft };

    // The one case with data; the others are empty structs, so two errors of the same such case
    // are equal.
    struct Invalid {
        std::string reason; // the validator's sentence, already translated
        bool operator==(const Invalid&) const = default;
    };
    struct Full {
        bool operator==(const Full&) const = default;
    };
    struct NotFound {
        bool operator==(const NotFound&) const = default;
    };
    struct FactoryLocked {
        bool operator==(const FactoryLocked&) const = default;
    };
    struct WriteFailed {
        bool operator==(const WriteFailed&) const = default;
    };
    struct DeleteFailed {
        bool operator==(const DeleteFailed&) const = default;
    };
    struct NothingLeft {
        bool operator==(const NothingLeft&) const = default;
    };

    using Cases =
        TaggedCases<TaggedCase<Kind::invalid, Invalid>, TaggedCase<Kind::full, Full>,
                    TaggedCase<Kind::notFound, NotFound>, TaggedCase<Kind::factoryLocked, FactoryLocked>,
                    TaggedCase<Kind::writeFailed, WriteFailed>, TaggedCase<Kind::deleteFailed, DeleteFailed>,
                    TaggedCase<Kind::nothingLeft, NothingLeft>>;
    using Value = Cases::Variant;

    // Takes the reason by value and moves it twice, into the case and then into the variant.
    static PresetLibraryError invalid(std::string reason) {
        return PresetLibraryError(Invalid{std::move(reason)});
    }
    static PresetLibraryError full() { return PresetLibraryError(Full{}); }
    static PresetLibraryError notFound() { return PresetLibraryError(NotFound{}); }
    static PresetLibraryError factoryLocked() { return PresetLibraryError(FactoryLocked{}); }
    static PresetLibraryError writeFailed() { return PresetLibraryError(WriteFailed{}); }
    static PresetLibraryError deleteFailed() { return PresetLibraryError(DeleteFailed{}); }
    static PresetLibraryError nothingLeft() { return PresetLibraryError(NothingLeft{}); }

    // Derived from the variant's active case, so there is no second field that could disagree with
    // it.
    Kind kind() const { return Cases::kindOf(value_); }
    // Gives null when another case is active; the pointer looks into this object and must not
    // outlive it.
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    // The sentence for the user, in the language in force.
    std::string userMessage() const;

    // Compares case and content: two invalid errors with different reasons are not equal.
    bool operator==(const PresetLibraryError&) const = default;

private:
    // Private and explicit, so outside code gets its errors from the makers above.
    explicit PresetLibraryError(Value value)
        : value_(std::move(value)) {}

    Value value_;
};

} // namespace kestrune
