#pragma once

// The argument list of the restore command: the system's key-mapping tool told to write a
// keyboard's mapping, which the crash watchdog runs once the application is gone. Numbers are
// written as upper-case hexadecimal literals, which the tool reads although they are not JSON.

#include "VeskDevice/Suppression/UserKeyMapping.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kestrune::HidutilCommand {

// The tool the command runs, unless the application is pointed elsewhere.
inline constexpr std::string_view defaultTool = "/usr/bin/hidutil";

std::vector<std::string> setMapping(const std::vector<UserKeyMappingEntry>& entries, std::int64_t vendorID,
                                    std::int64_t productID, const std::filesystem::path& tool = defaultTool);
std::string matchingJSON(std::int64_t vendorID, std::int64_t productID);
std::string mappingJSON(const std::vector<UserKeyMappingEntry>& entries);

} // namespace kestrune::HidutilCommand
