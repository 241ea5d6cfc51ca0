#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace kestrune {

// What every copy of one configuration store shares about writing "config.json": whether saving is
// refused (the file on disk could not be read, or a newer version wrote it), and whether the next
// save must first keep a copy of the file, because the configuration in memory carries repairs the
// file does not have yet; and what the file held when this program last read or wrote it, so that a
// file changed behind its back is kept before a save writes over it. The lock guards these only and
// is never held during file work.
class SaveGate {
public:
    bool isBlocked() const;
    void setBlocked(bool blocked);

    void setRepairBackupPending(bool pending);
    // Whether a repair backup was pending, clearing it.
    bool takeRepairBackupPending();

    // The file's contents as this program just read or wrote them; none when there is no file.
    void rememberFile(std::optional<std::string> contents);
    bool remembersFile() const;
    // Whether the file now holds other contents (none: no file) than were last remembered; false
    // while nothing has been remembered.
    bool differsFromRemembered(const std::optional<std::string>& contents) const;

private:
    mutable std::mutex mutex_;
    bool blocked_ = false;
    bool repairBackupPending_ = false;
    bool isFileRemembered_ = false;
    std::optional<std::string> rememberedContents_;
};

} // namespace kestrune
