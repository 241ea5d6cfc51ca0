/*
 * Checks file operations against the real file system, inside a temporary folder that the fixture
 * makes before a test and deletes after it. Tests arrange files, links, pipes or devices with
 * plain library and system calls, run one operation, then look at the result, at the contents and
 * modes on disk, and at the folder's listing, where a forgotten temporary file would show up.
 * Failures that a real disk won't produce on demand come from FaultyFileSystem, which is armed
 * first and then used through the same calls.
 */
#include "Platform/Files/LocalFileSystem.hpp"
#include "Support/FaultyFileSystem.hpp"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// 1,048,576 bytes, well above the largest file written here (200,000 bytes), so tests that are not
// about the limit don't run into it.
constexpr std::size_t anyLimit = 1 << 20;

// Owns the scratch folder and offers helpers that go around the class under test, except for
// names(), which lists through it.
class LocalFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string of
        // our own; folder_ is taken from it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "kestrune-fs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    // remove_all deletes symbolic links without following them, so links to devices or to files
    // outside the folder leave their targets alone.
    void TearDown() override { fs::remove_all(folder_); }

    fs::path path(const std::string& name) const { return folder_ / name; }

    // The temporary stream is closed at the end of the statement, so the contents are written out
    // before put returns. An existing file is truncated, and a symbolic link is followed, unlike
    // with the writes under test.
    static void put(const fs::path& file, const std::string& contents) {
        std::ofstream{file, std::ios::binary} << contents;
    }

    // Follows links. The mask drops the file type bits and keeps the permission bits with setuid,
    // setgid and sticky. If stat fails, the test is marked failed and the zeroed struct gives mode
    // 0.
    static mode_t modeOf(const fs::path& path) {
        struct stat status{};
        EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
        return status.st_mode & 07777;
    }

    // Uses a plain LocalFileSystem, so faults armed in a test's FaultyFileSystem don't touch the
    // listing. Callers compare the names in order and so rely on listFolder sorting them.
    std::vector<std::string> names(const fs::path& where) const {
        return LocalFileSystem{}.listFolder(where).value();
    }

    fs::path folder_;
};

TEST_F(LocalFileSystemTest, AtomicWriteReplacesTheFileWithMode0600AndLeavesNothingElse) {
    LocalFileSystem files;
    put(path("config.json"), "old");
    ::chmod(path("config.json").c_str(), 0644);

    ASSERT_TRUE(files.writeFileAtomically(path("config.json"), "new contents"));

    EXPECT_EQ(files.readFile(path("config.json"), anyLimit).value(), "new contents");
    // The old file was set to 0644 above, so 0600 shows that the mode is not carried over from the
    // file being replaced.
    EXPECT_EQ(modeOf(path("config.json")), 0600u);
    EXPECT_THAT(names(folder_), ElementsAre("config.json"));

    // Empty contents must still produce a file, here one that did not exist before.
    ASSERT_TRUE(files.writeFileAtomically(path("fresh.json"), ""));
    EXPECT_EQ(files.readFile(path("fresh.json"), anyLimit).value(), "");
}

TEST_F(LocalFileSystemTest, APrivateFileIsMadeEmptyWithMode0600AndWhatIsThereStays) {
    LocalFileSystem files;
    // Even where the umask would take the owner's own rights.
    const mode_t umask = ::umask(0277);
    // With umask 0277 a file created with mode 0600 comes out as 0400 (0600 & ~0277), so the 0600
    // expected below needs the mode to be set explicitly after creation.
    const FileResult<void> created = files.createPrivateFile(path("frame.ini"));
    ::umask(umask);
    // Asserted only once the umask is back: it belongs to the whole process, and a failing ASSERT
    // returns at once, which would leave it changed for later tests.
    ASSERT_TRUE(created);
    EXPECT_EQ(files.readFile(path("frame.ini"), anyLimit).value(), "");
    EXPECT_EQ(modeOf(path("frame.ini")), 0600u);

    put(path("kept.ini"), "contents");
    ::chmod(path("kept.ini").c_str(), 0644);
    // The link dangles, as elsewhere.ini is not there. The link itself counts as present, so the
    // call succeeds without creating the target.
    fs::create_symlink(path("elsewhere.ini"), path("link.ini"));
    for (const char* present : {"kept.ini", "link.ini"}) {
        EXPECT_TRUE(files.createPrivateFile(path(present))) << present;
    }
    EXPECT_EQ(files.readFile(path("kept.ini"), anyLimit).value(), "contents");
    EXPECT_EQ(modeOf(path("kept.ini")), 0644u);
    EXPECT_FALSE(fs::exists(path("elsewhere.ini")));

    EXPECT_FALSE(files.createPrivateFile(path("missing/frame.ini")));
}

