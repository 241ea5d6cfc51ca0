#include "VeskEngine/System/LiveSystemServices.hpp"

#include "Platform/Clipboard/ShellClipboard.hpp"
#include "Platform/Logging/Log.hpp"
#include "Platform/Wayland/WaylandDataControl.hpp"
#include "Platform/X11/X11Clipboard.hpp"
#include "Platform/X11/X11KeyboardGroups.hpp"
#include "VeskEngine/System/DesktopInputSourceSwitching.hpp"
#include "VeskEngine/System/SelectionPasteboard.hpp"
#include "VeskEngine/System/X11InputSources.hpp"

#include <functional>
#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

// Where no clipboard can be reached: every read says why, and writes go nowhere.
class UnreachablePasteboard final : public PasteboardAccessing {
public:
    // The reason is a short name such as "X11", which ends up in the text shown to the user; the
    // detailed error goes to the log instead.
    explicit UnreachablePasteboard(std::string reason)
        : reason_(std::move(reason)) {}

    // A constant count: comparing two readings finds no change, which is true of a clipboard that
    // cannot be reached.
    std::uint64_t changeCount() const override { return 0; }
    // The callback runs before this call returns, unlike a SelectionPasteboard read, which answers
    // later from the main loop. A caller must be ready for both.
    void readString(TextDone done) override { done(unreadable()); }
    void readSelection(TextDone done) override { done(unreadable()); }
    void writeString(std::string) override {}
    void snapshot(SnapshotDone done) override { done(unreadable()); }
    void restore(PasteboardSnapshot) override {}

private:
    std::unexpected<SystemCommandError> unreadable() const {
        return std::unexpected(SystemCommandError::clipboardUnreadable(reason_));
    }

    std::string reason_;
};

std::unique_ptr<PasteboardAccessing> x11PasteboardOn(const std::string& display, Executor& mainLoop) {
    auto clipboard = X11Clipboard::open(display);
    if (!clipboard) {
        logger(LogCategory::desktop).warn("no clipboard: {}", clipboard.error());
        // The display may be missing or refuse the connection; the command still gets an object to
        // call, and its reads carry this name as the reason.
        return std::make_unique<UnreachablePasteboard>("X11");
    }
    // Shared ownership is needed because SelectionPasteboard hands a share of the clipboard to
    // each read it runs away from the main loop, and such a read can outlast the pasteboard.
    return std::make_unique<SelectionPasteboard>(std::shared_ptr<X11Clipboard>(std::move(*clipboard)),
                                                 mainLoop);
}

std::unique_ptr<PasteboardAccessing> dataControlPasteboardOn(const std::string& display, Executor& mainLoop) {
    auto clipboard = WaylandDataControl::open(display);
    if (!clipboard) {
        logger(LogCategory::desktop).warn("no clipboard: {}", clipboard.error());
        return std::make_unique<UnreachablePasteboard>("Wayland data control");
    }
    return std::make_unique<SelectionPasteboard>(std::shared_ptr<WaylandDataControl>(std::move(*clipboard)),
                                                 mainLoop);
}

// The session's own clipboard: under Wayland the X server's holds only what Xwayland apps copied.
std::unique_ptr<PasteboardAccessing> pasteboardOf(const DesktopSession& session,
                                                  const std::shared_ptr<DesktopBridge>& bridge,
                                                  Executor& mainLoop) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a desktop kind is added. A kind that matches no case falls through to the last
    // return.
    switch (session.kind) {
    case DesktopKind::x11:
        return x11PasteboardOn(session.x11Display, mainLoop);
    case DesktopKind::wlroots:
    case DesktopKind::plasma:
        return dataControlPasteboardOn(session.waylandDisplay, mainLoop);
    case DesktopKind::gnome:
        // GNOME Shell lets no other client at the clipboard: our extension inside it reaches it.
        if (bridge) {
            // The bridge's presence is tested at the first clipboard command, as this function
            // runs then, but the pointer itself was fixed when the services were built.
            return std::make_unique<SelectionPasteboard>(std::make_shared<ShellClipboard>(bridge), mainLoop);
        }
        return std::make_unique<UnreachablePasteboard>("GNOME Shell");
    case DesktopKind::none:
        break;
    }
    return std::make_unique<UnreachablePasteboard>("no desktop session");
}

// The desktop's own sources where it has them; X11's keyboard groups on X11. Under Wayland the X
// server's groups are Xwayland's alone, which no Wayland app types with.
std::unique_ptr<InputSourceSwitching>
inputSourcesOf(const DesktopSession& session, const std::shared_ptr<DesktopInputSources>& desktopSources) {
    // This test comes before the session's kind is looked at, so desktop sources win on any
    // desktop that supplies them, X11 included.
    if (desktopSources) {
        return std::make_unique<DesktopInputSourceSwitching>(desktopSources);
    }
    if (session.kind != DesktopKind::x11) {
        // A null pointer here means there are no keyboard groups to work with; the object still
        // exists, so the wrapper's dereference holds.
        return std::make_unique<X11InputSources>(nullptr);
    }
    auto groups = X11KeyboardGroups::open(session.x11Display);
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
    // Opens nothing yet. The function must return a non-null pointer when it is called, since
    // service() dereferences the result without a check; each path of pasteboardOf and
    // inputSourcesOf returns an object.
    explicit OnFirstUse(std::function<std::unique_ptr<Service>()> open)
        : open_(std::move(open)) {}

protected:
    Service& service() const {
        // There is no lock around this test and assignment, so two threads could both open a
        // connection; the rule of staying on the main loop is what keeps it to one. If open_
        // throws, service_ stays null and the next call tries again.
        if (!service_) {
            service_ = open_();
        }
        return *service_;
    }

private:
    std::function<std::unique_ptr<Service>()> open_;
    // Mutable because changeCount() is const and may still be the call that opens the connection.
    mutable std::unique_ptr<Service> service_;
};

// The second base is inherited privately, so service() stays out of the public interface. Every
// override goes through it, which means that even asking for the change count connects to the
// display.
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
                                       const DesktopSession& session,
                                       std::shared_ptr<DesktopInputSources> desktopSources,
                                       std::shared_ptr<DesktopBridge> bridge)
    : opener_(opener)
    , poster_(poster)
    , desktop_(session.kind)
    , power_(buses, DBusPower::environmentSeat(), mainLoop)
    , trash_(XdgTrash::homeTrash(folders), mainLoop)
    , colors_(buses.session, mainLoop)
    , search_(buses, mainLoop)
    , pasteboard_(std::make_unique<PasteboardOnFirstUse>([session, bridge = std::move(bridge), &mainLoop] {
        return pasteboardOf(session, bridge, mainLoop);
    }))
    , inputSources_(std::make_unique<InputSourcesOnFirstUse>(
          [session, desktopSources] { return inputSourcesOf(session, desktopSources); })) {}

LiveSystemServices::~LiveSystemServices() = default;

} // namespace kestrune
