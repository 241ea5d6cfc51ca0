/*
 * Reads, writes, saves and restores the X11 selections through a shared X11Clipboard. Reads and
 * snapshots can wait on other programs, so they go through offMainLoop, which does the work off
 * the main thread and hands the result to `done`. Writing and restoring call the clipboard
 * directly, on the caller's thread, by taking ownership of the CLIPBOARD selection.
 */
#include "VeskEngine/System/X11Pasteboard.hpp"

#include "Platform/Executors/OffMainThread.hpp"
#include "Platform/Logging/Log.hpp"
#include "Platform/X11/X11Clipboard.hpp"

#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

// Value comes first because it can't be deduced and callers must spell it out. `alive` is weak, so
// pending work doesn't prolong it: once the pasteboard is gone the result is dropped and `done` is
// not called.
template <class Value, class Work, class Done>
void offMainLoop(Executor& mainLoop, std::weak_ptr<bool> alive, Work work, Done done) {
    OffMainThread::run(mainLoop, std::move(work),
                       [alive = std::move(alive), done = std::move(done)](Value value) mutable {
                           if (alive.lock()) {
                               done(std::move(value));
                           }
                       });
}

} // namespace

X11Pasteboard::X11Pasteboard(std::shared_ptr<X11Clipboard> clipboard, Executor& mainLoop)
    : clipboard_(std::move(clipboard))
    , mainLoop_(mainLoop) {}

std::uint64_t X11Pasteboard::changeCount() const {
    return clipboard_->changeCount();
}

void X11Pasteboard::readString(TextDone done) {
    readText(X11Clipboard::Selection::clipboard, std::move(done));
}

void X11Pasteboard::readSelection(TextDone done) {
    readText(X11Clipboard::Selection::primary, std::move(done));
}

void X11Pasteboard::readText(X11Clipboard::Selection selection, TextDone done) {
    offMainLoop<SystemResult<std::optional<std::string>>>(
        mainLoop_, alive_,
        [clipboard = clipboard_, selection]() -> SystemResult<std::optional<std::string>> {
            // The work holds its own shared reference to the clipboard instead of `this`, so the
            // pasteboard may be destroyed while the read is still running.
            auto text = clipboard->readText(selection, patience);
            if (!text) {
                logger(LogCategory::desktop)
                    .warn("the selection's {} {}", text.error().target, text.error().reason);
                return std::unexpected(SystemCommandError::clipboardUnreadable(text.error().target));
            }
            return std::move(*text);
        },
        std::move(done));
}

void X11Pasteboard::writeString(std::string text) {
    clipboard_->own(X11Clipboard::Selection::clipboard, X11Clipboard::textFormats(text));
}

void X11Pasteboard::snapshot(SnapshotDone done) {
    offMainLoop<SystemResult<PasteboardSnapshot>>(
        mainLoop_, alive_,
        [clipboard = clipboard_]() -> SystemResult<PasteboardSnapshot> {
            auto formats = clipboard->readAll(X11Clipboard::Selection::clipboard, patience);
            if (!formats) {
                logger(LogCategory::desktop)
                    .warn("the clipboard's {} {}: it is left as it is", formats.error().target,
                          formats.error().reason);
                // An unreadable clipboard yields an error, not an empty snapshot, so the caller
                // can tell it from a clipboard that held nothing.
                return std::unexpected(
                    SystemCommandError::systemRefused("CLIPBOARD " + formats.error().target));
            }
            PasteboardSnapshot snapshot;
            // All formats go into a single item. With no formats, the snapshot has no items at all
            // rather than one empty item.
            if (!formats->empty()) {
                auto& item = snapshot.items.emplace_back();
                for (X11Clipboard::Format& format : *formats) {
                    item.push_back({std::move(format.target), std::move(format.data)});
                }
            }
            return snapshot;
        },
        std::move(done));
}

void X11Pasteboard::restore(PasteboardSnapshot snapshot) {
    // X11 has one item per selection: the forms of every item are offered together.
    std::vector<X11Clipboard::Format> formats;
    // Order is kept but the borders between items are lost: items {a, b} and {c} are offered as a,
    // b, c.
    for (auto& item : snapshot.items) {
        for (PasteboardSnapshot::Entry& entry : item) {
            formats.push_back({std::move(entry.type), std::move(entry.data)});
        }
    }
    clipboard_->own(X11Clipboard::Selection::clipboard, std::move(formats));
}

} // namespace kestrune