// A process killed between creating its temporary file and renaming it leaves the temporary behind;
// over many such deaths they would fill the folder.
TEST_F(LocalFileSystemTest, AWriteClearsTheTemporariesThatKilledWritesOfItsFileLeft) {
    LocalFileSystem files;
    // A temporary's name is a dot, the target's name, ".tmp-" and twelve letters or digits. The
    // first two match config.json; the third belongs to state.json, and "mine" has four characters
    // instead of twelve.
    put(path(".config.json.tmp-Q3xT9aKb02Lm"), "half of a");
    put(path(".config.json.tmp-0123456789ab"), "");
    put(path(".state.json.tmp-Q3xT9aKb02Lm"), "another file's");
    put(path(".config.json.tmp-mine"), "not shaped like ours");

    ASSERT_TRUE(files.writeFileAtomically(path("config.json"), "whole"));

    EXPECT_EQ(files.readFile(path("config.json"), anyLimit).value(), "whole");
    EXPECT_THAT(names(folder_),
                ElementsAre(".config.json.tmp-mine", ".state.json.tmp-Q3xT9aKb02Lm", "config.json"));
}

// A killed write whose file is never written again (a preset's name taken afresh at the next import)
// leaves its temporary file for good: the next start clears the folder of them, and of nothing else.
TEST_F(LocalFileSystemTest, TheTemporariesOfWritesCutShortAreClearedFromAFolderAndNothingElse) {
    for (const char* left : {".config.json.tmp-Q3xT9aKb02Lm", ".soak-7-7.veskpreset.tmp-0123456789ab",
                             ".soak-7-7.veskpreset.tmp-ZZZZZZZZZZZZ"}) {
        put(path(left), "half");
    }
    // Not ours by their names, their kind or where a link leads.
    const std::vector<std::string> kept = {
        ".config.json.tmp-mine",         "config.json.tmp-Q3xT9aKb02Lm",   "..tmp-Q3xT9aKb02Lm",
        ".config.json.tmp-Q3xT9aKb02L!", ".config.json.tmp-Q3xT9aKb02Lmn", "config.json",
        ".link.json.tmp-Q3xT9aKb02Lm",   ".folder.tmp-Q3xT9aKb02Lm",       "notes.txt"};
    // Everything is first made as a regular file; the two entries whose names do match are then
    // swapped for a link and a folder, so that only their kind protects them. The other names fail
    // on one point: no leading dot, nothing between the dots, a "!" among the twelve characters,
    // or thirteen characters.
    for (const std::string& name : kept) {
        put(path(name), "the user's");
    }
    fs::remove(path(".link.json.tmp-Q3xT9aKb02Lm"));
    fs::create_symlink(path("notes.txt"), path(".link.json.tmp-Q3xT9aKb02Lm"));
    fs::remove(path(".folder.tmp-Q3xT9aKb02Lm"));
    fs::create_directory(path(".folder.tmp-Q3xT9aKb02Lm"));

    // The count is of files removed: the three made in the first loop.
    EXPECT_EQ(LocalFileSystem{}.removeLeftTemporariesIn(folder_), 3u);

    // The listing is sorted and kept is not, so a sorted copy is compared. Equality catches both a
    // file wrongly removed and a temporary left behind.
    std::vector<std::string> sortedKept = kept;
    std::ranges::sort(sortedKept);
    EXPECT_EQ(names(folder_), sortedKept);
    // A folder that does not exist counts as nothing to clear, not as an error.
    EXPECT_EQ(LocalFileSystem{}.removeLeftTemporariesIn(path("missing")), 0u);
}

