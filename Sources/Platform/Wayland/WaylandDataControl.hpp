#pragma once

// The clipboard and the primary selection of a Wayland seat, through the data-control protocol
// that KWin and the wlroots compositors offer to clipboard tools (ext-data-control-v1 where the
// compositor offers it, the wlroots one otherwise): read without a focused window,
// and owned with data of our own, which a thread of its own gives to each app that asks until
// another client takes the selection over. Its forms' types are MIME types. GNOME Shell does not
// offer it.

#include "Platform/Clipboard/SelectionClipboard.hpp"

#include <memory>
#include <thread>

namespace kestrune {

class WaylandDataControl final : public SelectionClipboard {
public:
    // `display` as in $WAYLAND_DISPLAY (a socket name in $XDG_RUNTIME_DIR, or an absolute path);
    // empty for $WAYLAND_DISPLAY itself. Fails with a sentence for the log when there is no
    // compositor, no seat, or no data control. The selections are known when this returns.
    static std::expected<std::unique_ptr<WaylandDataControl>, std::string>
    open(const std::string& display = {});
    ~WaylandDataControl() override;
    WaylandDataControl(const WaylandDataControl&) = delete;
    WaylandDataControl& operator=(const WaylandDataControl&) = delete;

    std::expected<std::optional<std::string>, ReadFailure>
    readText(Selection selection, std::chrono::milliseconds patience) override;
    std::expected<std::vector<Format>, ReadFailure> readAll(Selection selection,
                                                            std::chrono::milliseconds patience) override;
    void own(Selection selection, std::vector<Format> formats) override;
    std::vector<Format> textFormats(const std::string& text) const override;
    std::uint64_t changeCount() const override;
    // The wlroots data control of the first version has no primary selection.
    bool sharesPrimarySelection() const override;
    // False once the compositor went away or ended the device.
    bool isConnected() const;

    struct State;

private:
    explicit WaylandDataControl(std::unique_ptr<State> state);
    void run(std::stop_token stop);

    std::unique_ptr<State> state_;
    std::jthread thread_;
};

} // namespace kestrune
