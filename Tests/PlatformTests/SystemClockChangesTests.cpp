/*
 * Exercises the watch on the system's time-zone file against a temporary folder, so no test
 * touches the real one or the real clock. A test changes files, then calls readPending() on the
 * watcher, which drains what the descriptor has gathered and calls the handler before it returns.
 * The fixture's readNow() wraps that step and hands back the changes reported by that one call.
 * The descriptor is also polled directly, since a program's event loop would wait on it to learn
 * when to call readPending().
 */
#include "Platform/SystemEvents/SystemClockChanges.hpp"
#include "Platform/Time/Calendar.hpp"
#include "Support/TemporaryFolder.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::trunc) << text;
}

// The zero timeout makes poll answer at once, and nothing is read, so asking does not use up the
// pending events.
bool isReadable(int descriptor) {
    pollfd watched{descriptor, POLLIN, 0};
    return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN) != 0;
}

// A folder standing in for /etc, with its zone file already in place.
class ZoneFileChanges : public ::testing::Test {
protected:
    ZoneFileChanges() {
        changes.setHandler([this](SystemClockChange change) { received.push_back(change); });
    }

    // Clearing first limits the result to what this one call reports. It relies on the handler
    // running inside readPending(), not later.
    std::vector<SystemClockChange> readNow() {
        received.clear();
        changes.readPending();
        return received;
    }

    testing::TemporaryFolder temporary{"kestrune-zone"};
    fs::path zoneFile = temporary / "localtime";
    // Made before the watch starts.
    bool hasFiles = [this] {
        write(zoneFile, "TZif Lisbon");
        fs::create_directories(temporary / "zoneinfo");
        write(temporary / "zoneinfo" / "Tokyo", "TZif Tokyo");
        return true;
    }();
    // Members are initialised in the order they are declared, so this has to stay below hasFiles:
    // the watch then opens on a file that exists, and the fixture's own writes are not seen as
    // changes. The handler is set in the constructor's body, when received exists too.
    LinuxSystemClockChanges changes{zoneFile};
    std::vector<SystemClockChange> received;
};

TEST_F(ZoneFileChanges, EachWayOfReplacingTheZoneIsOneChangeSeenThroughTheDescriptor) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder, const fs::path& zoneFile)> change;
    };
    const std::vector<Case> cases = {
        {"a new file renamed over it",
         [](const fs::path& folder, const fs::path& zone) {
             write(folder / "localtime.new", "TZif Tokyo");
             fs::rename(folder / "localtime.new", zone);
         }},
        {"a link renamed over it, as the time-zone tools do",
         [](const fs::path& folder, const fs::path& zone) {
             fs::create_symlink(folder / "zoneinfo" / "Tokyo", folder / "localtime.link");
             fs::rename(folder / "localtime.link", zone);
         }},
        {"rewritten in place", [](const fs::path&, const fs::path& zone) { write(zone, "TZif Madrid"); }},
        {"removed and made again",
         [](const fs::path&, const fs::path& zone) {
             fs::remove(zone);
             write(zone, "TZif Madrid");
         }},
    };
    ASSERT_GE(changes.descriptor(), 0);
    // The cases share one watcher and one folder, so each starts from what the one before left.
    // After the second case the zone file is a link to zoneinfo/Tokyo, so "rewritten in place"
    // writes through the link into Tokyo's file, and the last case removes the link and makes a
    // plain file. Reordering them changes what is tested.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A quiet descriptor here ties the readable one below to this case's change and not to
        // leftovers.
        EXPECT_FALSE(isReadable(changes.descriptor()));
        each.change(temporary.path(), zoneFile);
        EXPECT_TRUE(isReadable(changes.descriptor()));
        EXPECT_THAT(readNow(), ElementsAre(SystemClockChange::timeZone));
        // One replacement can raise several file events, such as a removal, a creation and a
        // write. The second read shows that the first took them all and merged them into one
        // report.
        EXPECT_THAT(readNow(), IsEmpty());
    }
}

