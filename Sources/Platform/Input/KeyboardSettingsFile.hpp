#pragma once

// The `name=value` lines that both kxkbrc and the system's keyboard file write; quotes around the
// value are dropped.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// The entries of a comma-separated value ("us,de"), empty ones kept in their places ("us,": "us", "").
std::vector<std::string> commaSeparatedEntries(std::string_view value);

std::optional<std::string> settingInFile(const std::filesystem::path& file, std::string_view name);
// A comma-separated value, its entries in order (empty ones kept in their places).
std::optional<std::vector<std::string>> settingListInFile(const std::filesystem::path& file,
                                                          std::string_view name);

} // namespace kestrune
