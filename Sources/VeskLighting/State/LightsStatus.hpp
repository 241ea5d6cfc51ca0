#pragma once

// Whether the keyboard's lighting could be reached, and how the last read or write ended. Qt-free:
// the lights bridge uses it too.

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"

#include <string>
#include <variant>

namespace kestrune {

KESTRUNE_ENUM(LightsStatusKind, connected, unavailable, failed);

class LightsStatus {
public:
    // The keyboard answered; the snapshot shows its real state.
    struct Connected {
        bool operator==(const Connected&) const = default;
    };
    // Lighting is out of reach: not the 2.4G receiver, no receiver, the keyboard away or asleep.
    struct Unavailable {
        bool operator==(const Unavailable&) const = default;
    };
    // Lighting was reached but an operation failed; `message` is a finished, translated sentence.
    struct Failed {
        std::string message;
        bool operator==(const Failed&) const = default;
    };

    static LightsStatus connected() { return LightsStatus(Connected{}); }
    static LightsStatus unavailable() { return LightsStatus(Unavailable{}); }
    static LightsStatus failed(std::string message) { return LightsStatus(Failed{std::move(message)}); }

    LightsStatusKind kind() const { return Cases::kindOf(case_); }
    // The sentence of a failed status; none for the other two.
    const std::string* failureMessage() const;

    bool operator==(const LightsStatus&) const = default;

private:
    using Cases = TaggedCases<TaggedCase<LightsStatusKind::connected, Connected>,
                              TaggedCase<LightsStatusKind::unavailable, Unavailable>,
                              TaggedCase<LightsStatusKind::failed, Failed>>;

    template <class C>
    explicit LightsStatus(C statusCase)
        : case_(std::move(statusCase)) {}

    Cases::Variant case_;
};

} // namespace kestrune
