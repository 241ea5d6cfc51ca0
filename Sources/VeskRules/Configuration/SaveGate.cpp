#include "VeskRules/Configuration/SaveGate.hpp"

#include <utility>

namespace kestrune {

bool SaveGate::isBlocked() const {
    const std::scoped_lock lock(mutex_);
    return blocked_;
}

void SaveGate::setBlocked(bool blocked) {
    const std::scoped_lock lock(mutex_);
    blocked_ = blocked;
}

void SaveGate::setRepairBackupPending(bool pending) {
    const std::scoped_lock lock(mutex_);
    repairBackupPending_ = pending;
}

bool SaveGate::takeRepairBackupPending() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(repairBackupPending_, false);
}

} // namespace kestrune