// One way for a write to fail: arm sets the fault on a fresh file system, and operation and code
// are what the returned error must carry.
struct WriteFault {
    const char* name;
    std::function<void(FaultyFileSystem&)> arm;
    FileOperation operation;
    int code;
};

TEST_F(LocalFileSystemTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    const std::vector<WriteFault> faults = {
        {"disk full part-way", [](FaultyFileSystem& f) { f.failWritesAfter(5); }, FileOperation::write,
         ENOSPC},
        {"disk full at once", [](FaultyFileSystem& f) { f.failWritesAfter(0); }, FileOperation::write,
         ENOSPC},
        {"flush fails", [](FaultyFileSystem& f) { f.failSync(); }, FileOperation::sync, EIO},
        {"rename fails", [](FaultyFileSystem& f) { f.failRename(EXDEV); }, FileOperation::rename, EXDEV},
    };
    // Each round starts with the old contents put back and a new FaultyFileSystem, so a fault from
    // one round can't affect the next. The rename fault strikes last, when the temporary file is
    // already complete, and it must still be cleaned up.
    for (const WriteFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        put(path("config.json"), "the old, whole contents");
        FaultyFileSystem files;
        fault.arm(files);

        const auto written = files.writeFileAtomically(path("config.json"), std::string(100000, 'x'));

        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().operation, fault.operation);
        EXPECT_EQ(written.error().code, fault.code);
        EXPECT_EQ(files.readFile(path("config.json"), anyLimit).value(), "the old, whole contents");
        EXPECT_THAT(names(folder_), ElementsAre("config.json"));
    }
}

TEST_F(LocalFileSystemTest, WritingThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
    LocalFileSystem files;
    ASSERT_TRUE(files.createFolder(path("real")));
    put(path("real/config.json"), "old");
    // A relative target counts from the folder holding the link. The chain runs real/outer.json,
    // config.json, then "real/config.json" taken from folder_; taken from real/ it would wrongly
    // become real/real/config.json.
    fs::create_symlink("real/config.json", path("config.json"));
    // A chain of links, the last one relative to its own folder.
    fs::create_symlink(path("config.json"), path("real/outer.json"));

    ASSERT_TRUE(files.writeThroughLinkAtomically(path("real/outer.json"), "through the links"));

    EXPECT_TRUE(fs::is_symlink(path("config.json")));
    EXPECT_TRUE(fs::is_symlink(path("real/outer.json")));
    EXPECT_EQ(files.readFile(path("real/config.json"), anyLimit).value(), "through the links");
    // Both the target's folder and the link's folder are listed, since a temporary file could be
    // left in either.
    EXPECT_THAT(names(path("real")), ElementsAre("config.json", "outer.json"));
    EXPECT_THAT(names(folder_), ElementsAre("config.json", "real"));
    EXPECT_EQ(files.linkTarget(path("real/outer.json")).value(), path("real/config.json"));
    // A path that is not a link is its own target.
    EXPECT_EQ(files.linkTarget(path("real/config.json")).value(), path("real/config.json"));
}

