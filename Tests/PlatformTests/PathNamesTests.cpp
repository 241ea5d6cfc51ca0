/*
 * Checks the two string functions that trim a path's closing slashes and pick out its last
 * component, by running both over one table of paths.
 */
#include "Platform/Files/PathNames.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(PathNames, ClosingSlashesAreDroppedAndTheLastComponentNamesThePath) {
    struct Case {
        std::string_view path;
        std::string_view trimmed;
        std::string_view last;
    };
    // Trimming stops at the root: "///" becomes "/", not an empty string, and the root is its own
    // last component.
    const Case cases[] = {
        {"/a/b.txt", "/a/b.txt", "b.txt"},
        {"/a/b/", "/a/b", "b"},
        {"/a/b///", "/a/b", "b"},
        {"/", "/", "/"},
        {"///", "/", "/"},
        {"/a", "/a", "a"},
        {"notes.md", "notes.md", "notes.md"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(path_names::withoutTrailingSlashes(c.path), c.trimmed);
        EXPECT_EQ(path_names::lastComponent(c.path), c.last);
    }
}

} // namespace
} // namespace kestrune
