#pragma once

#include <mutex>

namespace kestrune {

// What every copy of one configuration store shares about writing "config.json": whether saving is
// refused (the file on disk could not be read, or a newer version wrote it), and whether the next
// save must first keep a copy of the file, because the configuration in memory carries repairs the
// file does not have yet. The lock guards the two flags only and is never held during file work.
class SaveGate {
public:
    bool isBlocked() const;
    void setBlocked(bool blocked);

    void setRepairBackupPending(bool pending);
    // Whether a repair backup was pending, clearing it.
    bool takeRepairBackupPending();

private:
    mutable std::mutex mutex_;
    bool blocked_ = false;
    bool repairBackupPending_ = false;
};

} // namespace kestrune
