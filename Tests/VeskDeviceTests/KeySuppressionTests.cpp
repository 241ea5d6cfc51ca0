/*
 * Checks how a session silences chosen keys of a keyboard by mapping them to 0 and later gives the
 * user's own mapping back, using a simulated mapping store in place of real HID services. An
 * update or release goes from the session through its suppressor and service access into a
 * counting wrapper, then to the store. The tests look at the store for the mappings left behind,
 * at the wrapper for the services written to, and at a recording watchdog for the restore command
 * it was given. The fixture gives one receiver two services, 0x100 and 0x200, so that one can fail
 * while the other succeeds.
 */
#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskDevice/Suppression/KeyMappingCommand.hpp"
#include "VeskDevice/Suppression/SuppressionSession.hpp"

#include <csignal>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

// Nothing is run from this path: the recording watchdog only stores the command built with it.
const fs::path restoreTool = "/opt/kestrune/bin/kestrune-key-mapping";

// The HID usage page, 7 for the keyboard, sits in the upper 32 bits and the usage in the lower
// ones: fKey(3) is 0x70000003C. The sum holds for F1 to F12 only, as the usages from F13 on start
// elsewhere, at 0x68.
constexpr std::uint64_t fKey(int number) {
    return (std::uint64_t{7} << 32) | static_cast<std::uint64_t>(0x3A + number - 1);
}
constexpr HIDUsage fKeyUsage(int number) {
    return HIDUsage::keyboard(static_cast<std::uint32_t>(0x3A + number - 1));
}

// A watchdog that only records: which commands it was started with, and whether it still runs.
class RecordingWatchdog final : public CrashWatchdogControlling {
public:
    // After die() the command is still stored, so having one is not enough to count as running.
    bool isRunning() const override { return command_.has_value() && !died_; }
    std::optional<std::vector<std::string>> runningCommand() const override {
        return isRunning() ? command_ : std::nullopt;
    }
    std::expected<void, CrashWatchdogError> ensureRunning(std::int32_t,
                                                          const std::vector<std::string>& command) override {
        // Asking again for the running command starts nothing. A different command, or the same
        // one after die(), is recorded as a new launch.
        if (isRunning() && command_ == command) {
            return {};
        }
        launches.push_back(command);
        command_ = command;
        died_ = false;
        return {};
    }
    void stop() override {
        command_.reset();
        // Counted even when nothing was running, so a test can tell whether a stop was asked for
        // at all.
        ++stops;
    }
    void die() { died_ = true; }

    std::vector<std::vector<std::string>> launches;
    int stops = 0;

private:
    std::optional<std::vector<std::string>> command_;
    bool died_ = false;
};

// The simulated key mapping, counting the writes that reach it.
class CountingServices final : public HidEventServices {
public:
    explicit CountingServices(HidEventServices& inner)
        : inner_(inner) {}

    std::vector<std::shared_ptr<HidEventService>> copyServices() override {
        std::vector<std::shared_ptr<HidEventService>> wrapped;
        for (auto& service : inner_.copyServices()) {
            // Each wrapper refers to this object's list of writes, so the services handed out must
            // not outlive it.
            wrapped.push_back(std::make_shared<Counted>(std::move(service), writes));
        }
        return wrapped;
    }

    std::vector<std::uint64_t> writes;

private:
    struct Counted final : HidEventService {
        Counted(std::shared_ptr<HidEventService> inner, std::vector<std::uint64_t>& writes)
            : inner(std::move(inner))
            , writes(writes) {}
        std::uint64_t registryID() const override { return inner->registryID(); }
        std::optional<HidProperty> property(std::string_view key) const override {
            return inner->property(key);
        }
        HidReturn setProperty(std::string_view key, const HidProperty& value) override {
            // Noted before the call is passed on, so a write that the store refuses is listed as
            // well.
            writes.push_back(inner->registryID());
            return inner->setProperty(key, value);
        }
        std::shared_ptr<HidEventService> inner;
        std::vector<std::uint64_t>& writes;
    };
    HidEventServices& inner_;
};

const DeviceIdentity receiver{0x3554, 0xFA09, "Vesk R38 Receiver"};
const DeviceIdentity cable{0x3554, 0xFA0A, "Vesk R38"};

class KeySuppressionTest : public ::testing::Test {
protected:
    // Each layer is handed the one before it, which fixes this order. The members are declared in
    // the same order and so destroyed in reverse: the session goes first, while the watchdog and
    // the store still exist.
    KeySuppressionTest() {
        store_ = std::make_unique<SimulatedKeyMappingStore>(folder_.path());
        store_->addService(receiver.vendorID, receiver.productID, 0x100);
        store_->addService(receiver.vendorID, receiver.productID, 0x200);
        counting_ = std::make_unique<CountingServices>(*store_);
        access_ = std::make_unique<SystemHIDServiceAccess>(*counting_);
        session_ = std::make_unique<SuppressionSession>(std::make_unique<DeviceKeySuppressor>(
            *access_, watchdog_, 4242, DeviceKeySuppressor::keyMappingToolBuilder(restoreTool)));
    }

