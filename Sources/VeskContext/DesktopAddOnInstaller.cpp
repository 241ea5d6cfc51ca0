/*
 * Installs, turns on and checks the add-on that reports the active window: a script for KWin or an
 * extension for GNOME Shell. addOnFor() describes its files, and both checking and copying work
 * from that description. install() copies them unless a current copy is there for everyone, then
 * turns the add-on on in the desktop's settings and, where it can, in the running desktop.
 * status() looks first at who owns the bus name, then at the files, then at what the desktop says
 * is loaded. Commands and bus calls block the calling thread.
 */
#include "VeskContext/DesktopAddOnInstaller.hpp"

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/DBus/DesktopBridge.hpp"
#include "Platform/Files/InstallPrefix.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Platform/Text/Text.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"
#include "VeskContext/DesktopAddOnStrings.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <csignal>
#include <ranges>
#include <string_view>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace kestrune {

namespace embedded {
// Without extern, each of these lines would define an empty view of this file's own.
extern const std::string_view kwinScriptMetadata;
extern const std::string_view kwinScriptMain;
extern const std::string_view shellExtensionMetadata_legacy;
extern const std::string_view shellExtensionScript_legacy;
extern const std::string_view shellExtensionMetadata_module;
extern const std::string_view shellExtensionScript_module;
} // namespace embedded

namespace fs = std::filesystem;

