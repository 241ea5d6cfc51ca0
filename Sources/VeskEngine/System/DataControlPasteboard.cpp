/*
 * Reads and writes the Wayland selections through a shared clipboard object. Reading content can
 * wait on another program, so it runs away from the main loop and brings its result back through
 * one helper; writes go to the clipboard object on the calling thread and report no outcome. Work
 * sent away holds its own reference to the clipboard and does not touch the pasteboard, which may
 * be destroyed meanwhile.
 */
#include "VeskEngine/System/DataControlPasteboard.hpp"

#include "Platform/Executors/OffMainThread.hpp"
#include "Platform/Logging/Log.hpp"

#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

// `Value` can't be deduced, so the caller names it; it has to match what `work` returns. `alive`
// is checked on delivery: once the pasteboard is gone, `done` is dropped uncalled.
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

DataControlPasteboard::DataControlPasteboard(std::shared_ptr<WaylandDataControl> clipboard,
                                             Executor& mainLoop)
    : clipboard_(std::move(clipboard))
    , mainLoop_(mainLoop) {}

std::uint64_t DataControlPasteboard::changeCount() const {
    return clipboard_->changeCount();
}

void DataControlPasteboard::readString(TextDone done) {
    readText(WaylandDataControl::Selection::clipboard, std::move(done));
}

void DataControlPasteboard::readSelection(TextDone done) {
    readText(WaylandDataControl::Selection::primary, std::move(done));
}

void DataControlPasteboard::readText(WaylandDataControl::Selection selection, TextDone done) {
    offTheMainLoop<SystemResult<std::optional<std::string>>>(
        mainLoop_, alive_,
        [clipboard = clipboard_, selection]() -> SystemResult<std::optional<std::string>> {
            auto text = clipboard->readText(selection, patience);
            if (!text) {
                logger(LogCategory::desktop)
                    .warn("the selection's {} {}", text.error().type, text.error().reason);
                // The error carries the format's type, or the reason when the type is empty, so
                // its text says something in both cases.
                return std::unexpected(SystemCommandError::clipboardUnreadable(
                    text.error().type.empty() ? text.error().reason : text.error().type));
            }
            return std::move(*text);
        },
        std::move(done));
}

void DataControlPasteboard::writeString(std::string text) {
    clipboard_->own(WaylandDataControl::Selection::clipboard, WaylandDataControl::textFormats(text));
}

// Gives a full snapshot or an error. Nothing partial is handed over on a failed read, since
// restoring it would lose formats.
void DataControlPasteboard::snapshot(SnapshotDone done) {
    offTheMainLoop<SystemResult<PasteboardSnapshot>>(
        mainLoop_, alive_,
        [clipboard = clipboard_]() -> SystemResult<PasteboardSnapshot> {
            auto formats = clipboard->readAll(WaylandDataControl::Selection::clipboard, patience);
            if (!formats) {
                logger(LogCategory::desktop)
                    .warn("the clipboard's {} {}: it is left as it is", formats.error().type,
                          formats.error().reason);
                return std::unexpected(
                    SystemCommandError::systemRefused("clipboard " + formats.error().type));
            }
            PasteboardSnapshot snapshot;
            // An empty clipboard gives a snapshot without items rather than one empty item.
            // Otherwise the formats become a single item and keep their order.
            if (!formats->empty()) {
                auto& item = snapshot.items.emplace_back();
                for (WaylandDataControl::Format& format : *formats) {
                    item.push_back({std::move(format.type), std::move(format.data)});
                }
            }
            return snapshot;
        },
        std::move(done));
}

void DataControlPasteboard::restore(PasteboardSnapshot snapshot) {
    // A Wayland selection is one offer: the forms of every item are offered together.
    std::vector<WaylandDataControl::Format> formats;
    // Items {a, b} and {c} become the list a, b, c. A snapshot taken by `snapshot` has at most one
    // item, so its formats return in the order they were read. The data is moved, as this call
    // owns the snapshot.
    for (auto& item : snapshot.items) {
        for (PasteboardSnapshot::Entry& entry : item) {
            formats.push_back({std::move(entry.type), std::move(entry.data)});
        }
    }
    clipboard_->own(WaylandDataControl::Selection::clipboard, std::move(formats));
}

} // namespace kestrune
