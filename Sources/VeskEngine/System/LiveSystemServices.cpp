#include "VeskEngine/System/LiveSystemServices.hpp"

#include "Platform/Logging/Log.hpp"
#include "Platform/X11/X11Clipboard.hpp"
#include "Platform/X11/X11KeyboardGroups.hpp"
#include "VeskEngine/System/X11InputSources.hpp"
#include "VeskEngine/System/X11Pasteboard.hpp"

#include <functional>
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

// A service whose connections to the display are made when a command first needs them: none is
// needed before the window shows, and most sessions never use them. Main loop only.
template <class Service> class OnFirstUse {
public:
    explicit OnFirstUse(std::function<std::unique_ptr<Service>()> open)
        : open_(std::move(open)) {}

protected:
    Service& service() const {
        if (!service_) {
            service_ = open_();
        }
        return *service_;
    }

private:
    std::function<std::unique_ptr<Service>()> open_;
    mutable std::unique_ptr<Service> service_;
};

class PasteboardOnFirstUse final : public PasteboardAccessing, OnFirstUse<PasteboardAccessing> {
public:
    using OnFirstUse::OnFirstUse;

    std::uint64_t changeCount() const override { return service().changeCount(); }
    void readString(TextDone done) override { service().readString(std::move(done)); }
    void readSelection(TextDone done) override { service().readSelection(std::move(done)); }
    void writeString(std::string text) override { service().writeString(std::move(text)); }
    void snapshot(SnapshotDone done) override { service().snapshot(std::move(done)); }
    void restore(PasteboardSnapshot snapshot) override { service().restore(std::move(snapshot)); }
};

class InputSourcesOnFirstUse final : public InputSourceSwitching, OnFirstUse<InputSourceSwitching> {
public:
    using OnFirstUse::OnFirstUse;

    SystemResult<std::vector<std::string>> selectableSourceIDs() override {
        return service().selectableSourceIDs();
    }
    std::optional<std::string> currentSourceID() override { return service().currentSourceID(); }
    SystemResult<void> select(const std::string& sourceID) override { return service().select(sourceID); }
};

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
    , pasteboard_(std::make_unique<PasteboardOnFirstUse>(
          [display, &mainLoop] { return pasteboardOn(display, mainLoop); }))
    , inputSources_(std::make_unique<InputSourcesOnFirstUse>([display] { return inputSourcesOn(display); })) {
}

LiveSystemServices::~LiveSystemServices() = default;

} // namespace kestrune