namespace {

// One name in three roles: the script's folder, the name KWin is asked about, and the start of its
// key in kwinrc. They must stay the same for the checks to find what the installation made.
constexpr std::string_view kwinScriptId = "kestrune-desktop-bridge";
// GNOME Shell expects an extension's folder to bear its ID, so this is both the folder name and
// the entry in the Shell's lists.
constexpr std::string_view shellExtensionId = "desktop-bridge@kestrune.dev";
constexpr std::string_view shellSchema = "org.gnome.shell";

// Holds views only. The program note's text belongs to the installer, so an AddOn is built afresh
// for each use and must not outlive the string it was given.
struct AddOnFile {
    std::string_view path; // in the add-on's folder
    std::string_view text;
};

// The add-on's folder under the user's data folder, and its files as the packaging holds them.
struct AddOn {
    fs::path folder;
    std::vector<AddOnFile> files;
};

// GNOME Shell 45 and later load an extension only as a module, and earlier ones only as a script;
// a Shell that did not tell its release is taken for a recent one.
bool loadsModules(const std::optional<DesktopVersion>& shellVersion) {
    return !shellVersion || shellVersion->major >= 45;
}

// Anything but Plasma is treated as GNOME here, which holds because forDesktop() makes installers
// for those two alone.
AddOn addOnFor(DesktopKind desktop, const std::optional<DesktopVersion>& version,
               std::string_view programNote) {
    if (desktop == DesktopKind::plasma) {
        return {fs::path("kwin/scripts") / kwinScriptId,
                {{"metadata.json", embedded::kwinScriptMetadata},
                 {"contents/code/main.js", embedded::kwinScriptMain}}};
    }
    const bool modules = loadsModules(version);
    // Both forms use the same file names. After a Shell upgrade from 44 to 45 the old script
    // therefore no longer matches the expected text, and stateOfFiles() reports the copy as
    // outdated. The program note works alike: a copy that names another program path does not
    // match.
    return {fs::path("gnome-shell/extensions") / shellExtensionId,
            {{"metadata.json",
              modules ? embedded::shellExtensionMetadata_module : embedded::shellExtensionMetadata_legacy},
             {"extension.js",
              modules ? embedded::shellExtensionScript_module : embedded::shellExtensionScript_legacy},
             {"program", programNote}}};
}

// Whether `folder` holds the add-on's files exactly as this build ships them.
bool holdsAddOn(const FileSystem& files, const fs::path& folder, const AddOn& addOn) {
    return std::ranges::all_of(addOn.files, [&](const AddOnFile& file) {
        // The limit is one byte above the expected length: enough to tell a longer file from a
        // match without asking for all of it.
        const auto text = files.readFile(folder / file.path, file.text.size() + 1);
        return text && *text == file.text;
    });
}

// Whether kwinrc's text turns the script on: "<id>Enabled=true" in its [Plugins] group.
bool kwinTurnsOn(std::string_view kwinrc) {
    const std::string key = std::string(kwinScriptId) + "Enabled";
    bool inPlugins = false;
    bool on = false;
    for (const auto line : std::views::split(kwinrc, '\n')) {
        const std::string_view entry = text::trimmedView(std::string_view(line.begin(), line.end()));
        if (entry.starts_with('[')) {
            // Any other group header ends the group, so the same key elsewhere in kwinrc does not
            // count.
            inPlugins = entry == "[Plugins]";
        } else if (const auto equals = entry.find('='); inPlugins && equals != std::string_view::npos &&
                                                        text::trimmedView(entry.substr(0, equals)) == key) {
            // A later line replaces an earlier one: "true" followed by "false" gives off. Only the
            // exact word "true" turns it on.
            on = text::trimmedView(entry.substr(equals + 1)) == "true";
        }
    }
    return on;
}

// Uses the shell's convention for a command ended by a signal: exit code 2 gives "status 2", and
// signal 9 gives "status 137".
std::string exitDetail(const std::string& name, int status) {
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return name + " status " + std::to_string(code);
}

// The first of `names` found in `folders`, as a program there: "" when none is.
std::pair<std::string, fs::path> firstCommand(const std::vector<fs::path>& folders,
                                              std::initializer_list<std::string_view> names) {
    // Names come before folders: the first name wins even from the last folder, and a later name
    // is tried only when no folder has the earlier one.
    for (const std::string_view name : names) {
        for (const fs::path& folder : folders) {
            std::error_code error;
            // A folder can carry the execute permission too, so access() alone would accept one.
            // The error code keeps an unreadable place from throwing; it just counts as not found.
            if (fs::is_regular_file(folder / name, error) && ::access((folder / name).c_str(), X_OK) == 0) {
                return {std::string(name), folder / name};
            }
        }
    }
    return {};
}

// Runs the first of the desktop's commands `names` found in `folders`, and waits for it, at most
// `patience`.
std::expected<void, std::string> runCommand(const std::vector<fs::path>& folders,
                                            std::initializer_list<std::string_view> names,
                                            std::vector<std::string> arguments,
                                            std::chrono::seconds patience) {
    const auto [name, program] = firstCommand(folders, names);
    if (name.empty()) {
        std::string missing;
        // Two names that are both absent read as "kwriteconfig6 or kwriteconfig5 is not
        // installed".
        for (const std::string_view each : names) {
            missing += (missing.empty() ? "" : " or ") + std::string(each);
        }
        return std::unexpected(missing + " is not installed");
    }
    // The first argument of a program is by custom its own name, so the caller passes only what
    // follows it.
    arguments.insert(arguments.begin(), name);
    const auto child = spawnProcess({.path = program.string(), .arguments = std::move(arguments)});
    if (!child) {
        return std::unexpected(name + " did not start");
    }
    // The steady clock is used because a change of the wall clock would stretch or cut the wait.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so the loop can watch the
    // deadline between short sleeps.
    while (::waitpid(*child, &status, WNOHANG) == 0) {
        // A command that is out of time is killed and then waited for, since a killed child stays
        // as a zombie until its parent collects it.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(*child, SIGKILL);
            ::waitpid(*child, &status, 0);
            return std::unexpected(name + " did not finish");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::unexpected(exitDetail(name, status));
    }
    return {};
}

} // namespace

DesktopAddOnError::DesktopAddOnError(Kind kind, DesktopKind desktop, std::string place, std::string detail)
    : kind_(kind)
    , desktop_(desktop)
    , place_(std::move(place))
    , detail_(std::move(detail)) {}

