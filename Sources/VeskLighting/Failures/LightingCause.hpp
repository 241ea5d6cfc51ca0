#pragma once

// A lighting failure held inside another one's report: why an undo failed, why a read-back could
// not confirm a write, why the second step of a per-key operation did not happen. Kept whole, so
// that it is worded in the language of the sentence around it. Copies share the one failure, which
// never changes.

#include <memory>

namespace kestrune {

class LightingFailure;

class LightingCause {
public:
    explicit LightingCause(LightingFailure failure);

    const LightingFailure& failure() const { return *failure_; }

    bool operator==(const LightingCause& other) const;

private:
    std::shared_ptr<const LightingFailure> failure_;
};

} // namespace kestrune
