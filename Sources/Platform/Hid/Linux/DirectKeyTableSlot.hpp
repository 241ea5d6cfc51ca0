#pragma once

#include "Platform/Hid/Linux/DirectKeyTable.hpp"

#include <atomic>
#include <memory>

namespace kestrune {

// Where the main loop puts the table in force and the input thread takes it from. A table is
// swapped in whole: a reader holds the one it took, unchanged, however many are put in meanwhile.
// Thread-safe.
class DirectKeyTableSlot {
public:
    // None: every key goes through the main loop.
    void publish(std::shared_ptr<const DirectKeyTable> table) {
        table_.store(std::move(table), std::memory_order_release);
    }
    std::shared_ptr<const DirectKeyTable> current() const { return table_.load(std::memory_order_acquire); }

private:
    std::atomic<std::shared_ptr<const DirectKeyTable>> table_;
};

} // namespace kestrune
