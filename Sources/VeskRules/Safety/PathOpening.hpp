#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kestrune {

// Whether a file path can be opened at once or needs the user's confirmation first because opening
// it may run a program (a script, an installer, a launcher, an application bundle).
struct PathOpening {
    enum class Decision { open, confirm };

    // Portuguese; the caller translates it when it asks.
    static constexpr std::string_view question = "Este arquivo pode executar um programa. Abrir?";

    // File-name extensions (lower case) that make a path need confirmation.
    static std::span<const std::string_view> executableExtensions();

    // The rule on the text of a path alone: an executable extension asks, also for bundles and
    // folders; a path written with a trailing "/" opens; a file without extension asks.
    static Decision decision(std::string_view path, bool isDirectory);

    // The line shown under the question: the trimmed path, cut to 120 characters and "…".
    static std::string detail(std::string_view path);

    // What the action engine opens. `target` is the path with "~" expanded and every symbolic link
    // resolved; that file, the one the user approves, is what gets opened, so a link cannot lead
    // the approval to one file and the opening to another.
    struct Plan {
        std::filesystem::path written; // as written, "~" expanded
        std::filesystem::path target;
        Decision decision = Decision::open;

        bool operator==(const Plan&) const = default;
    };

    // Decides for the path as written and for its target, and asks when either asks or when the
    // target is a regular file that anyone may execute. `home` stands in for "~".
    static Plan plan(std::string_view path, const std::filesystem::path& home);
};

} // namespace kestrune
