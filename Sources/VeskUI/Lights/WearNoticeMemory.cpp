/*
 * Reads and writes one boolean under a fixed key in a shared flag store, keeping no copy of its
 * own.
 */
#include "VeskUI/Lights/WearNoticeMemory.hpp"

#include "VeskUI/Services/FlagStore.hpp"

namespace kestrune {

WearNoticeMemory::WearNoticeMemory(std::shared_ptr<FlagStore> defaults)
    : defaults_(std::move(defaults)) {}

bool WearNoticeMemory::isAcknowledged() const {
    return defaults_->boolForKey(key);
}

void WearNoticeMemory::acknowledge() {
    defaults_->set(true, key);
}

} // namespace kestrune
