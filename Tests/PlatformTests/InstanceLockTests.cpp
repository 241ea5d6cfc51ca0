/*
 * Checks against real files, flock and Unix sockets that one copy at a time holds a folder's lock,
 * and that later launches reach that copy through a datagram socket in the same folder. A held
 * lock is what opens the listening channel; a launch then sends to the folder by path, and
 * takeRequests drains whatever has arrived, all on the test's own thread. Malformed or forged
 * datagrams are built by hand, since the normal send takes a request and encodes it itself. Two
 * tests branch on the effective user, because claiming another user's identity or giving a folder
 * away needs privilege.
 */
#include "Platform/Instance/ActivationChannel.hpp"
#include "Platform/Instance/InstanceLock.hpp"
#include "Platform/Unix/PassedDescriptors.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <string_view>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

// Keeps just the requests, so that a whole batch can be compared with a list of expected ones; the
// way back that each received item carries is left out of the comparison.
std::vector<ActivationRequest> requestsOf(const std::vector<ActivationChannel::Received>& received) {
    std::vector<ActivationRequest> requests;
    for (const ActivationChannel::Received& each : received) {
        requests.push_back(each.request);
    }
    return requests;
}

// Gives each test a folder of its own, so locks and sockets of tests that run at the same time
// never meet.
class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string, and the folder's name is read from it after the call.
        std::string pattern = (fs::temp_directory_path() / "kestrune-instance-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    // Runs after the test body's locals are gone, so locks and channels have already released
    // their files when the folder is removed.
    void TearDown() override { fs::remove_all(folder); }

    InstanceLock takeLock() {
        // Uses EXPECT rather than ASSERT because a fatal assertion returns without a value, which
        // a function that returns a lock cannot do.
        auto lock = InstanceLock::acquire(folder);
        EXPECT_TRUE(lock.has_value()) << lock.error().message();
        return std::move(*lock);
    }

    // A datagram as any local program could send it, for what the listener must refuse.
    void sendRaw(std::string_view payload) {
        const int descriptor = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        // Zeroed first, so the path copied into sun_path below is followed by a terminating null.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (folder / "kestrune.socket").string();
        std::copy(path.begin(), path.end(), address.sun_path);
        // A datagram is sent whole or not at all, so the count must equal the payload's size; for
        // the empty payload that is 0.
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
    // The block's end destroyed the moved-to lock, which frees the folder for a new acquire.
    EXPECT_TRUE(InstanceLock::acquire(folder).has_value());
}

TEST_F(InstanceLockTest, TheLockFileGoesWithTheLockAndALockOnTheRemovedFileKeepsNoOneOut) {
    const fs::path file = folder / "kestrune.lock";
    std::optional<InstanceLock> first = takeLock();
    ASSERT_TRUE(fs::exists(file));
    // A process that starts as the first one ends: it opened the file before the end, locks it after.
    const int late = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(late, 0);

    // Order matters here: the late descriptor was opened while the file still had its name, and
    // the lock ends before that descriptor tries flock.
    first.reset();

    EXPECT_FALSE(fs::exists(file)) << "nothing is left in the folder";
    // The descriptor still refers to the unlinked file, whose lock is now free. The next acquire
    // makes a new file under the same name, and flock on one file does not conflict with flock on
    // the other.
    EXPECT_EQ(::flock(late, LOCK_EX | LOCK_NB), 0);
    auto next = InstanceLock::acquire(folder);
    ASSERT_TRUE(next.has_value()) << "the removed file's lock is no instance";
    EXPECT_FALSE(InstanceLock::acquire(folder).has_value());
    ::close(late);
}

TEST_F(InstanceLockTest, AMissingFolderIsASystemFailureNotAnotherInstance) {
    // The kind must differ from alreadyRunning, or a launch would take a folder it cannot open for
    // a running copy.
    auto lock = InstanceLock::acquire(folder / "missing");
    ASSERT_FALSE(lock.has_value());
    EXPECT_EQ(lock.error().kind, InstanceError::Kind::systemFailure);
    EXPECT_NE(lock.error().message().find("missing"), std::string::npos) << lock.error().message();
}

TEST_F(InstanceLockTest, PrivateFolderIsMadeOwnerOnlyAndSharedOrLinkedOnesAreRefused) {
    const fs::path made = folder / "made";
    ASSERT_TRUE(InstanceLock::ensurePrivateFolder(made).has_value());
    struct stat status{};
    // lstat does not follow links, so the mode read is that of the entry itself.
    ASSERT_EQ(::lstat(made.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(InstanceLock::ensurePrivateFolder(made).has_value()) << "an existing private folder is kept";

    const fs::path shared = folder / "shared";
    fs::create_directory(shared);
    // Mode 0750: access for the group alone is enough to be refused. ensurePrivateFolder does not
    // narrow an existing folder, unlike acquireBeside.
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const fs::path linked = folder / "linked";
    // The link's target is the private folder accepted above, so the refusal can come only from
    // its being a link.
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

TEST_F(InstanceLockTest, RequestsReachTheListenerOnceAndInOrder) {
    InstanceLock lock = takeLock();
    auto channel = ActivationChannel::listen(lock);
    ASSERT_TRUE(channel.has_value()) << channel.error().message();
    EXPECT_TRUE(channel->takeRequests().empty()) << "nothing waiting yet";

    const ActivationRequest files{{"/home/ana/with space/a.veskpreset", "/tmp/line\nbreak.veskpreset"}};
    // The returned way back is dropped at once; a launch that does not wait for its answer still
    // has its request read.
    EXPECT_TRUE(ActivationChannel::send(folder, {}));
    EXPECT_TRUE(ActivationChannel::send(folder, files));
    EXPECT_EQ(requestsOf(channel->takeRequests()), (std::vector<ActivationRequest>{{}, files}))
        << "both requests are read at once";
    EXPECT_TRUE(channel->takeRequests().empty());

    // The largest request travels whole.
    const ActivationRequest largest{{"/" + std::string(ActivationRequest::largestSize - 7, 'x')}};
    ASSERT_EQ(largest.encoded().size(), ActivationRequest::largestSize);
    EXPECT_TRUE(ActivationChannel::send(folder, largest));
    EXPECT_EQ(requestsOf(channel->takeRequests()), std::vector<ActivationRequest>{largest});
}

// The launch hears from the running copy whether its files were kept, and why not; one whose
// request is taken but never answered (the copy ended first) hears nothing within its patience.
TEST_F(InstanceLockTest, EachRequestIsAnsweredOnTheLaunchsOwnWayBack) {
    InstanceLock lock = takeLock();
    auto channel = ActivationChannel::listen(lock);
    ASSERT_TRUE(channel.has_value()) << channel.error().message();
    // A plain yes, a refusal with its reason, and no answer at all: the last case's empty braces
    // leave the optional without a value.
    const struct {
        std::optional<ActivationAnswer> answer;
    } cases[] = {{ActivationAnswer{}}, {ActivationAnswer{false, "O limite de presets foi atingido."}}, {}};
    for (const auto& each : cases) {
        const auto reply = ActivationChannel::send(folder, ActivationRequest{{"/home/ana/p.veskpreset"}});
        ASSERT_TRUE(reply.has_value());
        std::vector<ActivationChannel::Received> received = channel->takeRequests();
        ASSERT_EQ(received.size(), 1u);
        if (each.answer) {
            received[0].reply.answer(*each.answer);
        }
        // The listener's side is dropped before the launch starts to wait, so an answer already
        // given must outlast it, and the unanswered case must end as nullopt.
        received.clear();
        EXPECT_EQ(ActivationReply::await(*reply, std::chrono::seconds(5)), each.answer);
    }
}

// A datagram that brings more descriptors than its one way back is refused, and the listener
// keeps none of them.
TEST_F(InstanceLockTest, EveryDescriptorARefusedRequestBringsIsClosed) {
    InstanceLock lock = takeLock();
    auto channel = ActivationChannel::listen(lock);
    ASSERT_TRUE(channel.has_value()) << channel.error().message();
    std::vector<int> ours;
    std::vector<int> given;
    for (int made = 0; made < 3; ++made) {
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
        ours.push_back(pair[0]);
        given.push_back(pair[1]);
    }
    const int descriptor = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder / "kestrune.socket").string();
    std::copy(path.begin(), path.end(), address.sun_path);
    // A payload that is accepted when it comes without descriptors, so the refusal below is down
    // to the three that travel with it.
    const std::string payload = "show";
    ASSERT_TRUE(sendWithDescriptors(descriptor, std::as_bytes(std::span(payload)), given, 0, &address));
    ::close(descriptor);
    // Our copies must be closed too: while any copy of a given end is open, its partner sees no
    // end of stream.
    for (const int each : given) {
        ::close(each);
    }
    // Must come before the check below, since descriptors still queued in the socket count as
    // open.
    EXPECT_TRUE(channel->takeRequests().empty());
    for (const int each : ours) {
        char byte = 0;
        // A result of 0 means every copy of the other end is closed. If one were still open, the
        // call would return -1 at once instead of blocking, thanks to MSG_DONTWAIT.
        EXPECT_EQ(::recv(each, &byte, 1, MSG_DONTWAIT), 0) << "the listener kept a descriptor";
        ::close(each);
    }
}

TEST_F(InstanceLockTest, MalformedAndOversizedDatagramsAreIgnored) {
    InstanceLock lock = takeLock();
    auto channel = ActivationChannel::listen(lock);
    ASSERT_TRUE(channel.has_value()) << channel.error().message();

    // Well formed apart from its length: 6 bytes of prefix, largestSize letters and the closing
    // null make largestSize + 7.
    const std::string oversized = "open\n/" + std::string(ActivationRequest::largestSize, 'x') + '\0';
    // These include an empty datagram, a command cut short, one with a trailing line break, one in
    // the wrong case, and an open request whose path lacks its closing null.
    for (std::string_view payload :
         {std::string_view(""), std::string_view("sho"), std::string_view("show\n"), std::string_view("SHOW"),
          std::string_view("showshowshowshowshowshow"), std::string_view("quit"),
          std::string_view("open\n/a.veskpreset"), std::string_view(oversized)}) {
        sendRaw(payload);
        EXPECT_TRUE(channel->takeRequests().empty()) << '"' << payload.substr(0, 20) << '"';
    }
    // The listener still works after all the refusals, and a request that brings no way back is
    // accepted.
    sendRaw("show");
    EXPECT_EQ(channel->takeRequests().size(), 1u);
}

TEST_F(InstanceLockTest, TheSocketIsPrivateAndAnotherUsersRequestIsRefused) {
    InstanceLock lock = takeLock();
    auto channel = ActivationChannel::listen(lock);
    ASSERT_TRUE(channel.has_value()) << channel.error().message();
    struct stat status{};
    ASSERT_EQ(::lstat((folder / "kestrune.socket").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Credentials of another user, claimed by the sender: only a privileged process may claim them,
    // and the listener still refuses what it then sends.
    const int descriptor = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder / "kestrune.socket").string();
    std::copy(path.begin(), path.end(), address.sun_path);
    std::string payload = "show";
    iovec vector{payload.data(), payload.size()};
    // Aligned for cmsghdr because the header is written straight into this buffer. CMSG_SPACE
    // counts the padding after the data, while cmsg_len below takes CMSG_LEN, which does not.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))] = {};
    msghdr message{};
    message.msg_name = &address;
    message.msg_namelen = sizeof(address);
    message.msg_iov = &vector;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    // CMSG_FIRSTHDR reads msg_controllen and gives null when it is too small, so the buffer and
    // its length are set before this.
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_CREDENTIALS;
    header->cmsg_len = CMSG_LEN(sizeof(ucred));
    const ucred other{.pid = ::getpid(), .uid = ::getuid() + 1, .gid = ::getgid()};
    std::memcpy(CMSG_DATA(header), &other, sizeof(other));
    const ssize_t sent = ::sendmsg(descriptor, &message, 0);
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(descriptor);
    if (::geteuid() == 0) {
        ASSERT_EQ(sent, static_cast<ssize_t>(payload.size())) << std::strerror(error);
    } else {
        ASSERT_EQ(sent, -1);
        EXPECT_EQ(error, EPERM);
    }
    // For an ordinary user nothing was sent; for root the datagram did arrive, and this is where
    // the listener's own check of the sender is tested.
    EXPECT_TRUE(channel->takeRequests().empty());

    EXPECT_TRUE(ActivationChannel::send(folder, {}));
    EXPECT_EQ(channel->takeRequests().size(), 1u) << "this user's own request still comes through";
}

// The lock is in the configuration's folder, made when missing and narrowed to this user when it
// was open to others, so that every launch on one configuration meets the same lock whatever its
// environment; another user's folder is not used.
TEST_F(InstanceLockTest, TheLockIsBesideTheConfigurationItGuards) {
    // Neither of the two levels exists yet, so acquireBeside has to make the parent as well.
    const fs::path configuration = folder / "config" / "Kestrune";
    auto held = InstanceLock::acquireBeside(configuration);
    ASSERT_TRUE(held.has_value()) << held.error().message();
    EXPECT_EQ(held->folder(), configuration);
    EXPECT_EQ(fs::status(configuration).permissions(), fs::perms::owner_all);
    const auto second = InstanceLock::acquireBeside(configuration);
    ASSERT_FALSE(second.has_value());
    EXPECT_EQ(second.error().kind, InstanceError::Kind::alreadyRunning);

    const fs::path loose = folder / "loose";
    fs::create_directory(loose);
    fs::permissions(loose, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    // The lock is released at the end of this statement, but the narrowed permissions, from 0755
    // to 0700, stay.
    ASSERT_TRUE(InstanceLock::acquireBeside(loose).has_value());
    EXPECT_EQ(fs::status(loose).permissions(), fs::perms::owner_all);

    // A folder of another user's: root makes one and gives it away; a user takes root's /tmp.
    fs::path foreign = "/tmp";
    if (::geteuid() == 0) {
        foreign = folder / "foreign";
        // Copies the attributes of the configuration's folder, mode 0700, so that the owner is the
        // one thing left to refuse.
        fs::create_directory(foreign, configuration);
        ASSERT_EQ(::chown(foreign.c_str(), 1, ::getegid()), 0);
    }
    const auto refused = InstanceLock::acquireBeside(foreign);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind, InstanceError::Kind::systemFailure);
}

TEST_F(InstanceLockTest, AStaleSocketIsReplacedAndTheSocketGoesWithTheChannel) {
    InstanceLock lock = takeLock();
    const fs::path socket = folder / "kestrune.socket";
    {
        // A plain file stands in for the leftover name: sending to it fails just as nobody is
        // listening there, and listen must remove it before it can bind.
        std::FILE* handle = std::fopen(socket.c_str(), "w");
        std::fclose(handle);
    } // left by a crash

    EXPECT_FALSE(ActivationChannel::send(folder, {})) << "nobody listens on a stale name";
    {
        auto channel = ActivationChannel::listen(lock);
        ASSERT_TRUE(channel.has_value()) << channel.error().message();
        EXPECT_TRUE(fs::is_socket(socket));
        EXPECT_TRUE(ActivationChannel::send(folder, {}));
        EXPECT_EQ(channel->takeRequests().size(), 1u);
    }
    // The channel ended with the block while the lock is still held, so it is the channel that
    // removes the name, not the lock.
    EXPECT_FALSE(fs::exists(socket));
    EXPECT_FALSE(ActivationChannel::send(folder, {}));
}

} // namespace
} // namespace kestrune
