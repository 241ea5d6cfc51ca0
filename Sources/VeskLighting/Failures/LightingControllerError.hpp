#pragma once

// The lighting controller's own failures; `LightingFailureText` words them.

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"

#include <chrono>
#include <utility>
#include <variant>

namespace kestrune {

KESTRUNE_ENUM(LightingControllerErrorKind, writeLimited, nothingToWrite, supersededByNewerKeyRequest,
              keyColorsDiscardedAtQuit);

class LightingControllerError {
public:
    // The write budget is spent: the change stays pending and is written after this wait.
    struct WriteLimited {
        std::chrono::nanoseconds retryAfter;
        bool operator==(const WriteLimited&) const = default;
    };
    // The edits cancelled each other out before they were written.
    struct NothingToWrite {
        bool operator==(const NothingToWrite&) const = default;
    };
    // A per-key request of the other kind took this one's place before its write.
    struct SupersededByNewerKeyRequest {
        bool operator==(const SupersededByNewerKeyRequest&) const = default;
    };
    // The application quit before the key colours were written.
    struct KeyColorsDiscardedAtQuit {
        bool operator==(const KeyColorsDiscardedAtQuit&) const = default;
    };

    template <class C>
        requires std::is_constructible_v<
            std::variant<WriteLimited, NothingToWrite, SupersededByNewerKeyRequest, KeyColorsDiscardedAtQuit>,
            C>
    LightingControllerError(C errorCase)
        : case_(std::move(errorCase)) {}

    LightingControllerErrorKind kind() const { return Cases::kindOf(case_); }
    template <class C> const C* as() const { return std::get_if<C>(&case_); }
    // Calls `visitor` with the case's payload.
    template <class Visitor> decltype(auto) visit(Visitor&& visitor) const {
        return std::visit(std::forward<Visitor>(visitor), case_);
    }

    bool operator==(const LightingControllerError&) const = default;

private:
    using Cases = TaggedCases<
        TaggedCase<LightingControllerErrorKind::writeLimited, WriteLimited>,
        TaggedCase<LightingControllerErrorKind::nothingToWrite, NothingToWrite>,
        TaggedCase<LightingControllerErrorKind::supersededByNewerKeyRequest, SupersededByNewerKeyRequest>,
        TaggedCase<LightingControllerErrorKind::keyColorsDiscardedAtQuit, KeyColorsDiscardedAtQuit>>;

    Cases::Variant case_;
};

} // namespace kestrune
