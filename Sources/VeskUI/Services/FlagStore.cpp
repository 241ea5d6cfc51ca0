/*
 * Keeps flags in a mutex-guarded map; `std::less<>` lets `boolForKey` search by string view
 * without building a string.
 */
#include "VeskUI/Services/FlagStore.hpp"

namespace kestrune {

bool InMemoryFlagStore::boolForKey(std::string_view key) const {
    std::scoped_lock guard(lock_);
    const auto found = flags_.find(key);
    return found != flags_.end() && found->second;
}

void InMemoryFlagStore::set(bool value, std::string_view key) {
    std::scoped_lock guard(lock_);
    flags_.insert_or_assign(std::string(key), value);
}

} // namespace kestrune
