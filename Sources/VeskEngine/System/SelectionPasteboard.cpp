/*
 * Turns the blocking selection clipboard into calls that answer on the main loop. Reads and
 * snapshots run elsewhere with their own share of the clipboard, then pass through offTheMainLoop,
 * which delivers the result if the pasteboard still exists. Writing and restoring take ownership
 * of the clipboard directly on the calling thread.
 */
#include "VeskEngine/System/SelectionPasteboard.hpp"

#include "Platform/Executors/OffMainThread.hpp"
#include "Platform/Logging/Log.hpp"

#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

// Value has to be named by the caller, as it cannot be deduced from the two functions. If the
// pasteboard is destroyed first, the result is dropped and done is not called.
template <class Value, class Work, class Done>
void offTheMainLoop(Executor& mainLoop, std::weak_ptr<bool> alive, Work work, Done done) {
    OffMainThread::run(mainLoop, std::move(work),
                       [alive = std::move(alive), done = std::move(done)](Value value) mutable {
                           if (alive.lock()) {
                               done(std::move(value));
                           }
                       });
}

} // namespace

SelectionPasteboard::SelectionPasteboard(std::shared_ptr<SelectionClipboard> clipboard, Executor& mainLoop)
    : clipboard_(std::move(clipboard))
    , mainLoop_(mainLoop) {}

std::uint64_t SelectionPasteboard::changeCount() const {
    return clipboard_->changeCount();
}

void SelectionPasteboard::readString(TextDone done) {
    readText(SelectionClipboard::Selection::clipboard, std::move(done));
}

void SelectionPasteboard::readSelection(TextDone done) {
    if (!clipboard_->sharesPrimarySelection()) {
        // Said as it is, rather than as "nothing is selected"; told later, as a read would be.
        mainLoop_.post([alive = std::weak_ptr(alive_), done = std::move(done)]() mutable {
            // Posting delays the answer, so the pasteboard may be gone by now, just as after a
            // real read.
            if (alive.lock()) {
                done(std::unexpected(SystemCommandError::selectionNotShared()));
            }
        });
        return;
    }
    readText(SelectionClipboard::Selection::primary, std::move(done));
}

void SelectionPasteboard::readText(SelectionClipboard::Selection selection, TextDone done) {
    offTheMainLoop<SystemResult<std::optional<std::string>>>(
        mainLoop_, alive_,
        [clipboard = clipboard_, selection]() -> SystemResult<std::optional<std::string>> {
            // Blocks this thread while the owning app supplies the text, which is why it must not
            // run on the main loop.
            auto text = clipboard->readText(selection, patience);
            if (!text) {
                logger(LogCategory::desktop)
                    .warn("the selection's {} {}", text.error().type, text.error().reason);
                // The message names the format that failed, or the reason where the error has no
                // format.
                return std::unexpected(SystemCommandError::clipboardUnreadable(
                    text.error().type.empty() ? text.error().reason : text.error().type));
            }
            return std::move(*text);
        },
        std::move(done));
}

void SelectionPasteboard::writeString(std::string text) {
    clipboard_->own(SelectionClipboard::Selection::clipboard, clipboard_->textFormats(text));
}

void SelectionPasteboard::snapshot(SnapshotDone done) {
    offTheMainLoop<SystemResult<PasteboardSnapshot>>(
        mainLoop_, alive_,
        [clipboard = clipboard_]() -> SystemResult<PasteboardSnapshot> {
            auto formats = clipboard->readAll(SelectionClipboard::Selection::clipboard, patience);
            // One unreadable format fails the whole snapshot, so a later restore cannot put back a
            // clipboard that lost part of its content.
            if (!formats) {
                logger(LogCategory::desktop)
                    .warn("the clipboard's {} {}: it is left as it is", formats.error().type,
                          formats.error().reason);
                return std::unexpected(
                    SystemCommandError::systemRefused("clipboard " + formats.error().type));
            }
            PasteboardSnapshot snapshot;
            // An empty clipboard gives a snapshot with no items; otherwise a single item holds
            // every format, in the order read.
            if (!formats->empty()) {
                auto& item = snapshot.items.emplace_back();
                for (SelectionClipboard::Format& format : *formats) {
                    item.push_back({std::move(format.type), std::move(format.data)});
                }
            }
            return snapshot;
        },
        std::move(done));
}

void SelectionPasteboard::restore(PasteboardSnapshot snapshot) {
    // A selection is one offer, on X11 as under Wayland: the forms of every item are offered
    // together.
    std::vector<SelectionClipboard::Format> formats;
    // Two items with two entries and one entry become three formats in that order; a snapshot
    // without items passes on an empty list.
    for (auto& item : snapshot.items) {
        for (PasteboardSnapshot::Entry& entry : item) {
            formats.push_back({std::move(entry.type), std::move(entry.data)});
        }
    }
    clipboard_->own(SelectionClipboard::Selection::clipboard, std::move(formats));
}

} // namespace kestrune
