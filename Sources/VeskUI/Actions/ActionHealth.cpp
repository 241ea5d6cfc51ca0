/*
 * Decides whether a key's action can still work and, if not, returns a translated sentence saying
 * why. The action's kind selects the check, and what is known of the machine comes in through the
 * context: installed apps, shortcut names, routines, a file test and the desktop. Information that
 * is absent from the context produces no complaint, so a warning appears only on positive
 * evidence.
 */
#include "VeskUI/Actions/ActionHealth.hpp"

#include "VeskRules/AppIdentity.hpp"
#include "VeskRules/Catalog/DesktopGaps.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Safety/URLSafety.hpp"
#include "VeskUI/Design/WebAddress.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrune {

namespace {

// What the user calls the file or folder: its name, also when the path ends in a slash.
std::string shownName(std::string_view path) {
    std::filesystem::path named(path);
    // A path ending in a slash has an empty filename: "/home/user/Docs/" is first reduced to its
    // parent, "/home/user/Docs", and gives "Docs". The root has no relative part, so it is left
    // alone and the fallback below returns the path as it was given.
    if (!named.has_filename() && named.has_relative_path()) {
        named = named.parent_path();
    }
    const std::string name = named.filename().string();
    return name.empty() ? std::string(path) : name;
}

// An app named by its macOS identifier counts as installed when a Linux build of it is.
bool isInstalled(std::string_view bundleID, const std::set<std::string, std::less<>>& installed) {
    if (installed.contains(bundleID)) {
        return true;
    }
    // The exact identifier was not found, so any one of the known Linux identifiers is enough; an
    // app without a mapping counts as not installed.
    const auto linuxIDs = AppIdentity::linuxIDs(bundleID);
    return linuxIDs &&
           std::ranges::any_of(*linuxIDs, [&](std::string_view id) { return installed.contains(id); });
}

std::optional<std::string> addressProblem(const std::string& address) {
    const auto resolved = URLSafety::resolve(address);
    // A forbidden scheme is handled first because its refusal carries a more precise message.
    // Other failures to resolve are not final here: the normalised form decides, and the general
    // sentence is used only if that fails too.
    if (!resolved && resolved.error().kind() == AddressRefusal::Kind::forbiddenScheme) {
        return resolved.error().message();
    }
    if (WebAddress::normalized(address)) {
        return std::nullopt;
    }
    return L10n::tr("O endereço “%@” não é válido.", address);
}

} // namespace

bool ActionHealth::existsOnDisk(std::string_view path) {
    std::error_code error;
    const bool exists = std::filesystem::exists(std::filesystem::path(path), error);
    // A path that cannot be examined (no permission, a failing mount) is not reported gone.
    return exists || error;
}

std::optional<std::string> ActionHealth::desktopRefusal(const Action& action,
                                                        std::optional<DesktopKind> desktop) {
    // With the desktop unknown, nothing is refused.
    if (!desktop || !DesktopGaps::lacks(*desktop, action)) {
        return std::nullopt;
    }
    return L10n::tr(DesktopGaps::sentence);
}

std::optional<std::string> ActionHealth::problem(const Action& action, const Context& context) {
    // Each case reads its parameter through as<>() without a null test, relying on kind() to agree
    // with the type held. The switch has no default, so a compiler that warns about unhandled
    // enumerators can point out a new kind.
    switch (action.kind()) {
    case ActionKind::openApp: {
        const AppReference& app = action.as<Action::OpenApp>()->app;
        const auto& installed = context.installedBundleIDs;
        // An empty set is treated like an absent one; otherwise a listing that returned nothing
        // would mark each app as removed.
        if (installed && !installed->empty() && !isInstalled(app.bundleID, *installed)) {
            return L10n::tr("O app %@ não está mais instalado.", app.name);
        }
        return std::nullopt;
    }
    case ActionKind::openPath: {
        const std::string& path = action.as<Action::OpenPath>()->path;
        if (!context.fileExists(path)) {
            return L10n::tr("“%@” não foi encontrado.", shownName(path));
        }
        return std::nullopt;
    }
    case ActionKind::openURL:
        return addressProblem(action.as<Action::OpenURL>()->address);
    case ActionKind::runShortcut: {
        const std::string& name = action.as<Action::RunShortcut>()->name;
        // Here an empty set does count: if the names are known and there are none, the shortcut is
        // reported missing.
        if (context.shortcutNames && !context.shortcutNames->contains(name)) {
            return L10n::tr("O Atalho “%@” não existe mais na pasta Shortcuts do Kestrune.", name);
        }
        return std::nullopt;
    }
    case ActionKind::runRoutine:
        if (context.routineIDs && !context.routineIDs->contains(action.as<Action::RunRoutine>()->routineID)) {
            return L10n::tr("A rotina desta tecla não existe mais.");
        }
        return std::nullopt;
    case ActionKind::builtin:
    case ActionKind::system:
        return desktopRefusal(action, context.desktop);
    // These kinds are not checked here and report no problem.
    case ActionKind::original:
    case ActionKind::disabled:
    case ActionKind::shortcut:
    case ActionKind::typeText:
    case ActionKind::knobNextMode:
    case ActionKind::whileHeld:
    case ActionKind::nextLightEffect:
    case ActionKind::dictate:
    case ActionKind::window:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace kestrune