// A link is written through only to a regular file of this user's; anything else is refused and
// left exactly as it was, and the plain write replaces the link itself, never what it leads to.
TEST_F(LocalFileSystemTest, ALinkToAnythingButAFileOfTheUsersIsNeverWrittenThrough) {
    LocalFileSystem files;
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    // A file of another user's: root makes one and gives it away; a user takes one of root's, which
    // a write through the link would try to change and fail at.
    fs::path foreign = "/etc/passwd";
    // Root owns /etc/passwd itself, so under root that file would not be foreign; a file given to
    // user id 1 takes its place.
    if (::geteuid() == 0) {
        foreign = path("foreign");
        put(foreign, "another user's");
        ASSERT_EQ(::chown(foreign.c_str(), 1, ::getegid()), 0);
    }
    const std::string foreignBefore = files.readFile(foreign, anyLimit).value();
    put(path("shell-profile"), "export PATH");
    // Targets without a leading slash are relative to the scratch folder, so "." is that folder
    // itself. The table holds a raw pointer into foreign, which therefore must not change while
    // the loop runs.
    const struct {
        const char* target;
        bool writtenThrough;
    } cases[] = {
        {"missing", false}, // would create a file wherever the link points
        {"pipe", false},    {"/dev/zero", false},    {"/dev/null", false}, {foreign.c_str(), false},
        {".", false},       {"shell-profile", true}, // the file system cannot tell it from a configuration:
                                                     // the store does
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.target);
        // create_symlink fails on an existing name, so the link of the previous round goes first.
        // remove deletes the link, not its target, and does nothing in the first round.
        fs::remove(path("link"));
        fs::create_symlink(each.target, path("link"));
        const auto through = files.writeThroughLinkAtomically(path("link"), "{}");
        EXPECT_EQ(through.has_value(), each.writtenThrough);
        if (!each.writtenThrough) {
            ASSERT_FALSE(through);
            EXPECT_TRUE(through.error().isRefusedLink());
            EXPECT_TRUE(fs::is_symlink(path("link")));
        }
    }
    EXPECT_EQ(files.readFile(foreign, anyLimit).value(), foreignBefore);
    EXPECT_FALSE(fs::exists(path("missing")));

    // The plain write replaces the link by a file of its own.
    put(path("shell-profile"), "export PATH");
    // Relies on shell-profile being the last case: the loop leaves link pointing at it, with its
    // contents overwritten by "{}", which is why they were put back just above.
    ASSERT_TRUE(files.writeFileAtomically(path("link"), "state"));
    EXPECT_FALSE(fs::is_symlink(path("link")));
    EXPECT_EQ(files.readFile(path("link"), anyLimit).value(), "state");
    EXPECT_EQ(files.readFile(path("shell-profile"), anyLimit).value(), "export PATH");
}

TEST_F(LocalFileSystemTest, LinkLoopsAreRefused) {
    fs::create_symlink("b", path("a"));
    fs::create_symlink("a", path("b"));
    const auto written = LocalFileSystem{}.writeThroughLinkAtomically(path("a"), "x");
    ASSERT_FALSE(written);
    // A loop is reported with its own error code, by the write and by linkTarget alike.
    EXPECT_EQ(written.error().code, ELOOP);
    EXPECT_EQ(LocalFileSystem{}.linkTarget(path("a")).error().code, ELOOP);
}

TEST_F(LocalFileSystemTest, CreateFolderMakesParentsWithMode0700AndAcceptsExistingOnes) {
    LocalFileSystem files;
    ASSERT_TRUE(files.createFolder(path("a/b/c")));
    // The parents made on the way must be as private as the last folder, so every level is
    // checked.
    for (const char* created : {"a", "a/b", "a/b/c"}) {
        EXPECT_EQ(modeOf(path(created)), 0700u) << created;
    }
    EXPECT_TRUE(files.createFolder(path("a/b")));

    put(path("file"), "x");
    // A regular file stands where a parent folder is needed, which gives ENOTDIR; an existing
    // folder, as just above, is a success.
    const auto blocked = files.createFolder(path("file/sub"));
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.error().code, ENOTDIR);
}

TEST_F(LocalFileSystemTest, CopyMakesANewFileAndNeverOverwrites) {
    LocalFileSystem files;
    put(path("config.json"), "settings");
    put(path("taken.json"), "someone else's");

    ASSERT_TRUE(files.copyFile(path("config.json"), path("backup.json"), anyLimit));
    EXPECT_EQ(files.readFile(path("backup.json"), anyLimit).value(), "settings");
    EXPECT_EQ(modeOf(path("backup.json")), 0600u);

    // The destination exists, so the copy is refused with EEXIST and the file there keeps its
    // contents.
    const auto refused = files.copyFile(path("config.json"), path("taken.json"), anyLimit);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, EEXIST);
    EXPECT_EQ(files.readFile(path("taken.json"), anyLimit).value(), "someone else's");
}