    std::vector<SimulatedMappingEntry> mapping(std::uint64_t registryID) const {
        // Reads the store directly, past the counting wrapper. The record is dereferenced
        // unchecked, so the ID must belong to a service added before.
        return store_->record(registryID)->entries;
    }
    std::vector<std::string> restoring(const std::vector<UserKeyMappingEntry>& entries,
                                       const DeviceIdentity& device = receiver) const {
        return KeyMappingCommand::setMapping(entries, device.vendorID, device.productID, restoreTool);
    }

    testing::TemporaryFolder folder_;
    std::unique_ptr<SimulatedKeyMappingStore> store_;
    std::unique_ptr<CountingServices> counting_;
    std::unique_ptr<SystemHIDServiceAccess> access_;
    RecordingWatchdog watchdog_;
    std::unique_ptr<SuppressionSession> session_;
};

TEST_F(KeySuppressionTest, TakesKeysOverKeepingTheUsersRemapAndGivesThemBack) {
    store_->write(0x100, {{fKey(1), fKey(2)}});
    ASSERT_TRUE(session_->update(receiver, {fKeyUsage(1), fKeyUsage(3)}));
    EXPECT_EQ(session_->failure(), std::nullopt);
    // F1 was remapped to F2 by the user, but while it is taken its entry points to 0. The remap is
    // kept aside, not lost.
    EXPECT_THAT(mapping(0x100),
                ElementsAre(SimulatedMappingEntry{fKey(1), 0}, SimulatedMappingEntry{fKey(3), 0}));
    EXPECT_THAT(mapping(0x200),
                ElementsAre(SimulatedMappingEntry{fKey(1), 0}, SimulatedMappingEntry{fKey(3), 0}));
    // The watchdog was ready with the user's mapping before anything was written.
    EXPECT_THAT(watchdog_.launches, ElementsAre(restoring({{fKey(1), fKey(2)}})));

    // F1 is no longer taken: its remap comes back.
    ASSERT_TRUE(session_->update(receiver, {fKeyUsage(3)}));
    EXPECT_THAT(mapping(0x100),
                ElementsAre(SimulatedMappingEntry{fKey(1), fKey(2)}, SimulatedMappingEntry{fKey(3), 0}));

    session_->release();
    EXPECT_THAT(mapping(0x100), ElementsAre(SimulatedMappingEntry{fKey(1), fKey(2)}));
    // This service had no mapping of its own, so giving back leaves it empty rather than with the
    // other service's F1 remap.
    EXPECT_THAT(mapping(0x200), IsEmpty());
    EXPECT_FALSE(watchdog_.isRunning());
    EXPECT_EQ(session_->heldDevice(), std::nullopt);
}

TEST_F(KeySuppressionTest, AnAppliedSetIsTrustedWhileTheCheckHolds) {
    ASSERT_TRUE(session_->update(receiver, {fKeyUsage(1)}));
    // Drops the writes of the first takeover, so that what is listed from here on comes from later
    // updates.
    counting_->writes.clear();
    ASSERT_TRUE(session_->update(receiver, {fKeyUsage(1)}));
    EXPECT_THAT(counting_->writes, IsEmpty());
    EXPECT_EQ(watchdog_.launches.size(), 1U);

    // The watchdog died: the keys are taken over again, with a new watchdog.
    watchdog_.die();
    ASSERT_TRUE(session_->update(receiver, {fKeyUsage(1)}));
    EXPECT_EQ(watchdog_.launches.size(), 2U);

    // Someone rewrote one service's mapping.
    store_->write(0x200, {});
    ASSERT_TRUE(session_->update(receiver, {fKeyUsage(1)}));
    // The list was last cleared before the watchdog died, so this also shows that the takeover
    // with a new watchdog wrote nothing: both mappings still matched. The test's own change went
    // straight to the store and is not counted.
    EXPECT_THAT(counting_->writes, ElementsAre(0x200U));

    // After invalidation the plan runs again, but what already matches is not written.
    session_->invalidate();
    counting_->writes.clear();
    ASSERT_TRUE(session_->update(receiver, {fKeyUsage(1)}));
    EXPECT_THAT(counting_->writes, IsEmpty());
    EXPECT_EQ(watchdog_.launches.size(), 2U);
}