// Keeps the add-on's folder as the place and the system's own wording of the error number as the
// detail.
DesktopAddOnError DesktopAddOnError::notCopied(DesktopKind desktop, const fs::path& folder,
                                               const FileError& error) {
    return {Kind::notCopied, desktop, folder.string(),
            std::error_code(error.code, std::generic_category()).message()};
}

// The place stays empty, as message() uses it only for a failed copy.
DesktopAddOnError DesktopAddOnError::notTurnedOn(DesktopKind desktop, std::string detail) {
    return {Kind::notTurnedOn, desktop, {}, std::move(detail)};
}

std::string DesktopAddOnError::message() const {
    if (kind_ == Kind::notCopied) {
        return L10n::tr(DesktopAddOnStrings::notCopied, place_, detail_);
    }
    return L10n::tr(desktop_ == DesktopKind::plasma ? DesktopAddOnStrings::plasmaNotTurnedOn
                                                    : DesktopAddOnStrings::gnomeNotTurnedOn,
                    detail_);
}

DesktopAddOnInstaller::Places
DesktopAddOnInstaller::Places::ofSession(const UserFolders& folders, const EnvironmentVariables& environment,
                                         std::shared_ptr<DBusConnection> sessionBus) {
    Places places;
    places.dataHome = folders.dataHome;
    const auto found = environment.find("PATH");
    const std::string path = found == environment.end() ? std::string() : found->second;
    // Walks the entries between colons. "/a:/b" gives "/a" from 0 to 2, then "/b" from 3 to 5, and
    // the start at 6 ends the loop. An empty PATH takes one turn with an empty entry, which is not
    // absolute and is dropped.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find(':', start), path.size());
        // Relative entries would depend on where the application was started.
        if (const fs::path folder = path.substr(start, end - start); folder.is_absolute()) {
            places.commandFolders.push_back(folder);
        }
        start = end + 1;
    }
    places.sessionBus = std::move(sessionBus);
    places.configHome = folders.configHome;
    // When the running program cannot be told, its path stays empty and otherNameOwner() makes no
    // claim. Without an install prefix, installedData stays unset and no copy for everyone is
    // looked for.
    if (const auto program = runningProgram()) {
        places.program = *program;
        if (const auto prefix = installPrefixOf(*program)) {
            places.installedData = *prefix / "share";
        }
    }
    return places;
}

std::optional<DesktopAddOnInstaller> DesktopAddOnInstaller::forDesktop(DesktopKind desktop,
                                                                       std::optional<DesktopVersion> version,
                                                                       Places places, FileSystem& files) {
    switch (desktop) {
    case DesktopKind::plasma:
    case DesktopKind::gnome:
        return DesktopAddOnInstaller(desktop, version, std::move(places), files);
    case DesktopKind::none:
    case DesktopKind::x11:
    case DesktopKind::wlroots:
        // No installer exists for these kinds, so the switches further down need no add-on for
        // them.
        return std::nullopt;
    }
    return std::nullopt;
}

// The note is made from the member places_, as the parameter has been moved from by then; places_
// must therefore be declared before programNote_. The file system is kept as a pointer and must
// outlive the installer.
DesktopAddOnInstaller::DesktopAddOnInstaller(DesktopKind desktop, std::optional<DesktopVersion> version,
                                             Places places, FileSystem& files)
    : desktop_(desktop)
    , version_(version)
    , places_(std::move(places))
    , files_(&files)
    , programNote_(places_.program.string() + "\n") {}

// This is the user's own folder even when a copy for everyone exists; installedForEveryone() looks
// under installedData instead.
fs::path DesktopAddOnInstaller::folder() const {
    return places_.dataHome / addOnFor(desktop_, version_, programNote_).folder;
}