TEST_F(LocalFileSystemTest, ACopyThatFailsPartWayIsRemoved) {
    // 200,000 bytes stay under anyLimit, so the copy gets past the size check and fails in
    // writing, with ENOSPC.
    put(path("config.json"), std::string(200000, 'c'));
    FaultyFileSystem files;
    files.failWritesAfter(1000);

    const auto copied = files.copyFile(path("config.json"), path("backup.json"), anyLimit);

    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().code, ENOSPC);
    // Compared with false on purpose: the result by itself tests whether the look succeeded, so
    // EXPECT_FALSE would pass on an error and fail on a plain "not there".
    EXPECT_EQ(files.exists(path("backup.json")), false);
}

// A copy reads its source as a bounded read does: what is no regular file, or is larger than the
// limit, is refused at once and leaves no copy (a pipe would block, a device would fill the disk,
// a terminal would give away what is typed there).
TEST_F(LocalFileSystemTest, ACopyTakesOnlyARegularFileWithinTheLimit) {
    LocalFileSystem files;
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    // O_NOCTTY keeps the new terminal from becoming the test process's controlling one. The other
    // end can be opened only after grantpt and unlockpt, and this descriptor stays open until the
    // loop is over so that the link keeps leading to a live terminal.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    fs::create_symlink(::ptsname(terminal), path("terminal"));
    fs::create_symlink("/dev/zero", path("zeros"));
    put(path("large"), std::string(5000, 'x'));
    const struct {
        const char* from;
        bool tooLarge;
    } cases[] = {{"pipe", false}, {"terminal", false}, {"zeros", false}, {"large", true}};
    // "large" has 5,000 bytes against a limit of 4,096. The other three are refused for their
    // kind, and exactly one of the two error checks must hold in each case.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.from);
        const auto copied = files.copyFile(path(each.from), path("copy"), 4096);
        ASSERT_FALSE(copied);
        EXPECT_EQ(copied.error().isTooLarge(), each.tooLarge);
        EXPECT_EQ(copied.error().isNotRegularFile(), !each.tooLarge);
        // symlink_status looks at the entry itself, so even a dangling link left under this name
        // would be noticed.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path("copy"))));
    }
    ::close(terminal);
}

// Moving aside renames the entry itself: a link stays a link and what it leads to is untouched.
TEST_F(LocalFileSystemTest, MovingAsideKeepsTheEntryAsItIsAndNeverOverwrites) {
    LocalFileSystem files;
    put(path("shell-profile"), "export PATH");
    fs::create_symlink(path("shell-profile"), path("config.json"));
    put(path("taken"), "kept");

    const auto onto = files.moveAside(path("config.json"), path("taken"));
    ASSERT_FALSE(onto);
    EXPECT_EQ(onto.error().code, EEXIST);
    // Works only if the refused move above left config.json in place. An ordinary rename would
    // have replaced "taken" without complaint.
    ASSERT_TRUE(files.moveAside(path("config.json"), path("aside")));

    EXPECT_TRUE(fs::is_symlink(path("aside")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(path("config.json"))));
    EXPECT_EQ(files.readFile(path("shell-profile"), anyLimit).value(), "export PATH");
    EXPECT_EQ(files.readFile(path("taken"), anyLimit).value(), "kept");
}