TEST_F(KeySuppressionTest, EmptySetsAndMissingDevices) {
    ASSERT_TRUE(session_->update(receiver, {fKeyUsage(1)}));
    EXPECT_TRUE(session_->update(receiver, {}));
    EXPECT_THAT(mapping(0x100), IsEmpty());
    EXPECT_EQ(session_->heldDevice(), std::nullopt);
    // Without a device nothing can be taken, so the answer is false, but this is no failure to
    // report.
    EXPECT_FALSE(session_->update(std::nullopt, {fKeyUsage(1)}));
    EXPECT_EQ(session_->failure(), std::nullopt);

    counting_->writes.clear();
    // The fixture adds services for the receiver only, so no service matches the cable's product
    // ID.
    EXPECT_FALSE(session_->update(cable, {fKeyUsage(1)}));
    EXPECT_EQ(session_->failure(), SuppressionFailure::deviceNotConnected());
    // The log names the reason: it said "Taking the keys over failed: " and nothing more.
    EXPECT_EQ(session_->failure()->text(), "the keyboard is not connected");
    EXPECT_THAT(counting_->writes, IsEmpty());
    EXPECT_FALSE(watchdog_.isRunning());
    EXPECT_EQ(session_->heldDevice(), std::nullopt);

    // 70000 does not fit the 16 bits of a USB vendor ID, whose highest value is 65535. The update
    // stops at the restore command, before any write.
    EXPECT_FALSE(session_->update(DeviceIdentity{70000, 64009, "odd"}, {fKeyUsage(1)}));
    EXPECT_EQ(session_->failure(), SuppressionFailure::watchdogUnavailable(
                                       "The device id 70000:64009 cannot be put in a restore command."));
    EXPECT_THAT(counting_->writes, IsEmpty());

    // The session holds nothing by now, so a further release must not stop the watchdog again.
    const int stops = watchdog_.stops;
    session_->release();
    EXPECT_EQ(watchdog_.stops, stops);
}

// The simulated keyboard keeps its mapping in files: a disk that takes no more (here, the file size
// limit a full disk stands for) is no refusal of the keyboard's, and the failure says so.
TEST_F(KeySuppressionTest, AMappingThatCannotBeWrittenToDiskIsNoRefusal) {
    const rlimit before = [] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        return limit;
    }();
    // By default SIGXFSZ ends the process. Ignored, it lets the write beyond the limit fail with
    // an error the store can report.
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops, to 8 bytes. The hard limit stays, because an unprivileged process
    // could not raise it again.
    const rlimit tiny{8, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // The result is kept and checked later: the limit covers the whole process, so it is put back
    // before the test framework may have to write anything.
    const bool taken = session_->update(receiver, {fKeyUsage(1)});
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, ignored);
    EXPECT_FALSE(taken);
    ASSERT_TRUE(session_->failure().has_value());
    EXPECT_EQ(session_->failure()->kind(), SuppressionFailure::Kind::notStored)
        << session_->failure()->text();
    EXPECT_EQ(session_->heldDevice(), std::nullopt);
}

TEST_F(KeySuppressionTest, ARefusedWriteIsUndoneAndTheKeyboardGivenBack) {
    store_->write(0x100, {{fKey(5), fKey(6)}});
    store_->refuseWrites(0x200);
    EXPECT_FALSE(session_->update(receiver, {fKeyUsage(1)}));
    EXPECT_EQ(session_->failure(),
              SuppressionFailure::refused("The HID service 0x200 refused the UserKeyMapping property."));
    EXPECT_THAT(mapping(0x100), ElementsAre(SimulatedMappingEntry{fKey(5), fKey(6)}));
    // 0x100 is taken over, 0x200 refuses, and 0x100 is written once more to put the user's F5
    // remap back.
    EXPECT_THAT(counting_->writes, ElementsAre(0x100U, 0x200U, 0x100U));
    // The give-back found nothing left to write, so the watchdog is stopped.
    EXPECT_FALSE(watchdog_.isRunning());
    EXPECT_EQ(session_->heldDevice(), std::nullopt);
}

TEST_F(KeySuppressionTest, ARefusedGiveBackKeepsTheKeyboardAndTheWatchdog) {
    ASSERT_TRUE(session_->update(receiver, {fKeyUsage(1)}));
    store_->refuseWrites(0x100);
    session_->release();
    // The keyboard stays held after a refused give-back, which is what lets the second release try
    // again.
    EXPECT_EQ(session_->heldDevice(), receiver);
    EXPECT_TRUE(watchdog_.isRunning());
    store_->refuseWrites(0x100, false);
    session_->release();
    EXPECT_EQ(session_->heldDevice(), std::nullopt);
    EXPECT_THAT(mapping(0x100), IsEmpty());
}

TEST_F(KeySuppressionTest, ChangingKeyboardsGivesTheFirstBackBeforeTakingTheSecond) {
    store_->addService(cable.vendorID, cable.productID, 0x300);
    store_->write(0x300, {{fKey(7), fKey(8)}});
    ASSERT_TRUE(session_->update(receiver, {fKeyUsage(1)}));
    ASSERT_TRUE(session_->update(cable, {fKeyUsage(1)}));
    EXPECT_THAT(mapping(0x100), IsEmpty());
    // F7 is not taken, so the user's remap stays in place and the entry for F1 is added after it.
    EXPECT_THAT(mapping(0x300),
                ElementsAre(SimulatedMappingEntry{fKey(7), fKey(8)}, SimulatedMappingEntry{fKey(1), 0}));
    EXPECT_EQ(watchdog_.runningCommand(), restoring({{fKey(7), fKey(8)}}, cable));
    // The one stop belongs to giving the receiver back. The watchdog was then started afresh with
    // the cable's restore command.
    EXPECT_EQ(watchdog_.stops, 1);
}

} // namespace
} // namespace kestrune
