#pragma once

// GNOME Shell's clipboard and primary selection, through our extension in the Shell: the Shell
// lets no other client at them under Wayland, so the extension reads and sets them for us over
// the desktop bridge (packaging/dbus/). The Shell owns a selection with one form only: offered
// several, it offers the text among them, or the first. Its new owners are counted as the
// extension reports them.

#include "Platform/Clipboard/SelectionClipboard.hpp"

#include <memory>

namespace kestrune {

class DesktopBridge;

class ShellClipboard final : public SelectionClipboard {
public:
    explicit ShellClipboard(std::shared_ptr<DesktopBridge> bridge);

    std::expected<std::optional<std::string>, ReadFailure>
    readText(Selection selection, std::chrono::milliseconds patience) override;
    std::expected<std::vector<Format>, ReadFailure> readAll(Selection selection,
                                                            std::chrono::milliseconds patience) override;
    // Waits for the Shell to own it, so that an app that pastes next gets these forms.
    void own(Selection selection, std::vector<Format> formats) override;
    std::vector<Format> textFormats(const std::string& text) const override;
    std::uint64_t changeCount() const override;

private:
    std::shared_ptr<DesktopBridge> bridge_;
};

} // namespace kestrune
