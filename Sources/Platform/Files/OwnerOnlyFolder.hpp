#pragma once

// Takes the group's and others' access away from a folder of this user's, as every folder the
// application makes is: one an older version made with the umask's 0755, or the user by hand,
// would let others read the configuration's names and list its files. A link is not followed and
// another user's folder is left as it is (and reported).

#include "Platform/Files/FileSystem.hpp"

#include <filesystem>

namespace kestrune {

FileResult<void> restrictFolderToOwner(const std::filesystem::path& folder);

} // namespace kestrune
