#pragma once

// The X11 clipboard and the primary selection, as a client of its own: it reads what the owner
// of a selection offers, and owns a selection to offer data of its own, answering other clients
// from a thread of its own until another client takes the selection over. Data of any size goes
// both ways, in pieces where it does not fit one request. Its forms' types are target names
// ("UTF8_STRING", "text/html"); the clipboard is the CLIPBOARD selection, the primary PRIMARY.

#include "Platform/Clipboard/SelectionClipboard.hpp"

#include <atomic>
#include <memory>
#include <mutex>

namespace kestrune {

class X11Clipboard final : public SelectionClipboard {
public:
    // `display` as in $DISPLAY; empty opens $DISPLAY itself. Fails with a sentence for the log.
    static std::expected<std::unique_ptr<X11Clipboard>, std::string> open(const std::string& display = {});
    // What this client owns of the clipboard goes to the desktop's clipboard manager first, where
    // one runs (`handOver`), so that it outlives the client.
    ~X11Clipboard() override;
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // The selection's text, waiting at most `patience` for each form of text; none when there is
    // no owner or it declines every form of text; the first form that did not come whole when no
    // other gives text. Blocks; readers take turns.
    std::expected<std::optional<std::string>, ReadFailure>
    readText(Selection selection, std::chrono::milliseconds patience) override;
    // Every form the owner offers, in its order; none without an owner. Each form, and each piece
    // of one sent in pieces, may take `patience`. A form the owner declines to give is left out;
    // one that does not come in time, breaks off or is too large fails the whole read. Blocks.
    std::expected<std::vector<Format>, ReadFailure> readAll(Selection selection,
                                                            std::chrono::milliseconds patience) override;

    // Offers these forms as the selection's owner; no forms clears the selection.
    void own(Selection selection, std::vector<Format> formats) override;
    // UTF8_STRING and UTF-8 text/plain; STRING and TEXT too for ASCII.
    std::vector<Format> textFormats(const std::string& text) const override;

    // Asks the clipboard manager to keep every form of the clipboard this client owns, and waits
    // while it reads them, until it is done or has asked for nothing for `patience`. True once
    // the manager says it keeps them; false at once when this client owns no clipboard or no
    // manager runs.
    bool handOver(std::chrono::milliseconds patience);

    // Grows each time this client takes a selection or another client takes one from it.
    std::uint64_t changeCount() const override { return changes_->load(); }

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
