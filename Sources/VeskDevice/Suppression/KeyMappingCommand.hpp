#pragma once

// The argument list of the restore command: the key-mapping tool (`kestrune-key-mapping`) told to
// write a keyboard's mapping, which the crash watchdog runs once the application is gone. Numbers
// are written as upper-case hexadecimal literals, which the tool reads although they are not JSON.

#include "VeskDevice/Suppression/UserKeyMapping.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kestrune::KeyMappingCommand {

// The tool installed with the running program, in the same folder as it: "<prefix>/bin" for an
// installed program, the program's own folder in the build tree. The watchdog runs with PATH alone,
// so the tool is named by its path; the bare name only when the running program cannot be read.
std::filesystem::path installedTool();

std::vector<std::string> setMapping(const std::vector<UserKeyMappingEntry>& entries, std::int64_t vendorID,
                                    std::int64_t productID, const std::filesystem::path& tool);
std::string matchingJSON(std::int64_t vendorID, std::int64_t productID);
std::string mappingJSON(const std::vector<UserKeyMappingEntry>& entries);

} // namespace kestrune::KeyMappingCommand
