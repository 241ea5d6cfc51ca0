#pragma once

// What the lighting controller tells its observer: every write, every failure and every stretch of
// spent write budget.

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"
#include "VeskLighting/Client/LightingResults.hpp"
#include "VeskLighting/Client/PerKeyResults.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <variant>

namespace kestrune {

KESTRUNE_ENUM(LightingControllerEventKind, wrote, failed, limited, keysPainted, keysRestored);

class LightingControllerEvent {
public:
    // A block write succeeded.
    struct Wrote {
        LightingWriteResult result;
        bool operator==(const Wrote&) const = default;
    };
    // A write failed, the drain's wait failed or a key request was dropped: the failure described.
    struct Failed {
        std::string text;
        bool operator==(const Failed&) const = default;
    };
    // The drain found the write budget spent; sent once per stretch.
    struct Limited {
        std::chrono::nanoseconds retryAfter;
        bool operator==(const Limited&) const = default;
    };
    struct KeysPainted {
        KeyPaintResult result;
        bool operator==(const KeysPainted&) const = default;
    };
    struct KeysRestored {
        KeyResetResult result;
        bool operator==(const KeysRestored&) const = default;
    };

    template <class C>
        requires std::is_constructible_v<std::variant<Wrote, Failed, Limited, KeysPainted, KeysRestored>, C>
    LightingControllerEvent(C event)
        : case_(std::move(event)) {}

    LightingControllerEventKind kind() const { return Cases::kindOf(case_); }
    template <class C> const C* as() const { return std::get_if<C>(&case_); }

    bool operator==(const LightingControllerEvent&) const = default;

private:
    using Cases = TaggedCases<TaggedCase<LightingControllerEventKind::wrote, Wrote>,
                              TaggedCase<LightingControllerEventKind::failed, Failed>,
                              TaggedCase<LightingControllerEventKind::limited, Limited>,
                              TaggedCase<LightingControllerEventKind::keysPainted, KeysPainted>,
                              TaggedCase<LightingControllerEventKind::keysRestored, KeysRestored>>;

    Cases::Variant case_;
};

} // namespace kestrune
