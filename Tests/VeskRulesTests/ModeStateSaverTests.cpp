#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Time/Clock.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskRules/Configuration/ModeStateSaver.hpp"

#include <array>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// A disk whose syncs wait until the test lets them go, as a busy one makes them wait.
class HeldDisk final : public LocalFileSystem {
public:
    // True once a sync waits, within a few seconds.
    bool waitForAHeldSync() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [this] { return waiting_ > 0; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }
    // Files written whole: each write ends with a rename.
    int writtenFiles() const {
        std::lock_guard lock(mutex_);
        return renamed_;
    }

private:
    int syncDescriptor(int descriptor) override {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        // Let go in the end whatever happens: a saver that waits here fails the test, not hangs it.
        changed_.wait_for(lock, 10s, [this] { return !held_; });
        --waiting_;
        lock.unlock();
        return LocalFileSystem::syncDescriptor(descriptor);
    }
    int renameEntry(const char* from, const char* to) override {
        {
            std::lock_guard lock(mutex_);
            ++renamed_;
        }
        return LocalFileSystem::renameEntry(from, to);
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = true;
    int waiting_ = 0;
    int renamed_ = 0;
};

class ModeStateSaverTest : public ::testing::Test {
protected:
    ConfigurationStore storeOn(std::shared_ptr<FileSystem> files) const {
        return ConfigurationStore(folder_.path() / "Kestrune", std::move(files),
                                  std::make_shared<ManualClock>(),
                                  std::make_shared<SequenceUuidGenerator>(1));
    }
    // The state with the profile's knob on its mode number `mode`.
    KnobModeState stateOf(std::size_t mode) const { return KnobModeState{{{owner_, modes_.at(mode)}}}; }

    testing::TemporaryFolder folder_{"kestrune-mode-state"};
    SequenceUuidGenerator ids_{100};
    const Uuid owner_ = ids_.next();
    const std::array<Uuid, 4> modes_{ids_.next(), ids_.next(), ids_.next(), ids_.next()};
};

TEST_F(ModeStateSaverTest, SavingNeverWaitsOnTheDiskAndOnlyTheNewestWaitingStateIsWritten) {
    const auto disk = std::make_shared<HeldDisk>();
    const ConfigurationStore store = storeOn(disk);
    SerialExecutor worker;
    ModeStateSaver saver(store, worker);

    saver.save(stateOf(1));
    ASSERT_TRUE(disk->waitForAHeldSync()) << "the first write never reached the disk";
    // The disk holds the first write: these return at once and wait their turn.
    saver.save(stateOf(2));
    saver.save(stateOf(3));
    disk->release();
    saver.flush();

    EXPECT_EQ(store.loadModeState(), stateOf(3));
    EXPECT_EQ(disk->writtenFiles(), 2) << "the second state should have been replaced by the third";
}

TEST_F(ModeStateSaverTest, WhatWaitsIsWrittenAtQuitEvenWhenTheWorkerNeverRunsAgain) {
    const ConfigurationStore store = storeOn(std::make_shared<LocalFileSystem>());
    ManualExecutor worker;
    {
        ModeStateSaver saver(store, worker);
        saver.save(stateOf(1));
        saver.flush();
        EXPECT_EQ(store.loadModeState(), stateOf(1));
        saver.save(stateOf(2));
    }
    EXPECT_EQ(store.loadModeState(), stateOf(2)) << "the saver's end dropped the last state";
    // The work it had posted finds nothing left to write.
    worker.runUntilIdle();
    EXPECT_EQ(store.loadModeState(), stateOf(2));
}

} // namespace
} // namespace kestrune
