#pragma once

#include "Platform/Values/EnumTable.hpp"

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// Why a copy of "config.json" was kept. `lastGood` is the file as this program last wrote or read it
// whole, so that a file replaced behind its back leaves something to restore; `beforeOverwrite` is a
// file that changed on disk since then, kept before a save writes over it. Nothing writes `corrupt`
// in the ordinary way of a backup kind, and its copies are never trimmed: it holds files that no
// version of this program could read.
enum class ConfigurationBackupKind {
    beforeMigration,
    beforeRepair,
    beforeImport,
    beforeReplace,
    beforeOverwrite,
    lastGood,
    corrupt
};

constexpr std::array<std::string_view, 7> kestruneEnumNames(ConfigurationBackupKind*) {
    return {"before-migration", "before-repair", "before-import", "before-replace",
            "before-overwrite", "last-good",     "corrupt"};
}

// One backup file beside "config.json", named "config.<kind>-<stamp>.json" where the stamp is the
// UTC second of the copy ("20250314-091502"), with "-2" … "-1000" for later copies of one kind in
// the same second.
struct ConfigurationBackup {
    std::filesystem::path path;
    ConfigurationBackupKind kind;
    std::string stamp; // the time stamp, with its counter when there is one

    // The backup a file name stands for; none when the name is not a backup name ("config.json").
    static std::optional<ConfigurationBackup> fromPath(std::filesystem::path path);

    // The file name of the `counter`-th copy of a kind in the second of `time` (1 has no counter).
    static std::string fileName(ConfigurationBackupKind kind, std::chrono::system_clock::time_point time,
                                int counter);

    // "yyyyMMdd-HHmmss" of the UTC second of `time`.
    static std::string timestamp(std::chrono::system_clock::time_point time);

    // The time of the stamp's first 15 characters; none when it is shorter or they are no time.
    std::optional<std::chrono::system_clock::time_point> date() const;

    // The counter after the time stamp: 1 when there is none or what follows is no counter, and
    // the largest int for a counter too long to hold.
    int counter() const;

    // The order of the listing: the later time stamp first, then the higher counter (a stamp without
    // one counts as 1), then the greater file name. Counters compare as numbers, so that the tenth
    // copy of a second sorts before the ninth.
    static bool isNewer(const ConfigurationBackup& lhs, const ConfigurationBackup& rhs);

    const std::filesystem::path& id() const { return path; }

    bool operator==(const ConfigurationBackup&) const = default;
};

} // namespace kestrune
