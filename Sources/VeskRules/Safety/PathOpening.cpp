/*
 * Decides whether a path opens at once or asks first, from its name and from the file system.
 * `plan` expands the home folder, resolves links, then runs the text rule of `decision` on both
 * the written path and the target, adding a check of the execute bits. `decision` and `detail`
 * work on text alone and never touch the disk.
 */
#include "VeskRules/Safety/PathOpening.hpp"

#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <system_error>

namespace kestrune {

namespace {

constexpr std::string_view extensions[] = {
    "app", "command", "tool", "terminal", "term", "pkg", "mpkg", "dmg", "sh", "bash", "zsh", "csh", "ksh",
    "fish", "workflow", "wflow", "action", "scpt", "scptd", "applescript", "service", "prefpane", "py", "rb",
    "pl", "php", "jar", "lua", "tcl", "expect", "swift", "js", "mjs",
    // What starts a program on this desktop: launchers, self-running images and installers, and the
    // files that Wine or a compatibility layer would run.
    "desktop", "appimage", "run", "bin", "deb", "rpm", "snap", "flatpakref", "exe", "msi", "bat", "cmd",
    "ps1"};

constexpr std::size_t detailLength = 120;

// The part after the last "." of the last component; a name that only starts with a dot
// (".profile") has none.
std::string_view extensionOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // Cutting to the last component first keeps a dot in a folder name out of it:
    // "/opt/v1.sh/notes" has no extension.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return {};
    }
    return name.substr(dot + 1);
}

std::filesystem::path expandingHome(std::string_view path, const std::filesystem::path& home) {
    if (path == "~") {
        return home;
    }
    if (path.starts_with("~/")) {
        return home / path.substr(2);
    }
    return std::filesystem::path(path);
}

bool isExecutableFile(const std::filesystem::path& target) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(target, error);
    // Folders carry execute bits too, for entering them, so only regular files count. A status
    // that cannot be read gives false and leaves the choice to the names.
    if (error || status.type() != std::filesystem::file_type::regular) {
        return false;
    }
    using std::filesystem::perms;
    return (status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) !=
           perms::none;
}

} // namespace

std::span<const std::string_view> PathOpening::executableExtensions() {
    return extensions;
}

PathOpening::Decision PathOpening::decision(std::string_view path, bool isDirectory) {
    const std::string trimmedPath = text::trimmed(path);
    std::string_view rest = trimmedPath;
    // Without this, "Tool.app/" would end in an empty component and its extension would be missed.
    // A path of slashes alone becomes empty and opens.
    while (rest.ends_with('/')) {
        rest.remove_suffix(1);
    }
    if (rest.empty()) {
        return Decision::open;
    }
    const std::string extension = text::asciiLowerCased(extensionOf(rest));
    // The match is exact, so entries in `extensions` must be lower case: "Setup.SH" is compared as
    // "sh".
    if (std::ranges::find(extensions, extension) != std::end(extensions)) {
        return Decision::confirm;
    }
    if (rest.size() != trimmedPath.size()) {
        return Decision::open;
    }
    // "Makefile", ".profile" and "notes." all have an empty extension, so they ask unless they are
    // folders.
    return extension.empty() && !isDirectory ? Decision::confirm : Decision::open;
}

std::string PathOpening::detail(std::string_view path) {
    std::string trimmedPath = text::trimmed(path);
    if (text::characterCount(trimmedPath) <= detailLength) {
        return trimmedPath;
    }
    return text::characterPrefix(trimmedPath, detailLength) + "…";
}

PathOpening::Plan PathOpening::plan(std::string_view path, const std::filesystem::path& home) {
    Plan plan;
    plan.written = expandingHome(text::trimmed(path), home);
    std::error_code error;
    plan.target = std::filesystem::weakly_canonical(plan.written, error);
    if (error) {
        plan.target = plan.written;
    }
    const bool isDirectory = std::filesystem::is_directory(plan.target, error);
    // Both names count: a link "notes.txt" to "run.sh" asks because of its target, and "run.sh" to
    // "notes.txt" because of its own name.
    const bool asks = decision(plan.written.native(), isDirectory) == Decision::confirm ||
                      decision(plan.target.native(), isDirectory) == Decision::confirm ||
                      isExecutableFile(plan.target);
    plan.decision = asks ? Decision::confirm : Decision::open;
    return plan;
}

} // namespace kestrune
