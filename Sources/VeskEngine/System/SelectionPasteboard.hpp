#pragma once

#include "Platform/Clipboard/SelectionClipboard.hpp"
#include "VeskEngine/System/SystemServices.hpp"

#include <chrono>
#include <memory>

namespace kestrune {

class Executor;

// The desktop's clipboard, as the session's selection clipboard reaches it (X11's selections, or
// a Wayland compositor's data control): the clipboard for copying and pasting, the primary
// selection for the text selected now. Reads wait for the owning app away from the main loop,
// within a time limit for each piece.
class SelectionPasteboard final : public PasteboardAccessing {
public:
    // Apps render a format when it is asked for: an office suite takes a while for an image.
    static constexpr std::chrono::milliseconds patience{2000};

    SelectionPasteboard(std::shared_ptr<SelectionClipboard> clipboard, Executor& mainLoop);

    std::uint64_t changeCount() const override;
    // Fail with `clipboardUnreadable` naming the form of text that did not come.
    void readString(TextDone done) override;
    void readSelection(TextDone done) override;
    void writeString(std::string text) override;
    // Fails with `systemRefused` naming the format that could not be read whole.
    void snapshot(SnapshotDone done) override;
    void restore(PasteboardSnapshot snapshot) override;

private:
    void readText(SelectionClipboard::Selection selection, TextDone done);

    std::shared_ptr<SelectionClipboard> clipboard_;
    Executor& mainLoop_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace kestrune
