#pragma once

// The application's boolean preferences, kept in "preferences.json" in the support folder: one JSON
// object from key to true or false. The file is read once, when the store is made; every change
// replaces it whole and atomically, so a crash leaves the old or the new flags, never a mix.
//
// A file that exists but cannot be read (a folder in its place, far too large, a disk error) is never
// overwritten: its flags may still be good, so changes then last only for this run. A file that reads
// but is not a JSON object of flags holds nothing worth keeping and is replaced at the next change.
// Members that are not booleans are left out when it is read. Usable from any thread.

#include "VeskUI/Services/FlagStore.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace kestrune {

class FileSystem;

class FileFlagStore final : public FlagStore {
public:
    static constexpr std::string_view fileName = "preferences.json";

    // `files` defaults to the machine's.
    explicit FileFlagStore(std::filesystem::path supportFolder, std::shared_ptr<FileSystem> files = {});

    const std::filesystem::path& file() const { return file_; }

    bool boolForKey(std::string_view key) const override;
    void set(bool value, std::string_view key) override;

private:
    void load();
    void save() const;

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::shared_ptr<FileSystem> files_;
    mutable std::mutex lock_;
    std::map<std::string, bool, std::less<>> flags_;
    bool mayWrite_ = true;
};

} // namespace kestrune
