#pragma once

// The answer of every key-colour write, as the screens and the per-app colour follower read it.
// Qt-free: the lights bridge produces it.

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"

#include <cstdint>
#include <string>
#include <variant>

namespace kestrune {

KESTRUNE_ENUM(KeyLightApplyResultKind, applied, limited, failed, unsupported, unavailable);

class KeyLightApplyResult {
public:
    // The colours reached the keyboard; `count` keys were written.
    struct Applied {
        std::int64_t count;
        bool operator==(const Applied&) const = default;
    };
    // The keyboard's write budget refused the write; `message` is in the current language.
    struct Limited {
        std::string message;
        bool operator==(const Limited&) const = default;
    };
    // The write failed; `message` is in the current language.
    struct Failed {
        std::string message;
        bool operator==(const Failed&) const = default;
    };
    // Key colours cannot be written through these services.
    struct Unsupported {
        bool operator==(const Unsupported&) const = default;
    };
    // The keyboard did not answer: asleep or out of reach.
    struct Unavailable {
        bool operator==(const Unavailable&) const = default;
    };

    template <class C>
        requires std::is_constructible_v<std::variant<Applied, Limited, Failed, Unsupported, Unavailable>, C>
    KeyLightApplyResult(C resultCase)
        : case_(std::move(resultCase)) {}

    KeyLightApplyResultKind kind() const { return Cases::kindOf(case_); }
    template <class C> const C* as() const { return std::get_if<C>(&case_); }

    bool operator==(const KeyLightApplyResult&) const = default;

private:
    using Cases = TaggedCases<TaggedCase<KeyLightApplyResultKind::applied, Applied>,
                              TaggedCase<KeyLightApplyResultKind::limited, Limited>,
                              TaggedCase<KeyLightApplyResultKind::failed, Failed>,
                              TaggedCase<KeyLightApplyResultKind::unsupported, Unsupported>,
                              TaggedCase<KeyLightApplyResultKind::unavailable, Unavailable>>;

    Cases::Variant case_;
};

} // namespace kestrune
