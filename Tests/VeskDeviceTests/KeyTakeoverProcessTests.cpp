/*
 * Runs a takeover in a forked child process, kills the child and waits for the user's mapping to
 * return. Parent and child share no memory after the fork: each opens its own store object on the
 * same folder, and a ready file tells the parent when the child's update is done. The watchdog
 * restores through a wrapper script that adds the store's folder to the tool's arguments.
 */
#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskDevice/Suppression/SuppressionSession.hpp"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

constexpr std::uint64_t f1 = (std::uint64_t{7} << 32) | 0x3A;
constexpr std::uint64_t f2 = (std::uint64_t{7} << 32) | 0x3B;

// A process that takes F1 over through the simulated key mapping and is then killed without a chance
// to give it back: its watchdog must restore the user's F1 remap through the restore tool.
TEST(KeyTakeoverProcessTest, AKilledApplicationsKeysComeBackThroughTheWatchdog) {
    const testing::TemporaryFolder temporary("kestrune-takeover");
    const fs::path& folder = temporary.path();
    const fs::path storeFolder = folder / "store";
    SimulatedKeyMappingStore store(storeFolder);
    store.addService(0x3554, 0xFA09, 0x10);
    store.write(0x10, {{f1, f2}});
    // The application is pointed at our tool; the wrapper tells it where the store is.
    const fs::path tool = folder / "restore-tool";
    // The temporary stream closes the script at the end of this statement, before anything can run
    // it. The quoted "$@" passes the restore arguments on unchanged.
    std::ofstream(tool) << "#!/bin/sh\nexec " << KESTRUNE_KEY_MAPPING_TOOL << " --store "
                        << storeFolder.string() << " \"$@\"\n";
    fs::permissions(tool, fs::perms::owner_all);
    const fs::path ready = folder / "ready";

    const pid_t application = ::fork();
    ASSERT_GE(application, 0);
    if (application == 0) {
        // From here on the child must never return into the test framework, or it would run the
        // remaining tests a second time.
        SimulatedKeyMappingStore childStore(storeFolder);
        SystemHIDServiceAccess access(childStore);
        CrashWatchdog watchdog(0.05s);
        SuppressionSession session(
            std::make_unique<DeviceKeySuppressor>(access, watchdog, static_cast<std::int32_t>(::getpid()),
                                                  DeviceKeySuppressor::keyMappingToolBuilder(tool)));
        const bool taken =
            session.update(DeviceIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"}, {HIDUsage::keyboard(0x3A)});
        std::ofstream(ready) << (taken ? "taken" : "failed");
        // A handled signal makes pause() return, hence the loop. Staying in it also keeps the
        // session's destructor from running before the kill.
        while (true) {
            ::pause();
        }
    }

    const auto until = [](auto condition) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        // Checked once more, so a condition met just at the deadline still counts.
        return condition();
    };
    // The file exists before its text is in it, so the size is checked too.
    ASSERT_TRUE(until([&] { return fs::exists(ready) && fs::file_size(ready) > 0; }));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(ready).rdbuf()), {}), "taken");
    EXPECT_THAT(store.record(0x10)->entries, ElementsAre(SimulatedMappingEntry{f1, 0}));

    ::kill(application, SIGKILL);
    ::waitpid(application, nullptr, 0);
    // The restore happens in another process after the kill, so the store is polled rather than
    // read once.
    EXPECT_TRUE(
        until([&] { return store.record(0x10)->entries == std::vector<SimulatedMappingEntry>{{f1, f2}}; }));
}

} // namespace
} // namespace kestrune