// A current copy in the user's folder is enough by itself. One installed for everyone says nothing
// about this user, so it counts only when the user's settings turn it on.
bool DesktopAddOnInstaller::isInstalled() const {
    return holdsAddOn(*files_, folder(), addOnFor(desktop_, version_, programNote_)) ||
           (installedForEveryone() && isTurnedOn());
}

bool DesktopAddOnInstaller::installedForEveryone() const {
    return places_.installedData &&
           holdsAddOn(*files_, *places_.installedData / addOnFor(desktop_, version_, programNote_).folder,
                      addOnFor(desktop_, version_, programNote_));
}

bool DesktopAddOnInstaller::isTurnedOn() const {
    if (desktop_ == DesktopKind::plasma) {
        // 1 << 20 is 1,048,576 bytes. A kwinrc that cannot be read counts as not turned on.
        constexpr std::size_t kwinrcLimit = 1 << 20;
        const auto kwinrc = files_->readFile(places_.configHome / "kwinrc", kwinrcLimit);
        return kwinrc && kwinTurnsOn(*kwinrc);
    }
    const DesktopSettings settings(places_.shellSettings);
    const auto enabled = settings.strings(std::string(shellSchema), "enabled-extensions");
    const auto disabled = settings.strings(std::string(shellSchema), "disabled-extensions");
    // Both lists must be readable, and the ID must be in the first and absent from the second: the
    // Shell keeps an extension off while it is listed as disabled, even if it is also listed as
    // enabled.
    return enabled && disabled && std::ranges::find(*enabled, shellExtensionId) != enabled->end() &&
           std::ranges::find(*disabled, shellExtensionId) == disabled->end();
}

std::string DesktopAddOnInstaller::consentQuestion() const {
    const bool forEveryone = installedForEveryone();
    if (desktop_ == DesktopKind::plasma) {
        return L10n::tr(forEveryone ? DesktopAddOnStrings::plasmaTurnOnQuestion
                                    : DesktopAddOnStrings::plasmaQuestion);
    }
    return L10n::tr(forEveryone ? DesktopAddOnStrings::gnomeTurnOnQuestion
                                : DesktopAddOnStrings::gnomeQuestion) +
           " " + L10n::tr(DesktopAddOnStrings::gnomeNewSession);
}

std::string DesktopAddOnInstaller::installedNotice() const {
    switch (desktop_) {
    case DesktopKind::plasma:
        return L10n::tr(DesktopAddOnStrings::plasmaInstalled);
    case DesktopKind::gnome:
        // Depends on the last install(): only when the Shell turned the extension on during it can
        // the request for a new session be left out.
        if (ranAtOnce_) {
            return L10n::tr(DesktopAddOnStrings::gnomeTurnedOn);
        }
        return L10n::tr(DesktopAddOnStrings::gnomeInstalled) + " " +
               L10n::tr(DesktopAddOnStrings::gnomeNewSession);
    case DesktopKind::none:
    case DesktopKind::x11:
    case DesktopKind::wlroots:
        break;
    }
    return {};
}

// Judges the files alone: running here means no more than that a current copy exists, in the
// user's folder or for everyone. status() goes on to ask the desktop, and install() uses the
// result to learn whether its copy would change anything.
DesktopAddOnState DesktopAddOnInstaller::stateOfFiles() const {
    const AddOn addOn = addOnFor(desktop_, version_, programNote_);
    if (holdsAddOn(*files_, folder(), addOn) || installedForEveryone()) {
        return DesktopAddOnState::running;
    }
    // Any copy of ours in the user's folder, even one that no file of this build's matches.
    const bool present = std::ranges::any_of(addOn.files, [&](const AddOnFile& file) {
        constexpr std::size_t addOnFileLimit = 1 << 20;
        return files_->readFile(folder() / file.path, addOnFileLimit).has_value();
    });
    return present ? DesktopAddOnState::outdated : DesktopAddOnState::notInstalled;
}