TEST_F(LocalFileSystemTest, ReadListRemoveAndTheirErrors) {
    LocalFileSystem files;
    const auto missing = files.readFile(path("missing.json"), anyLimit);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().isNotFound());
    EXPECT_EQ(missing.error().message(),
              "read " + path("missing.json").string() + ": No such file or directory");

    // Created out of order, so the listing below shows that the names come back sorted.
    put(path("b"), "2");
    put(path("a"), "1");
    ASSERT_TRUE(files.createFolder(path("c")));
    EXPECT_THAT(files.listFolder(folder_).value(), ElementsAre("a", "b", "c"));
    EXPECT_TRUE(files.isRegularFile(path("a")));
    EXPECT_FALSE(files.isRegularFile(path("c")));
    EXPECT_EQ(files.exists(path("c")), true);

    ASSERT_TRUE(files.remove(path("a")));
    ASSERT_TRUE(files.remove(path("c")));
    EXPECT_THAT(files.listFolder(folder_).value(), ElementsAre("b"));
    // Removing what is already gone is an error that callers can recognise, not a silent success.
    EXPECT_TRUE(files.remove(path("a")).error().isNotFound());
    EXPECT_TRUE(files.listFolder(path("nowhere")).error().isNotFound());
}

TEST_F(LocalFileSystemTest, OnlyANameThatIsNotThereIsMissing) {
    LocalFileSystem real;
    put(path("here"), "1");
    EXPECT_EQ(real.exists(path("here")), true);
    EXPECT_EQ(real.exists(path("gone")), false);
    fs::create_symlink("loop-b", path("loop-a"));
    fs::create_symlink("loop-a", path("loop-b"));
    // exists follows links. A loop gives no answer either way, so it must come back as an error
    // and not as false.
    EXPECT_EQ(real.exists(path("loop-a")).error().code, ELOOP);

    FaultyFileSystem faulty;
    for (const int error : {EIO, EACCES}) {
        // The file is really there; only the look at it fails. Answering false here would let a
        // caller take an unreadable file for a missing one. The second round also shows that a new
        // fault replaces the earlier one for the same path.
        faulty.failStatus(path("here"), error);
        const auto looked = faulty.exists(path("here"));
        ASSERT_FALSE(looked) << error;
        EXPECT_EQ(looked.error(), (FileError{error, FileOperation::inspect, path("here")}));
    }
}

TEST_F(LocalFileSystemTest, AWriteWhoseFolderFlushFailsAfterTheRenameIsDone) {
    put(path("config.json"), "old");
    FaultyFileSystem files;
    files.failFolderSync(EIO);
    // By the time the folder is flushed the rename has already put the new contents in place, so
    // an error would wrongly suggest that the old file still stands.
    EXPECT_TRUE(files.writeFileAtomically(path("config.json"), "new"));
    EXPECT_TRUE(files.copyFile(path("config.json"), path("copy.json"), anyLimit));
    files.clearFaults();
    EXPECT_EQ(files.readFile(path("config.json"), anyLimit).value(), "new");
    EXPECT_EQ(files.readFile(path("copy.json"), anyLimit).value(), "new");
    EXPECT_THAT(names(folder_), ElementsAre("config.json", "copy.json"));
}

TEST_F(LocalFileSystemTest, BoundedReadsTakeOnlyRegularFilesWithinTheLimit) {
    LocalFileSystem files;
    put(path("four"), "1234");
    // The limit is inclusive: four bytes pass with a limit of 4 and are refused with 3. The error
    // then carries the file's real size, 4, and not the limit.
    EXPECT_EQ(files.readFile(path("four"), 4).value(), "1234");
    const auto over = files.readFile(path("four"), 3);
    ASSERT_FALSE(over);
    EXPECT_TRUE(over.error().isTooLarge());
    EXPECT_EQ(over.error().size, 4u);
    EXPECT_EQ(over.error().message(), "read " + path("four").string() + ": larger than allowed (4 bytes)");

    fs::create_symlink("/dev/zero", path("state.json"));
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    // Opening a pipe that has no writer normally blocks, and /dev/zero has no end, so a read that
    // did not check the kind of file first would hang or run to the limit. The folder itself is
    // refused in the same way.
    for (const fs::path& special : {path("state.json"), path("pipe"), folder_}) {
        const auto refused = files.readFile(special, anyLimit);
        ASSERT_FALSE(refused) << special;
        EXPECT_TRUE(refused.error().isNotRegularFile()) << special;
        EXPECT_EQ(refused.error().message(), "read " + special.string() + ": not a regular file");
    }
}

} // namespace
} // namespace kestrune
