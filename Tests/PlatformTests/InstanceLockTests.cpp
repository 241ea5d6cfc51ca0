#include "Platform/ActivationChannel.hpp"
#include "Platform/InstanceLock.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kestrune-instance-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    InstanceLock takeLock() {
        auto lock = InstanceLock::acquire(folder);
        EXPECT_TRUE(lock.has_value()) << lock.error().message();
        return std::move(*lock);
    }

    // A datagram as any local program could send it, for what the listener must refuse.
    void sendRaw(std::string_view payload) {
        const int descriptor = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (folder / "kestrune.socket").string();
        std::copy(path.begin(), path.end(), address.sun_path);
        EXPECT_EQ(::sendto(descriptor, payload.data(), payload.size(), 0,
                           reinterpret_cast<sockaddr*>(&address), sizeof(address)),
                  static_cast<ssize_t>(payload.size()));
        ::close(descriptor);
    }

    fs::path folder;
};

TEST_F(InstanceLockTest, ASecondAcquireFailsWhileTheFirstIsHeldAndSucceedsAfter) {
    {
        InstanceLock first = takeLock();
        // A separate open, as a second process would make: flock refuses it even in this process.
        auto second = InstanceLock::acquire(folder);
        ASSERT_FALSE(second.has_value());
        EXPECT_EQ(second.error().kind, InstanceError::Kind::alreadyRunning);

        InstanceLock moved = std::move(first); // moving keeps the lock held
        EXPECT_FALSE(InstanceLock::acquire(folder).has_value());
    }
    EXPECT_TRUE(InstanceLock::acquire(folder).has_value());
}

TEST_F(InstanceLockTest, AMissingFolderIsASystemFailureNotAnotherInstance) {
    auto lock = InstanceLock::acquire(folder / "missing");
    ASSERT_FALSE(lock.has_value());
    EXPECT_EQ(lock.error().kind, InstanceError::Kind::systemFailure);
    EXPECT_NE(lock.error().message().find("missing"), std::string::npos) << lock.error().message();
}

TEST_F(InstanceLockTest, PrivateFolderIsMadeOwnerOnlyAndSharedOrLinkedOnesAreRefused) {
    const fs::path made = folder / "made";
    ASSERT_TRUE(InstanceLock::ensurePrivateFolder(made).has_value());
    struct stat status {};
    ASSERT_EQ(::lstat(made.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(InstanceLock::ensurePrivateFolder(made).has_value()) << "an existing private folder is kept";

    const fs::path shared = folder / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const fs::path linked = folder / "linked";
    fs::create_directory_symlink(made, linked);
    const fs::path file = folder / "file";
    {
        std::FILE* handle = std::fopen(file.c_str(), "w");
        std::fclose(handle);
    }

    for (const fs::path& refused : {shared, linked, file}) {
        auto result = InstanceLock::ensurePrivateFolder(refused);
        ASSERT_FALSE(result.has_value()) << refused;
        EXPECT_EQ(result.error().kind, InstanceError::Kind::systemFailure);
    }
}

TEST_F(InstanceLockTest, AShowRequestReachesTheListenerOnce) {
    InstanceLock lock = takeLock();
    auto channel = ActivationChannel::listen(lock);
    ASSERT_TRUE(channel.has_value()) << channel.error().message();
    EXPECT_FALSE(channel->takeShowRequests()) << "nothing waiting yet";

    EXPECT_TRUE(ActivationChannel::requestShow(folder));
    EXPECT_TRUE(ActivationChannel::requestShow(folder));
    EXPECT_TRUE(channel->takeShowRequests()) << "both requests are read at once";
    EXPECT_FALSE(channel->takeShowRequests());
}

TEST_F(InstanceLockTest, AnythingButTheShowRequestIsIgnored) {
    InstanceLock lock = takeLock();
    auto channel = ActivationChannel::listen(lock);
    ASSERT_TRUE(channel.has_value()) << channel.error().message();

    for (std::string_view payload : {"", "sho", "show\n", "SHOW", "showshowshowshowshowshow", "quit"}) {
        sendRaw(payload);
        EXPECT_FALSE(channel->takeShowRequests()) << '"' << payload << '"';
    }
    sendRaw("show");
    EXPECT_TRUE(channel->takeShowRequests());
}

TEST_F(InstanceLockTest, AStaleSocketIsReplacedAndTheSocketGoesWithTheChannel) {
    InstanceLock lock = takeLock();
    const fs::path socket = folder / "kestrune.socket";
    {
        std::FILE* handle = std::fopen(socket.c_str(), "w");
        std::fclose(handle);
    } // left by a crash

    EXPECT_FALSE(ActivationChannel::requestShow(folder)) << "nobody listens on a stale name";
    {
        auto channel = ActivationChannel::listen(lock);
        ASSERT_TRUE(channel.has_value()) << channel.error().message();
        EXPECT_TRUE(fs::is_socket(socket));
        EXPECT_TRUE(ActivationChannel::requestShow(folder));
        EXPECT_TRUE(channel->takeShowRequests());
    }
    EXPECT_FALSE(fs::exists(socket));
    EXPECT_FALSE(ActivationChannel::requestShow(folder));
}

} // namespace
} // namespace kestrune