// Two kinds of nothing must be told apart: no value means that the Shell could not be asked or
// gave an unusable answer, while an empty dictionary means that it answered and does not know the
// extension.
std::optional<DBusDictionary> DesktopAddOnInstaller::shellExtensionInfo() const {
    if (!places_.sessionBus) {
        return std::nullopt;
    }
    const auto reply = places_.sessionBus->call({"org.gnome.Shell",
                                                 "/org/gnome/Shell",
                                                 "org.gnome.Shell.Extensions",
                                                 "GetExtensionInfo",
                                                 {std::string(shellExtensionId)}},
                                                std::chrono::seconds(2));
    const auto* info =
        reply && !reply->values.empty() ? std::get_if<DBusDictionary>(&reply->values.front()) : nullptr;
    return info ? std::optional(*info) : std::nullopt;
}

// No value means that KWin gave no usable answer, which status() reports as unknown and not as
// turned off.
std::optional<bool> DesktopAddOnInstaller::kwinScriptLoaded() const {
    if (!places_.sessionBus) {
        return std::nullopt;
    }
    const auto reply = places_.sessionBus->call({"org.kde.KWin",
                                                 "/Scripting",
                                                 "org.kde.kwin.Scripting",
                                                 "isScriptLoaded",
                                                 {std::string(kwinScriptId)}},
                                                std::chrono::seconds(2));
    const bool* loaded =
        reply && !reply->values.empty() ? std::get_if<bool>(&reply->values.front()) : nullptr;
    return loaded ? std::optional(*loaded) : std::nullopt;
}

// Follows the bus name to a process and the process to its program file. Each step that fails ends
// with no value, so a result is given only when another program was really identified.
std::optional<fs::path> DesktopAddOnInstaller::otherNameOwner() const {
    if (!places_.sessionBus || places_.program.empty()) {
        return std::nullopt;
    }
    DBusConnection& bus = *places_.sessionBus;
    const auto busCall = [&](std::string method, DBusValue argument) {
        return bus.call({"org.freedesktop.DBus",
                         "/org/freedesktop/DBus",
                         "org.freedesktop.DBus",
                         std::move(method),
                         {std::move(argument)}},
                        std::chrono::seconds(2));
    };
    const auto owner = busCall("GetNameOwner", std::string(DesktopBridge::busName));
    const std::string* unique =
        owner && !owner->values.empty() ? std::get_if<std::string>(&owner->values.front()) : nullptr;
    if (!unique) {
        return std::nullopt;
    }
    // Asks about the unique name just received, not the well-known one, which could pass to
    // another connection between the two calls.
    const auto process = busCall("GetConnectionUnixProcessID", *unique);
    const std::uint32_t* pid =
        process && !process->values.empty() ? std::get_if<std::uint32_t>(&process->values.front()) : nullptr;
    if (!pid) {
        return std::nullopt;
    }
    std::error_code error;
    // On Linux this link names the program file the process runs. Reading it can fail, for
    // instance when the process has ended meanwhile; the error is looked at below.
    std::string program = fs::read_symlink(fs::path("/proc") / std::to_string(*pid) / "exe", error).string();
    // A program replaced by an update while it runs is still the one that runs.
    if (constexpr std::string_view replaced = " (deleted)"; program.ends_with(replaced)) {
        // Linux adds this ending once the file is unlinked, so "/opt/app (deleted)" becomes
        // "/opt/app" and can equal our own path.
        program.resize(program.size() - replaced.size());
    }
    if (error || program == places_.program.string()) {
        return std::nullopt;
    }
    return program;
}

