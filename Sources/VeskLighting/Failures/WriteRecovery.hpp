#pragma once

#include "VeskLighting/Failures/LightingCause.hpp"

#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kestrune {

// What the single undo after a failed write achieved.
class WriteRecovery {
public:
    // Why the undo was not tried: the channel hung or closed, or the write was itself the rewrite of
    // the saved snapshot.
    enum class Skipped { channelStuck, alreadyTheSnapshot };

    struct NotAttempted {
        Skipped reason;
        bool operator==(const NotAttempted&) const = default;
    };
    struct RestoredButDiffers {
        std::vector<int> offsets;
        bool operator==(const RestoredButDiffers&) const = default;
    };
    // The rewrite was confirmed, but reading it back failed.
    struct RestoredButUnreadable {
        LightingCause cause;
        bool operator==(const RestoredButUnreadable&) const = default;
    };
    struct Failed {
        LightingCause cause;
        bool operator==(const Failed&) const = default;
    };
    struct Restored {
        bool operator==(const Restored&) const = default;
    };
    using Case = std::variant<NotAttempted, RestoredButDiffers, RestoredButUnreadable, Failed, Restored>;

    template <class C>
        requires std::is_constructible_v<Case, C>
    WriteRecovery(C recovery)
        : case_(std::move(recovery)) {}

    template <class C> const C* as() const { return std::get_if<C>(&case_); }

    bool operator==(const WriteRecovery&) const = default;

private:
    Case case_;
};

} // namespace kestrune