TEST_F(ZoneFileChanges, AFileRenamedIntoPlaceIsItselfWatchedFromThenOn) {
    write(temporary / "localtime.new", "TZif Tokyo");
    fs::rename(temporary / "localtime.new", zoneFile);
    ASSERT_THAT(readNow(), ElementsAre(SystemClockChange::timeZone));

    // No name in the folder changes this time, just the content of the file that was renamed in.
    write(zoneFile, "TZif Madrid");
    EXPECT_THAT(readNow(), ElementsAre(SystemClockChange::timeZone));
}

TEST_F(ZoneFileChanges, OtherFilesOfTheFolderAndTheOldFileAfterItWasReplacedChangeNothing) {
    write(temporary / "hostname", "desk");
    fs::rename(temporary / "hostname", temporary / "hostname.old");
    fs::remove(temporary / "hostname.old");
    EXPECT_THAT(readNow(), IsEmpty());
    EXPECT_FALSE(isReadable(changes.descriptor()));

    // The zone link moves from one zone's file to another's: the old one is no longer watched.
    const auto pointAt = [&](const char* zone) {
        // Creating a link fails when the path exists, so it is made under a spare name and renamed
        // over the zone file. The rename frees the spare name for the next call.
        fs::create_symlink(temporary / "zoneinfo" / zone, temporary / "localtime.link");
        fs::rename(temporary / "localtime.link", zoneFile);
    };
    write(temporary / "zoneinfo" / "Lisbon", "TZif Lisbon");
    pointAt("Lisbon");
    ASSERT_THAT(readNow(), ElementsAre(SystemClockChange::timeZone));
    pointAt("Tokyo");
    ASSERT_THAT(readNow(), ElementsAre(SystemClockChange::timeZone));
    write(temporary / "zoneinfo" / "Lisbon", "TZif Lisbon, new rules");
    EXPECT_THAT(readNow(), IsEmpty());
    // …while new rules for the zone in force are a change.
    write(temporary / "zoneinfo" / "Tokyo", "TZif Tokyo, new rules");
    EXPECT_THAT(readNow(), ElementsAre(SystemClockChange::timeZone));
}

TEST_F(ZoneFileChanges, CalendarsMadeAfterAReportedChangeUseTheNewZone) {
    const auto hourNow = [] {
        // 2026-01-05 12:00 UTC.
        return ZonedCalendar::current().wallTime(Instant(std::chrono::seconds(1767614400)))->hour;
    };
    const char* previous = std::getenv("TZ");
    // Copied into a string because the setenv calls below may overwrite or free what getenv points
    // to.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    const auto restore = [&] {
        saved ? ::setenv("TZ", saved->c_str(), 1) : ::unsetenv("TZ");
        // Another reported change follows the return of TZ, so that calendars made later in this
        // process go by the restored zone.
        write(zoneFile, "TZif again");
        changes.readPending();
    };

    ::setenv("TZ", "Asia/Tokyo", 1);
    // The text is not real zone data. TZ supplies the zone, and the write is there to raise the
    // change.
    write(zoneFile, "TZif Tokyo");
    EXPECT_THAT(readNow(), ElementsAre(SystemClockChange::timeZone));
    // Tokyo is nine hours ahead of UTC, so noon reads 12 + 9 = 21.
    EXPECT_EQ(hourNow(), 21);
    ::setenv("TZ", "America/Sao_Paulo", 1);
    write(zoneFile, "TZif Sao Paulo");
    EXPECT_THAT(readNow(), ElementsAre(SystemClockChange::timeZone));
    // São Paulo is three hours behind UTC, so the same instant reads 12 - 3 = 9.
    EXPECT_EQ(hourNow(), 9);
    restore();
}

TEST(LinuxSystemClockChanges, WithoutAZoneFolderTheClockIsStillWatchedAndNothingIsReported) {
    testing::TemporaryFolder temporary{"kestrune-zone"};
    LinuxSystemClockChanges changes(temporary / "missing" / "localtime");
    std::vector<SystemClockChange> received;
    changes.setHandler([&](SystemClockChange change) { received.push_back(change); });

    // The wall-clock timer alone keeps the descriptor; setting the clock needs privileges a test
    // should not use, so only the quiet side is checked here.
    ASSERT_GE(changes.descriptor(), 0);
    EXPECT_FALSE(isReadable(changes.descriptor()));
    changes.readPending();
    EXPECT_THAT(received, IsEmpty());
}

} // namespace
} // namespace kestrune
