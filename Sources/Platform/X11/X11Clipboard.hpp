#pragma once

// The X11 clipboard and the primary selection, as a client of its own: it reads what the owner
// of a selection offers, and owns a selection to offer data of its own, answering other clients
// from a thread of its own until another client takes the selection over. Data of any size goes
// both ways, in pieces where it does not fit one request.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class X11Clipboard {
public:
    // CLIPBOARD is what copy and paste use; PRIMARY holds the text selected now.
    enum class Selection { clipboard, primary };

    // One form of the data: a target name ("UTF8_STRING", "text/html") and its bytes.
    struct Format {
        std::string target;
        std::string data;
        bool operator==(const Format&) const = default;
    };

    // A form that could not be read whole: its target and what went wrong, for the log.
    struct ReadFailure {
        std::string target;
        std::string reason;
        bool operator==(const ReadFailure&) const = default;
    };

    // Most bytes taken from one selection in one read: a larger one is not read at all.
    static constexpr std::size_t maxSelectionBytes = std::size_t(512) << 20;

    // `display` as in $DISPLAY; empty opens $DISPLAY itself. Fails with a sentence for the log.
    static std::expected<std::unique_ptr<X11Clipboard>, std::string> open(const std::string& display = {});
    // What this client owns of the clipboard goes to the desktop's clipboard manager first, where
    // one runs (`handOver`), so that it outlives the client.
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // The selection's text, waiting at most `patience` for each form of text; none when there is
    // no owner or it declines every form of text; the first form that did not come whole when no
    // other gives text. Blocks; readers take turns.
    std::expected<std::optional<std::string>, ReadFailure> readText(Selection selection,
                                                                    std::chrono::milliseconds patience);
    // Every form the owner offers, in its order; none without an owner. Each form, and each piece
    // of one sent in pieces, may take `patience`. A form the owner declines to give is left out;
    // one that does not come in time, breaks off or is too large fails the whole read. Blocks.
    std::expected<std::vector<Format>, ReadFailure> readAll(Selection selection,
                                                            std::chrono::milliseconds patience);

    // Offers these forms as the selection's owner; no forms clears the selection.
    void own(Selection selection, std::vector<Format> formats);
    // The forms of plain text for `text`.
    static std::vector<Format> textFormats(const std::string& text);

    // Asks the clipboard manager to keep every form of the clipboard this client owns, and waits
    // while it reads them, until it is done or has asked for nothing for `patience`. True once
    // the manager says it keeps them; false at once when this client owns no clipboard or no
    // manager runs.
    bool handOver(std::chrono::milliseconds patience);

    // Grows each time this client takes a selection or another client takes one from it.
    std::uint64_t changeCount() const { return changes_->load(); }

    // How long the manager may go quiet while it takes the clipboard over as this client closes.
    static constexpr std::chrono::milliseconds closingHandOverPatience{2000};

    struct Connection;

private:
    X11Clipboard(std::unique_ptr<Connection> reader, std::unique_ptr<Connection> owner);

    std::shared_ptr<std::atomic<std::uint64_t>> changes_;
    struct Owner;
    std::mutex readerMutex_;
    std::unique_ptr<Connection> reader_;
    std::unique_ptr<Owner> owner_;
};

} // namespace kestrune