DesktopAddOnStatus DesktopAddOnInstaller::status() const {
    // Comes first because the other checks cannot reveal it: the files may be current and the
    // add-on loaded while another program holds the name it reports to.
    if (const auto other = otherNameOwner()) {
        return {DesktopAddOnState::nameTaken, other->string()};
    }
    // Files that do not match settle the answer; the desktop is asked only about a current copy.
    if (const DesktopAddOnState files = stateOfFiles(); files != DesktopAddOnState::running) {
        return {files};
    }
    switch (desktop_) {
    case DesktopKind::plasma: {
        const auto loaded = kwinScriptLoaded();
        return {!loaded   ? DesktopAddOnState::unknown
                : *loaded ? DesktopAddOnState::running
                          : DesktopAddOnState::turnedOff};
    }
    case DesktopKind::gnome: {
        const auto info = shellExtensionInfo();
        if (!info) {
            return {DesktopAddOnState::unknown};
        }
        if (info->empty()) {
            // The Shell does not know the extension. If the settings already turn it on, a new
            // session will pick it up; otherwise it still has to be turned on.
            return {isTurnedOn() ? DesktopAddOnState::waitingForNewSession : DesktopAddOnState::turnedOff};
        }
        // The Shell's extension states, the same numbers from 43 on: 1 running, 2 off, 3 failed,
        // 4 out of date, 6 read but never on, 7 being turned off, 8 being turned on, 99 removed.
        const auto error = textIn(*info, "error");
        // A missing state becomes 0, which no case names, so it ends as unknown.
        switch (static_cast<int>(numberIn(*info, "state").value_or(0))) {
        case 1:
        case 8:
            return {DesktopAddOnState::running};
        case 2:
        case 6:
        case 7:
            return {DesktopAddOnState::turnedOff};
        case 3:
            return {DesktopAddOnState::failed, error.value_or("")};
        case 4:
            return {DesktopAddOnState::outOfDate};
        case 99:
            return {DesktopAddOnState::waitingForNewSession};
        default:
            return {DesktopAddOnState::unknown};
        }
    }
    case DesktopKind::none:
    case DesktopKind::x11:
    case DesktopKind::wlroots:
        break;
    }
    return {DesktopAddOnState::unknown};
}

// True for the states whose sentence from statusSentence() offers to install or turn on the
// add-on, false for those that only inform or have no sentence. A new state needs its place in
// both.
bool DesktopAddOnInstaller::installFixes(DesktopAddOnState state) {
    switch (state) {
    case DesktopAddOnState::notInstalled:
    case DesktopAddOnState::outdated:
    case DesktopAddOnState::turnedOff:
    case DesktopAddOnState::failed:
        return true;
    case DesktopAddOnState::running:
    case DesktopAddOnState::outOfDate:
    case DesktopAddOnState::waitingForNewSession:
    case DesktopAddOnState::nameTaken:
    case DesktopAddOnState::unknown:
        return false;
    }
    return false;
}

// Running and unknown give an empty text, as there is nothing to tell or ask. The detail is the
// Shell's error for a failed extension and the other program's path for a taken name; the release
// is empty when the version is not known.
std::string DesktopAddOnInstaller::statusSentence(const DesktopAddOnStatus& status) const {
    const bool gnome = desktop_ == DesktopKind::gnome;
    const std::string release = version_ ? version_->text() : std::string();
    switch (status.state) {
    case DesktopAddOnState::notInstalled:
        return consentQuestion();
    case DesktopAddOnState::outdated:
        return (gnome ? L10n::tr(DesktopAddOnStrings::gnomeOutdated, release)
                      : L10n::tr(DesktopAddOnStrings::plasmaOutdated)) +
               " " + L10n::tr(DesktopAddOnStrings::installThisVersion);
    case DesktopAddOnState::turnedOff:
        return L10n::tr(gnome ? DesktopAddOnStrings::gnomeTurnedOff : DesktopAddOnStrings::plasmaTurnedOff) +
               " " + L10n::tr(DesktopAddOnStrings::turnOnNow);
    case DesktopAddOnState::failed:
        return L10n::tr(DesktopAddOnStrings::gnomeFailed, status.detail) + " " +
               L10n::tr(DesktopAddOnStrings::installThisVersion);
    case DesktopAddOnState::outOfDate:
        return L10n::tr(DesktopAddOnStrings::gnomeOutOfDate, release);
    case DesktopAddOnState::waitingForNewSession:
        return L10n::tr(DesktopAddOnStrings::gnomeInstalled) + " " +
               L10n::tr(DesktopAddOnStrings::gnomeNewSession);
    case DesktopAddOnState::nameTaken:
        return L10n::tr(DesktopAddOnStrings::nameTaken, status.detail);
    case DesktopAddOnState::running:
    case DesktopAddOnState::unknown:
        break;
    }
    return {};
}

