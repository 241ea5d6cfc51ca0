#pragma once

// The clipboard and the primary selection of a Wayland seat, through the data-control protocol
// that KWin and the wlroots compositors offer to clipboard tools: read without a focused window,
// and owned with data of our own, which a thread of its own gives to each app that asks until
// another client takes the selection over. GNOME Shell does not offer it.

#include <chrono>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kestrune {

class WaylandDataControl {
public:
    // The clipboard is what copy and paste use; the primary selection holds the text selected now.
    enum class Selection { clipboard, primary };

    // One form of the data: a MIME type and its bytes.
    struct Format {
        std::string type;
        std::string data;
        bool operator==(const Format&) const = default;
    };

    // A form that could not be read whole: its type and what went wrong, for the log.
    struct ReadFailure {
        std::string type;
        std::string reason;
        bool operator==(const ReadFailure&) const = default;
    };

    // Most bytes taken from one selection in one read: a larger one is not read at all.
    static constexpr std::size_t maxSelectionBytes = std::size_t(512) << 20;

    // `display` as in $WAYLAND_DISPLAY (a socket name in $XDG_RUNTIME_DIR, or an absolute path);
    // empty for $WAYLAND_DISPLAY itself. Fails with a sentence for the log when there is no
    // compositor, no seat, or no data control. The selections are known when this returns.
    static std::expected<std::unique_ptr<WaylandDataControl>, std::string>
    open(const std::string& display = {});
    ~WaylandDataControl();
    WaylandDataControl(const WaylandDataControl&) = delete;
    WaylandDataControl& operator=(const WaylandDataControl&) = delete;

    // The selection's text, waiting at most `patience` for each piece; none when it is empty or
    // offers no text; the form of text that did not come whole otherwise. Blocks.
    std::expected<std::optional<std::string>, ReadFailure> readText(Selection selection,
                                                                    std::chrono::milliseconds patience);
    // Every form the selection offers, in its order; none when it is empty. A form that does not
    // come in time, or is too large, fails the whole read. Blocks.
    std::expected<std::vector<Format>, ReadFailure> readAll(Selection selection,
                                                            std::chrono::milliseconds patience);

    // Offers these forms as the selection; no forms clears it.
    void own(Selection selection, std::vector<Format> formats);
    // The forms of plain text for `text`.
    static std::vector<Format> textFormats(const std::string& text);

    // Grows each time this client sets the clipboard or another client sets it.
    std::uint64_t changeCount() const;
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
