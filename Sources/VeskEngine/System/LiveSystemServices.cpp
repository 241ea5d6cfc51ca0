#include "VeskEngine/System/LiveSystemServices.hpp"

#include "Platform/Log.hpp"
#include "Platform/X11/X11Clipboard.hpp"
#include "Platform/X11/X11KeyboardGroups.hpp"
#include "VeskEngine/System/X11InputSources.hpp"
#include "VeskEngine/System/X11Pasteboard.hpp"

#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

// A clipboard with nothing on it, where no X11 display can be reached.
class NoPasteboard final : public PasteboardAccessing {
public:
    std::uint64_t changeCount() const override { return 0; }
    void readString(TextDone done) override { done(std::nullopt); }
    void readSelection(TextDone done) override { done(std::nullopt); }
    void writeString(std::string) override {}
    void snapshot(SnapshotDone done) override { done(PasteboardSnapshot{}); }
    void restore(PasteboardSnapshot) override {}
};

std::unique_ptr<PasteboardAccessing> pasteboardOn(const std::string& display, Executor& mainLoop) {
    auto clipboard = X11Clipboard::open(display);
    if (!clipboard) {
        logger(LogCategory::desktop).warn("no clipboard: {}", clipboard.error());
        return std::make_unique<NoPasteboard>();
    }
    return std::make_unique<X11Pasteboard>(std::shared_ptr<X11Clipboard>(std::move(*clipboard)), mainLoop);
}

std::unique_ptr<InputSourceSwitching> inputSourcesOn(const std::string& display) {
    auto groups = X11KeyboardGroups::open(display);
    if (!groups) {
        logger(LogCategory::desktop).warn("no keyboard layouts: {}", groups.error());
        return std::make_unique<X11InputSources>(nullptr);
    }
    return std::make_unique<X11InputSources>(std::move(*groups));
}

} // namespace

LiveSystemServices::LiveSystemServices(SystemOpening& opener, EventPosting& poster, Executor& mainLoop,
                                       const UserFolders& folders, const DBusBuses& buses,
                                       const std::string& display)
    : opener_(opener)
    , poster_(poster)
    , power_(buses, DBusPower::environmentSeat(), mainLoop)
    , trash_(XdgTrash::homeTrash(folders), mainLoop)
    , colors_(buses.session, mainLoop)
    , search_(buses, mainLoop)
    , pasteboard_(pasteboardOn(display, mainLoop))
    , inputSources_(inputSourcesOn(display)) {}

LiveSystemServices::~LiveSystemServices() = default;

} // namespace kestrune
