#pragma once

// Installs our desktop add-on into the user's own folders, once the user has agreed: on Plasma the
// KWin script (copied to the user's KWin scripts, turned on in kwinrc with the desktop's own
// kwriteconfig6 or kwriteconfig5, loaded through KWin's scripting service), on GNOME the Shell
// extension in the form the running Shell loads (copied to the user's extensions, added to the
// Shell's enabled extensions; GNOME Shell on Wayland runs it from the next session on). The files are the
// ones this build ships. Where the application's own install put them for every user (`<prefix>/share`, where
// the desktop finds them too), nothing is copied: they are only turned on for the user. Nothing is asked
// here: the interface asks with `consentQuestion()` and calls `install()` on a yes.

#include "Platform/DBus/DBusValue.hpp"
#include "Platform/Files/FileSystem.hpp"
#include "Platform/Gio/DesktopSettings.hpp"
#include "Platform/Session/DesktopSession.hpp"
#include "Platform/Session/EnvironmentVariables.hpp"
#include "VeskContext/DesktopAddOnStatus.hpp"

#include <chrono>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class DBusConnection;

struct UserFolders;

// Why the add-on is not in place, or not turned on. `message()` is the sentence for the user, in
// the language in force.
class DesktopAddOnError {
public:
    enum class Kind { notCopied, notTurnedOn };

    static DesktopAddOnError notCopied(DesktopKind desktop, const std::filesystem::path& folder,
                                       const FileError& error);
    // `detail` is technical and shown untranslated: "kwriteconfig5 status 1".
    static DesktopAddOnError notTurnedOn(DesktopKind desktop, std::string detail);

    Kind kind() const { return kind_; }
    const std::string& detail() const { return detail_; }
    std::string message() const;

    bool operator==(const DesktopAddOnError&) const = default;

private:
    DesktopAddOnError(Kind kind, DesktopKind desktop, std::string place, std::string detail);

    Kind kind_;
    DesktopKind desktop_;
    std::string place_;
    std::string detail_;
};

class DesktopAddOnInstaller {
public:
    struct Places {
        // The user's data folder.
        std::filesystem::path dataHome;
        std::shared_ptr<DBusConnection> sessionBus;
        // Where the desktop's commands are looked for: the folders of $PATH.
        std::vector<std::filesystem::path> commandFolders;
        // GNOME Shell's settings; the user's own unless a test names others.
        DesktopSettings::Store shellSettings = {};
        // The data folder of the install this program belongs to ("<prefix>/share"); none when
        // it runs from its build tree.
        std::optional<std::filesystem::path> installedData = {};
        // The user's configuration folder, where Plasma notes which KWin scripts are on.
        std::filesystem::path configHome = {};
        // Kestrune's own program: the GNOME Shell extension talks only to an owner of Kestrune's
        // bus name whose process runs it.
        std::filesystem::path program = {};

        // The user's data and configuration folders, the folders of the variables' PATH, the
        // session bus, this program and the data folder of its install.
        static Places ofSession(const UserFolders& folders, const EnvironmentVariables& environment,
                                std::shared_ptr<DBusConnection> sessionBus);
    };

    static constexpr std::chrono::seconds commandPatience{10};

    // For Plasma and GNOME on Wayland, of the release `version` (askDesktopVersion); none
    // for desktops whose windows are seen without an add-on.
    static std::optional<DesktopAddOnInstaller>
    forDesktop(DesktopKind desktop, std::optional<DesktopVersion> version, Places places, FileSystem& files);

    DesktopKind desktop() const { return desktop_; }
    // The add-on's own folder.
    std::filesystem::path folder() const;
    // GNOME runs a new extension only after the user logged out and in.
    bool needsNewSession() const { return desktop_ == DesktopKind::gnome; }
    // The add-on's files are in the user's folder as this build ships them, or in the install's
    // for every user and turned on for this one.
    bool isInstalled() const;
    // Where the add-on stands: its files, and what the desktop says of it (GNOME Shell's
    // GetExtensionInfo, KWin's isScriptLoaded). Blocks on the desktop for at most a few seconds.
    DesktopAddOnStatus status() const;
    // What to tell the user of a status other than `running` and `unknown`, in the language in
    // force; and whether `install()` puts it right.
    std::string statusSentence(const DesktopAddOnStatus& status) const;
    static bool installFixes(DesktopAddOnState state);

    // What to ask the user, and what to tell after `install()` succeeded, in the language in force.
    std::string consentQuestion() const;
    std::string installedNotice() const;

    // Copies the add-on (replacing an older copy) and turns it on. Blocks on the desktop's command
    // and services: call it away from the main loop.
    std::expected<void, DesktopAddOnError> install();

private:
    DesktopAddOnInstaller(DesktopKind desktop, std::optional<DesktopVersion> version, Places places,
                          FileSystem& files);

    // The install put the add-on for every user, as this build ships it.
    bool installedForEveryone() const;
    bool isTurnedOn() const;
    std::expected<void, DesktopAddOnError> copy();
    std::expected<void, std::string> turnOnInKWin();
    // `filesWereCurrent`: the extension's files were this build's before the install.
    std::expected<void, std::string> turnOnInShell(bool filesWereCurrent);
    // The Shell's account of our extension ("state", "error"): empty when the Shell does not know
    // it, none when the Shell did not answer.
    std::optional<DBusDictionary> shellExtensionInfo() const;
    std::optional<bool> kwinScriptLoaded() const;
    // The program of the process that owns Kestrune's bus name, when that is not Kestrune's own.
    std::optional<std::filesystem::path> otherNameOwner() const;
    DesktopAddOnState stateOfFiles() const;

    DesktopKind desktop_;
    std::optional<DesktopVersion> version_;
    Places places_;
    FileSystem* files_;
    // The last install turned on an extension the Shell already knew, which then runs at once.
    bool ranAtOnce_ = false;
    // The extension's note of Kestrune's program.
    std::string programNote_;
};

} // namespace kestrune
