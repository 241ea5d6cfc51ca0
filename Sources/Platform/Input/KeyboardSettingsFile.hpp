#pragma once

// The `name=value` lines that both kxkbrc and the system's keyboard file write; quotes around the
// value are dropped.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

std::optional<std::string> settingInFile(const std::filesystem::path& file, std::string_view name);
// A comma-separated value, its entries in order (empty ones kept in their places).
std::optional<std::vector<std::string>> settingListInFile(const std::filesystem::path& file,
                                                          std::string_view name);

} // namespace kestrune