// Works in the order copy, then turn on, and undoes nothing: when turning on fails, the copied
// files stay, and a later call can start from them.
std::expected<void, DesktopAddOnError> DesktopAddOnInstaller::install() {
    // Cleared first, so that a failed attempt does not keep the result of an earlier one.
    ranAtOnce_ = false;
    // Files already as this build ships them may be the ones a running Shell read.
    const bool filesWereCurrent = stateOfFiles() == DesktopAddOnState::running;
    // With a current copy for everyone, the user's folder is left alone and only the turning on
    // remains.
    if (!installedForEveryone()) {
        if (auto copied = copy(); !copied) {
            return copied;
        }
    }
    // Starts out as success, which is what the kinds without an add-on would leave in it.
    std::expected<void, std::string> turnedOn;
    switch (desktop_) {
    case DesktopKind::plasma:
        turnedOn = turnOnInKWin();
        break;
    case DesktopKind::gnome:
        turnedOn = turnOnInShell(filesWereCurrent);
        break;
    case DesktopKind::none:
    case DesktopKind::x11:
    case DesktopKind::wlroots:
        break;
    }
    if (!turnedOn) {
        return std::unexpected(DesktopAddOnError::notTurnedOn(desktop_, std::move(turnedOn.error())));
    }
    return {};
}

std::expected<void, DesktopAddOnError> DesktopAddOnInstaller::copy() {
    // The loop's range is a member of a temporary AddOn, and binding to that member keeps the
    // whole temporary alive until the loop ends. A failure stops the loop and leaves the files
    // written before it, which stateOfFiles() then reports as outdated.
    for (const AddOnFile& file : addOnFor(desktop_, version_, programNote_).files) {
        const fs::path target = folder() / file.path;
        // Done for every file, since the KWin script lies two folders deeper than its metadata.
        auto written = files_->createFolder(target.parent_path());
        if (written) {
            written = files_->writeFileAtomically(target, file.text);
        }
        if (!written) {
            return std::unexpected(DesktopAddOnError::notCopied(desktop_, folder(), written.error()));
        }
    }
    return {};
}

