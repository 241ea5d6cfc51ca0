/*
 * Checks the preset stores: one keeps each preset as a file named after its slug, the other keeps
 * them in memory. The file tests work in a temporary folder of their own, so they can place odd
 * entries beside real presets and look at the disk directly. readAll and existingSlugs answer
 * different questions: the first returns presets that can be read, the second the names already in
 * use, even by entries that are no usable preset.
 */
#include "Platform/Files/LocalFileSystem.hpp"
#include "VeskRules/Presets/PresetStore.hpp"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

// Keeps the order of the listing, so comparing the result also checks how readAll sorts.
std::vector<std::string> slugsOf(const std::vector<StoredPreset>& presets) {
    std::vector<std::string> slugs;
    for (const StoredPreset& preset : presets) {
        slugs.push_back(preset.slug);
    }
    return slugs;
}

class FilePresetStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so it needs a writable buffer, and root_ can be
        // taken only after it succeeds.
        std::string pattern = (fs::temp_directory_path() / "kestrune-presets-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    // SetUp does not create this folder; it appears with the first put or store write, which lets
    // a test start without it.
    fs::path folder() const { return root_ / "presets"; }
    void put(const std::string& name, const std::string& contents = "{}") {
        fs::create_directories(folder());
        std::ofstream(folder() / name) << contents;
    }

    fs::path root_;
};

TEST_F(FilePresetStoreTest, AMissingFolderHoldsNothing) {
    FilePresetStore store(folder(), std::make_shared<LocalFileSystem>());
    EXPECT_EQ(store.readAll(), std::vector<StoredPreset>{});
    EXPECT_EQ(store.existingSlugs(), SlugSet{});
    // Removing a preset that is not there counts as success, even without a folder.
    EXPECT_TRUE(store.remove("anything").has_value());

    // The first write creates the folder, and the second replaces the contents under the same
    // slug, so one preset remains, readable and writable by its owner alone.
    ASSERT_TRUE(store.write("one", "a").has_value());
    ASSERT_TRUE(store.write("two", "a").has_value());
    EXPECT_EQ(store.readAll(), (std::vector<StoredPreset>{{"a", "two"}}));
    struct stat status{};
    ASSERT_EQ(::stat((folder() / "a.veskpreset").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600U);
    ASSERT_TRUE(store.remove("a").has_value());
    EXPECT_EQ(store.readAll(), std::vector<StoredPreset>{});
}

TEST_F(FilePresetStoreTest, ListsOnlyPresetFilesNamedBySlugs) {
    FilePresetStore store(folder(), std::make_shared<LocalFileSystem>());
    for (const char* name : {"a.veskpreset", "B.veskpreset", "-x.veskpreset", "c.json", "d.VESKPRESET",
                             "a-b.veskpreset", "My copy.veskpreset"}) {
        put(name);
    }
    fs::create_directories(folder() / "dir.veskpreset");
    // At 65537 bytes, one more than 64 KiB, the file is left out of readAll, but its name still
    // counts as taken.
    put("big.veskpreset", std::string(65537, ' '));
    // Links are followed: the one to a file is read like a preset, and the one to a folder is not.
    fs::create_symlink(folder() / "a.veskpreset", folder() / "s.veskpreset");
    fs::create_symlink(folder() / "dir.veskpreset", folder() / "t.veskpreset");

    // "a-b" comes before "a" because whole file names are compared, and the hyphen sorts before
    // the dot of the extension.
    EXPECT_EQ(slugsOf(*store.readAll()), (std::vector<std::string>{"a-b", "a", "s"}));
    EXPECT_EQ(store.existingSlugs(), (SlugSet{"-x", "B", "My copy", "a", "a-b", "big", "dir", "s", "t"}));
}

TEST_F(FilePresetStoreTest, ReadsAtMostThreeHundredCandidatesUnreadableOnesIncluded) {
    FilePresetStore store(folder(), std::make_shared<LocalFileSystem>());
    // This makes 301 files, p000 to p300, one more than readAll looks at, so the last slug
    // returned is p299.
    for (int index = 0; index <= 300; ++index) {
        char name[32];
        std::snprintf(name, sizeof name, "p%03d.veskpreset", index);
        put(name);
    }
    auto all = store.readAll();
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 300U);
    EXPECT_EQ(all->back().slug, "p299");

    // A folder now stands where p005 was. It still uses up one of the 300 places, so the result
    // shrinks to 299 and p300 does not move in.
    fs::remove(folder() / "p005.veskpreset");
    fs::create_directories(folder() / "p005.veskpreset");
    EXPECT_EQ(store.readAll()->size(), 299U);
}

TEST_F(FilePresetStoreTest, RefusesNamesThatAreNoSlug) {
    FilePresetStore store(folder(), std::make_shared<LocalFileSystem>());
    // The slug becomes a file name, so a path separator or parent reference must fail before
    // anything is written, as the check for a file outside the folder confirms.
    for (const char* slug : {"../escape", "a/b", "", "Upper"}) {
        const auto written = store.write("x", slug);
        ASSERT_FALSE(written.has_value()) << slug;
        EXPECT_EQ(written.error().code, EINVAL);
        EXPECT_FALSE(store.remove(slug).has_value()) << slug;
    }
    EXPECT_FALSE(fs::exists(root_ / "escape.veskpreset"));
}

TEST(InMemoryPresetStore, KeepsTheLaterOfASlugAndFailsOnDemand) {
    InMemoryPresetStore store({{"b", "1"}, {"a", "2"}, {"b", "3"}});
    EXPECT_EQ(store.readAll(), (std::vector<StoredPreset>{{"a", "2"}, {"b", "3"}}));

    const FileError error{EIO, FileOperation::write, "memory"};
    // The error set here stays until it is cleared. It affects write and remove, while reads keep
    // working and the contents stay unchanged.
    store.failWrites(error);
    EXPECT_EQ(store.write("x", "c"), std::unexpected(error));
    EXPECT_EQ(store.remove("a"), std::unexpected(error));
    EXPECT_EQ(store.existingSlugs(), (SlugSet{"a", "b"}));

    store.failWrites(std::nullopt);
    EXPECT_TRUE(store.remove("a").has_value());
    EXPECT_TRUE(store.remove("missing").has_value());
    EXPECT_EQ(store.existingSlugs(), (SlugSet{"b"}));
}

} // namespace
} // namespace kestrune
