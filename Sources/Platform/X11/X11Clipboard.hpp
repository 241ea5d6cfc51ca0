#pragma once

// The X11 clipboard and the primary selection, as a client of its own: it reads what the owner
// of a selection offers, and owns a selection to offer data of its own, answering other clients
// from a thread of its own until another client takes the selection over.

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

    // Largest data read or offered; bigger forms are left out.
    static constexpr std::size_t maxFormatBytes = 16 << 20;

    // `display` as in $DISPLAY; empty opens $DISPLAY itself. Fails with a sentence for the log.
    static std::expected<std::unique_ptr<X11Clipboard>, std::string> open(const std::string& display = {});
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // The selection's text, waiting at most `patience` for its owner; none when there is no
    // owner, it offers no text or does not answer. Blocks; readers take turns.
    std::optional<std::string> readText(Selection selection, std::chrono::milliseconds patience);
    // Every form the owner offers, in its order; none without an owner. Blocks.
    std::vector<Format> readAll(Selection selection, std::chrono::milliseconds patience);

    // Offers these forms as the selection's owner; no forms clears the selection.
    void own(Selection selection, std::vector<Format> formats);
    // The forms of plain text for `text`.
    static std::vector<Format> textFormats(const std::string& text);

    // Grows each time this client takes a selection or another client takes one from it.
    std::uint64_t changeCount() const { return changes_->load(); }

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