// Writes the setting for later sessions first, then brings the script up in the running KWin. An
// error in the second part leaves the setting on.
std::expected<void, std::string> DesktopAddOnInstaller::turnOnInKWin() {
    // Turned on for every later session in kwinrc, as the desktop's settings do it.
    // Plasma 6 carries kwriteconfig6 alone, Plasma 5 kwriteconfig5.
    auto enabled = runCommand(
        places_.commandFolders, {"kwriteconfig6", "kwriteconfig5"},
        {"--file", "kwinrc", "--group", "Plugins", "--key", std::string(kwinScriptId) + "Enabled", "true"},
        commandPatience);
    if (!enabled) {
        return enabled;
    }
    // Then loaded now: KWin starts the enabled scripts it is not running, so an older copy that
    // runs is unloaded first.
    if (!places_.sessionBus) {
        return std::unexpected("no session bus");
    }
    DBusConnection& bus = *places_.sessionBus;
    const auto scripting = [](std::string method, std::vector<DBusValue> arguments) {
        return DBusCall{"org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", std::move(method),
                        std::move(arguments)};
    };
    // Used for each call and for the wait at the end. The answers to unloading and loading are
    // dropped, because there may be no older copy to unload and the final question to KWin decides
    // anyway.
    constexpr auto patience = std::chrono::seconds(5);
    (void)bus.call(scripting("unloadScript", {std::string(kwinScriptId)}), patience);
    // Loaded from its file as well: a KWin that listed its scripts before the copy was made does
    // not find it among them.
    (void)bus.call(
        scripting("loadScript", {(folder() / "contents/code/main.js").string(), std::string(kwinScriptId)}),
        patience);
    if (const auto started = bus.call(scripting("start", {}), patience); !started) {
        return std::unexpected(started.error().name);
    }
    // start() answers the same whether or not the script came up, and may answer before it has: a
    // busy KWin loads it a moment later, so it is asked again until the patience runs out.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        const auto loaded = bus.call(scripting("isScriptLoaded", {std::string(kwinScriptId)}), patience);
        if (!loaded) {
            return std::unexpected(loaded.error().name);
        }
        // An answer that is empty or not a boolean counts as not loaded yet, so the loop asks
        // again.
        const bool* running = loaded->values.empty() ? nullptr : std::get_if<bool>(&loaded->values.front());
        if (running && *running) {
            return {};
        }
        // Looked at only after an answer, so KWin is asked at least once, and a slow last call can
        // run past the deadline.
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::unexpected("KWin did not load the script");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Changes the Shell's settings, which count from the next session on, then tries to turn the
// extension on in the running Shell. Only trouble with the settings is an error.
std::expected<void, std::string> DesktopAddOnInstaller::turnOnInShell(bool filesWereCurrent) {
    DesktopSettings settings(places_.shellSettings);
    const std::string schema(shellSchema);
    const std::string id(shellExtensionId);
    // The Shell's switch for the extensions of the user's own folder leaves those of the system on.
    if (!installedForEveryone()) {
        const auto userExtensionsOff = settings.flag(schema, "disable-user-extensions");
        if (!userExtensionsOff) {
            return std::unexpected(userExtensionsOff.error());
        }
        // Checked before anything is written: with this switch on, the Shell would not run a copy
        // from the user's folder, however the lists stand.
        if (*userExtensionsOff) {
            return std::unexpected("user extensions are turned off");
        }
    }
    auto enabled = settings.strings(schema, "enabled-extensions");
    if (!enabled) {
        return std::unexpected(enabled.error());
    }
    // Added only when absent, so that installing again neither repeats the ID nor writes the list
    // for nothing.
    if (std::ranges::find(*enabled, id) == enabled->end()) {
        enabled->push_back(id);
        if (auto written = settings.setStrings(schema, "enabled-extensions", *enabled); !written) {
            return written;
        }
    }
    auto disabled = settings.strings(schema, "disabled-extensions");
    if (!disabled) {
        return std::unexpected(disabled.error());
    }
    // Being listed as disabled would outweigh the entry just made. The list is written back only
    // if the ID was in it.
    if (std::erase(*disabled, id) > 0) {
        if (auto written = settings.setStrings(schema, "disabled-extensions", *disabled); !written) {
            return written;
        }
    }
    // A Shell that read these files when it started turns the extension on at once; it reads a
    // copy made since only when it starts again.
    if (const auto info = shellExtensionInfo(); info && !info->empty() && filesWereCurrent) {
        // The bus is present here, since shellExtensionInfo() gives no value without one.
        const auto enabled = places_.sessionBus->call(
            {"org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell.Extensions", "EnableExtension", {id}},
            std::chrono::seconds(2));
        // A refusal is no error, as the settings already hold for the next session; the flag stays
        // false and installedNotice() then asks for a new session.
        ranAtOnce_ = enabled && !enabled->values.empty() && enabled->values.front() == DBusValue(true);
    }
    return {};
}

} // namespace kestrune
