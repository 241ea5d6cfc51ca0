#pragma once

// A desktop's clipboard and primary selection as a client of its own reaches them: it reads what
// the selection's owner offers, and owns a selection to offer data of its own, answering other
// apps until another one takes the selection over. Reads block, so they are made away from the
// main loop; the rest is thread-safe.

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

class SelectionClipboard {
public:
    // The clipboard is what copy and paste use; the primary selection holds the text selected now.
    enum class Selection { clipboard, primary };

    // One form of the data: its type as the desktop names it ("UTF8_STRING", "text/html") and
    // its bytes.
    struct Format {
        std::string type;
        std::string data;
        bool operator==(const Format&) const = default;
    };

    // A form that could not be read whole: its type (empty when nothing was asked yet) and what
    // went wrong, for the log.
    struct ReadFailure {
        std::string type;
        std::string reason;
        bool operator==(const ReadFailure&) const = default;
    };

    // Most bytes taken from one selection in one read: a larger one is not read at all.
    static constexpr std::size_t maxSelectionBytes = std::size_t(512) << 20;

    virtual ~SelectionClipboard() = default;

    // The selection's text, waiting at most `patience` for each piece; none when it is empty or
    // offers no text; the form of text that did not come whole otherwise.
    virtual std::expected<std::optional<std::string>, ReadFailure>
    readText(Selection selection, std::chrono::milliseconds patience) = 0;
    // Every form the selection offers, in its order; none when it is empty. A form that does not
    // come in time, or is too large, fails the whole read.
    virtual std::expected<std::vector<Format>, ReadFailure> readAll(Selection selection,
                                                                    std::chrono::milliseconds patience) = 0;

    // Offers these forms as the selection; no forms clears it.
    virtual void own(Selection selection, std::vector<Format> formats) = 0;
    // The forms of plain text this desktop's apps read, for `text`.
    virtual std::vector<Format> textFormats(const std::string& text) const = 0;

    // Grows each time this client sets the clipboard or another client sets it.
    virtual std::uint64_t changeCount() const = 0;
    // Whether the desktop hands this client its primary selection at all; a desktop that does
    // not reads as one where nothing is selected.
    virtual bool sharesPrimarySelection() const { return true; }
};

} // namespace kestrune
