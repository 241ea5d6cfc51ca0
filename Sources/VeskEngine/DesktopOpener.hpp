#pragma once

#include "VeskEngine/ShortcutRunner.hpp"
#include "VeskEngine/SystemOpening.hpp"

namespace kestrune {

struct UserFolders;

// The desktop's opener: apps are desktop entries found by their ID, files and addresses open in
// their default handlers (GIO and mimeapps.list), Shortcuts run from their folder. Launches are
// handed to the desktop and not waited for; failures it reports are logged and answered.
class DesktopOpener final : public SystemOpening {
public:
    // The home folder is the one of `folders`.
    DesktopOpener(std::filesystem::path shortcutsFolder, const UserFolders& folders, Executor& mainLoop);

    std::optional<std::string> applicationLocation(std::string_view appID) const override;
    bool launchApp(const std::string& location, const std::vector<std::string>& arguments) override;
    bool openURL(const std::string& address) override;
    bool openURLs(const std::vector<std::string>& addresses, std::string_view appID) override;
    bool openFile(const std::string& path) override;
    std::optional<PathKind> pathKind(const std::string& path) const override;
    std::string homeDirectory() const override;
    std::function<void()> runShortcut(const std::string& name,
                                      std::move_only_function<void(bool)> done) override;

private:
    ShortcutRunner shortcuts_;
    std::filesystem::path home_;
};

} // namespace kestrune
