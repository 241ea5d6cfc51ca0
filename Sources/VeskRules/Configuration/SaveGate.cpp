/*
 * Keeps the shared save state behind one mutex that each method locks anew, so single calls are
 * atomic but a sequence of them is not.
 */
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
    // Reading and clearing happen under one lock, so of two concurrent callers only one gets true.
    return std::exchange(repairBackupPending_, false);
}

void SaveGate::rememberFile(std::optional<std::string> contents) {
    const std::scoped_lock lock(mutex_);
    // The flag tells "no file" apart from "nothing remembered yet", since both leave the contents
    // empty.
    isFileRemembered_ = true;
    rememberedContents_ = std::move(contents);
}

bool SaveGate::remembersFile() const {
    const std::scoped_lock lock(mutex_);
    return isFileRemembered_;
}

bool SaveGate::differsFromRemembered(const std::optional<std::string>& contents) const {
    const std::scoped_lock lock(mutex_);
    return isFileRemembered_ && rememberedContents_ != contents;
}

} // namespace kestrune
