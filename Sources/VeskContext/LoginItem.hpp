#pragma once

// Opening the application at login: an XDG autostart entry whose command carries "--autostart".
// The one user setting that does not live in the configuration file.

#include "Platform/Files/FileSystem.hpp"

#include <expected>
#include <filesystem>
#include <string>

namespace kestrune {

struct UserFolders;

class LoginItemService {
public:
    virtual ~LoginItemService() = default;

    virtual bool isEnabled() const = 0;
    // Both fail with a sentence for the user.
    virtual std::expected<void, std::string> registerItem() = 0;
    virtual std::expected<void, std::string> unregisterItem() = 0;
};

// The entry "<autostart folder>/dev.kestrune.Kestrune.desktop".
class AutostartEntry final : public LoginItemService {
public:
    // `autostartFolder` is $XDG_CONFIG_HOME/autostart in the application; `executable` the
    // program that the entry starts.
    AutostartEntry(FileSystem& files, std::filesystem::path autostartFolder,
                   std::filesystem::path executable);

    // "autostart" in the user's configuration folder.
    static std::filesystem::path defaultFolder(const UserFolders& folders);

    std::filesystem::path path() const;
    // The entry's text.
    std::string contents() const;

    bool isEnabled() const override;
    std::expected<void, std::string> registerItem() override;
    std::expected<void, std::string> unregisterItem() override;

private:
    FileSystem& files_;
    std::filesystem::path folder_;
    std::filesystem::path executable_;
};

struct LoginItem {
    static bool isEnabled(const LoginItemService& service) { return service.isEnabled(); }
    // Touches the service only when the state changes.
    static std::expected<void, std::string> setEnabled(LoginItemService& service, bool enabled);
};

} // namespace kestrune
