/*
 * Runs the preset file reader against real files, links, pipes and devices in a temporary folder.
 * A read takes a file system, a path and a size limit, and gives either the complete bytes or one
 * error that says why the file was refused. The tests cover the edges of the limit, the kinds of
 * item that are not regular files, and paths that are really addresses.
 */
#include "Platform/Files/LocalFileSystem.hpp"
#include "VeskRules/Presets/PresetFileReader.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

class PresetFileReaderTest : public ::testing::Test {
protected:
    // mkdtemp replaces the six X characters inside the string itself, so the pattern must be
    // writable, must end in them, and is copied to folder_ only after the call.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kestrune-preset-reader-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    // remove_all deletes symbolic links without following them, so the link that points back to
    // this folder does no harm.
    void TearDown() override { fs::remove_all(folder_); }

    std::string fileOfSize(const std::string& name, std::size_t size) const {
        const fs::path path = folder_ / name;
        // The stream is a temporary, destroyed at the end of this statement; the data is therefore
        // flushed and the file closed before a test reads it.
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path.string();
    }
    fs::path folder() const { return folder_; }

    LocalFileSystem files_;

private:
    fs::path folder_;
};

constexpr std::int64_t presetLimit = 65536;

// The limit is inclusive: 65536 bytes pass. An empty file is also a success with no bytes, since
// judging the content is not the reader's job.
TEST_F(PresetFileReaderTest, FileOfExactlyTheLimitIsReadWhole) {
    const auto bytes =
        PresetFileReader::read(files_, fileOfSize("exact.veskpreset", presetLimit), presetLimit);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), static_cast<std::size_t>(presetLimit));
    EXPECT_EQ(*bytes, std::string(presetLimit, 'x'));

    const auto empty = PresetFileReader::read(files_, fileOfSize("empty.veskpreset", 0), presetLimit);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(PresetFileReaderTest, OneByteMoreIsTooLarge) {
    const auto result =
        PresetFileReader::read(files_, fileOfSize("over.veskpreset", presetLimit + 1), presetLimit);
    EXPECT_EQ(result, std::unexpected(PresetFileError::tooLarge(presetLimit + 1)));
    // A limit of zero is honoured as a real limit and does not mean "unlimited".
    EXPECT_EQ(PresetFileReader::read(files_, fileOfSize("one.veskpreset", 1), 0),
              std::unexpected(PresetFileError::tooLarge(1)));
}

TEST_F(PresetFileReaderTest, HugeFileIsRefusedFromItsReportedSize) {
    const fs::path path = folder() / "huge.veskpreset";
    // Creates the empty file first, because resize_file needs an existing one.
    std::ofstream(path, std::ios::binary).close();
    fs::resize_file(path, 1'000'000); // sparse: nothing needs to be read to refuse it
    // The error carries the full size of 1,000,000, not merely the limit plus one.
    EXPECT_EQ(PresetFileReader::read(files_, path.string(), presetLimit),
              std::unexpected(PresetFileError::tooLarge(1'000'000)));
}

TEST_F(PresetFileReaderTest, ChunkedReadCrossesChunkBoundaries) {
    // Three full chunks and 17 bytes more, so the last read is a partial one. The limit passed
    // below must stay above this size if the chunk size ever grows.
    const std::size_t size = LocalFileSystem::readChunkSize * 3 + 17;
    const auto bytes = PresetFileReader::read(files_, fileOfSize("big.json", size), 1'048'576);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), size);
}

TEST_F(PresetFileReaderTest, SymbolicLinkToAFileIsFollowed) {
    const fs::path link = folder() / "link.veskpreset";
    fs::create_symlink(fileOfSize("target.veskpreset", 10), link);
    const auto bytes = PresetFileReader::read(files_, link.string(), presetLimit);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), 10u);
}

TEST_F(PresetFileReaderTest, PipesFoldersAndDevicesAreRefusedWithoutBlocking) {
    const fs::path pipe = folder() / "pipe.veskpreset";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // No writer ever opens the pipe: a reader that opened it blocking would hang here.
    EXPECT_EQ(PresetFileReader::read(files_, pipe.string(), presetLimit),
              std::unexpected(PresetFileError::notRegularFile()));
    EXPECT_EQ(PresetFileReader::read(files_, folder().string(), presetLimit),
              std::unexpected(PresetFileError::notRegularFile()));
    // An endless device: a reader that relied on reaching the end of the data would never return.
    EXPECT_EQ(PresetFileReader::read(files_, "/dev/zero", presetLimit),
              std::unexpected(PresetFileError::notRegularFile()));
    const fs::path linkToFolder = folder() / "folder-link";
    fs::create_directory_symlink(folder(), linkToFolder);
    // The kind is judged after following the link, so a link to a folder is refused just like the
    // folder.
    EXPECT_EQ(PresetFileReader::read(files_, linkToFolder.string(), presetLimit),
              std::unexpected(PresetFileError::notRegularFile()));
}

TEST_F(PresetFileReaderTest, MissingFileIsUnreadable) {
    EXPECT_EQ(PresetFileReader::read(files_, (folder() / "missing.veskpreset").string(), presetLimit),
              std::unexpected(PresetFileError::unreadable()));
    EXPECT_EQ(PresetFileReader::read(files_, "", presetLimit),
              std::unexpected(PresetFileError::unreadable()));
}

TEST_F(PresetFileReaderTest, AddressesAreNotLocalFiles) {
    for (const char* address :
         {"https://example.com/a.veskpreset", "file:///tmp/a.veskpreset", "ftp://host/x"}) {
        EXPECT_EQ(PresetFileReader::read(files_, address, presetLimit),
                  std::unexpected(PresetFileError::notLocalFile()))
            << address;
    }
    // A colon inside a relative path does not make it an address.
    EXPECT_EQ(PresetFileReader::read(files_, "notes:draft.veskpreset", presetLimit),
              std::unexpected(PresetFileError::unreadable()));
}

} // namespace
} // namespace kestrune
