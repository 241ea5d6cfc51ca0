/*
 * Checks how configuration backups are recognised, named and sorted through their file names. A
 * name carries a kind, a UTC stamp to the second and an optional counter; fileName() writes that
 * form and fromPath() reads it back. isNewer then orders the parsed backups.
 */
#include "VeskRules/Configuration/ConfigurationBackup.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono;

std::optional<ConfigurationBackup> backup(std::string_view name) {
    return ConfigurationBackup::fromPath(std::filesystem::path("/folder") / name);
}

TEST(ConfigurationBackup, ReadsKindAndStampFromTheNameAlone) {
    // Rejected are plain files, a kind with no stamp, an unknown kind and a wrong extension.
    for (const char* name :
         {"config.json", "state.json", "config.before-import.json", "config.other-20250101-000000.json",
          "config.before-import-20250101-000000.txt"}) {
        EXPECT_FALSE(backup(name).has_value()) << name;
    }
    const auto corrupt = backup("config.corrupt-20250101-000000.json");
    ASSERT_TRUE(corrupt.has_value());
    EXPECT_EQ(corrupt->kind, ConfigurationBackupKind::corrupt);
    EXPECT_EQ(corrupt->date(), sys_days(2025y / January / 1));

    const auto counted = backup("config.before-replace-20250314-091502-7.json");
    ASSERT_TRUE(counted.has_value());
    // The counter is part of the stamp but plays no part in the date.
    EXPECT_EQ(counted->stamp, "20250314-091502-7");
    EXPECT_EQ(counted->date(), sys_days(2025y / March / 14) + 9h + 15min + 2s);

    // A name with a known kind is accepted even when its stamp gives no date: here the stamp is a
    // lone letter, has five time digits, or has month 13.
    EXPECT_EQ(backup("config.before-import-x.json")->date(), std::nullopt);
    EXPECT_EQ(backup("config.before-import-20250314-09150.json")->date(), std::nullopt);
    EXPECT_EQ(backup("config.before-import-20251314-091502.json")->date(), std::nullopt);
}

TEST(ConfigurationBackup, NamesCopiesByKindUtcSecondAndCounter) {
    // The 999 ms are cut off, not rounded up, so the name keeps second 02. Counter 1 is left out
    // of the name, and counter 2 is written as "-2".
    const auto time = sys_days(2025y / March / 14) + 9h + 15min + 2s + 999ms;
    EXPECT_EQ(ConfigurationBackup::fileName(ConfigurationBackupKind::beforeImport, time, 1),
              "config.before-import-20250314-091502.json");
    EXPECT_EQ(ConfigurationBackup::fileName(ConfigurationBackupKind::beforeReplace, time, 2),
              "config.before-replace-20250314-091502-2.json");
    EXPECT_EQ(ConfigurationBackup::timestamp(sys_days(1999y / December / 31) + 23h + 59min + 59s),
              "19991231-235959");
}

TEST(ConfigurationBackup, OrdersNewestFirstWithCountersAsNumbers) {
    std::vector<ConfigurationBackup> backups;
    for (const char* name :
         {"config.before-repair-20250314-091502-9.json", "config.before-repair-20250314-091502.json",
          "config.before-repair-20250314-091502-10.json", "config.before-repair-20250314-091503.json",
          "config.before-repair-20250314-091502-2.json", "config.before-import-20250314-091502.json"}) {
        backups.push_back(*backup(name));
    }
    // Counters compare as numbers, so 10 precedes 9, which text order would reverse. A name
    // without a counter ranks below -2, and a later second comes first whatever the counters are.
    std::ranges::sort(backups, &ConfigurationBackup::isNewer);
    std::vector<std::string> stamps;
    for (const ConfigurationBackup& each : backups) {
        stamps.push_back(each.path.filename().string());
    }
    EXPECT_EQ(stamps,
              (std::vector<std::string>{
                  "config.before-repair-20250314-091503.json",
                  "config.before-repair-20250314-091502-10.json",
                  "config.before-repair-20250314-091502-9.json",
                  "config.before-repair-20250314-091502-2.json",
                  "config.before-repair-20250314-091502.json", // same second and counter: greater name first
                  "config.before-import-20250314-091502.json",
              }));
}

} // namespace
} // namespace kestrune
