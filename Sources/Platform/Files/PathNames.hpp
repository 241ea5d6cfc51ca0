#pragma once

// What a path written as text names, for titles and labels: no file system is asked.

#include <string_view>

namespace kestrune::path_names {

// The path without the slashes that end it; the root keeps its own.
std::string_view withoutTrailingSlashes(std::string_view path);

// The file or folder the path names: "/a/b.txt" gives "b.txt", "/a/b/" gives "b", "/" stays "/".
std::string_view lastComponent(std::string_view path);

} // namespace kestrune::path_names
