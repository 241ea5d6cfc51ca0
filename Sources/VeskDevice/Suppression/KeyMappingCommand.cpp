/*
 * Formats the restore command as a list of separate arguments. setMapping puts the tool's path
 * first, then the two JSON-like texts made by matchingJSON and mappingJSON, each as one whole
 * argument.
 */
#include "VeskDevice/Suppression/KeyMappingCommand.hpp"

#include "Platform/Files/InstallPrefix.hpp"

#include <fmt/format.h>

namespace kestrune::KeyMappingCommand {

std::filesystem::path installedTool() {
    constexpr const char* name = "kestrune-key-mapping";
    if (const auto program = runningProgram()) {
        return program->parent_path() / name;
    }
    return name;
}

std::vector<std::string> setMapping(const std::vector<UserKeyMappingEntry>& entries, std::int64_t vendorID,
                                    std::int64_t productID, const std::filesystem::path& tool) {
    return {tool.string(), "property",          "--matching", matchingJSON(vendorID, productID),
            "--set",       mappingJSON(entries)};
}

std::string matchingJSON(std::int64_t vendorID, std::int64_t productID) {
    return fmt::format(R"({{"VendorID":0x{:X},"ProductID":0x{:X}}})", vendorID, productID);
}

std::string mappingJSON(const std::vector<UserKeyMappingEntry>& entries) {
    // With no entries the loop adds nothing and the text is {"UserKeyMapping":[]}, an empty
    // mapping.
    std::string text = R"({"UserKeyMapping":[)";
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (index > 0) {
            text += ',';
        }
        // Doubled braces are fmt's escape for literal ones. Page 7, usage 0x39 packs to source
        // 0x700000039, and silencing it gives destination 0x0.
        text += fmt::format(
            R"({{"HIDKeyboardModifierMappingSrc":0x{:X},"HIDKeyboardModifierMappingDst":0x{:X}}})",
            entries[index].source, entries[index].destination);
    }
    return text + "]}";
}

} // namespace kestrune::KeyMappingCommand
