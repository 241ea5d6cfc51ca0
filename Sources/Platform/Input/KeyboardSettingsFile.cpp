/*
 * Finds a setting by scanning a file line by line, and splits list values at their commas.
 */
#include "Platform/Input/KeyboardSettingsFile.hpp"

#include <fstream>

namespace kestrune {

std::vector<std::string> commaSeparatedEntries(std::string_view value) {
    std::vector<std::string> entries;
    for (;;) {
        const std::size_t comma = value.find(',');
        // Added before the check for an end, so "us,,de" gives "us", "" and "de", and an empty
        // value gives one empty entry.
        entries.emplace_back(value.substr(0, comma));
        if (comma == std::string_view::npos) {
            return entries;
        }
        value.remove_prefix(comma + 1);
    }
}

std::optional<std::string> settingInFile(const std::filesystem::path& file, std::string_view name) {
    std::ifstream lines(file);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string_view text(line);
        // The equals sign must follow the name at once, so a longer name with the same start does
        // not match. The size check keeps that index inside the line.
        if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=') {
            std::string_view value = text.substr(name.size() + 1);
            // Two characters are needed, or a lone quote would count as both ends.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return std::string(value);
        }
    }
    // Also the answer for a file that cannot be opened, as the first getline then fails.
    return std::nullopt;
}

std::optional<std::vector<std::string>> settingListInFile(const std::filesystem::path& file,
                                                          std::string_view name) {
    const std::optional<std::string> value = settingInFile(file, name);
    if (!value) {
        return std::nullopt;
    }
    return commaSeparatedEntries(*value);
}

} // namespace kestrune
