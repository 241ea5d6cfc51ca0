/*
 * Picks the frontmost-app backend once, from the kind of session, and hands it the main loop and
 * the entry folders. Callers get a usable object in every case: where nothing can be followed, it
 * is a stand-by that reports no app and ignores observers. They need no null check.
 */
#include "VeskContext/SessionAppActivations.hpp"

#include "VeskContext/BridgeAppActivations.hpp"
#include "VeskContext/WlrootsAppActivations.hpp"
#include "VeskContext/X11AppActivations.hpp"

namespace kestrune {

namespace {

// An observer given to this one is dropped and never called.
class NoAppActivations final : public AppActivations {
public:
    std::optional<ActivatedApp> frontmost() override { return std::nullopt; }
    void observe(Observer) override {}
    void stopObserving() override {}
};

} // namespace

std::shared_ptr<AppActivations> sessionAppActivations(const DesktopSession& session, Executor& mainLoop,
                                                      std::vector<std::filesystem::path> entryFolders,
                                                      std::shared_ptr<DesktopBridge> bridge) {
    switch (session.kind) {
    case DesktopKind::x11:
        return std::make_shared<X11AppActivations>(mainLoop, std::move(entryFolders), session.x11Display);
    case DesktopKind::wlroots:
        return std::make_shared<WlrootsAppActivations>(mainLoop, std::move(entryFolders),
                                                       session.waylandDisplay);
    case DesktopKind::plasma:
    case DesktopKind::gnome:
        // The bridge may be null. Plasma and GNOME then end up with the same empty backend as a
        // session without a display.
        if (bridge) {
            return std::make_shared<BridgeAppActivations>(mainLoop, std::move(entryFolders),
                                                          std::move(bridge));
        }
        break;
    case DesktopKind::none:
        break;
    }
    return std::make_shared<NoAppActivations>();
}

} // namespace kestrune
