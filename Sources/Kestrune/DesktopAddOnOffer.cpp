/*
 * Takes the add-on's state from a blocking call on the worker, through a decision on the main
 * loop, to a notice, a question or silence. `start` and `answered` both hand their blocking call
 * to `awayFromTheMainLoop`, which brings the result back as a continuation: `consider` after the
 * state is read, `finished` after an install. The shared `Return` record links the two threads and
 * outlives the offer when work is still under way, so a late result finds cleared pointers instead
 * of a destroyed object.
 */
#include "Kestrune/DesktopAddOnOffer.hpp"

#include "Kestrune/AppCoordinator.hpp"
#include "Kestrune/LiveServices.hpp"
#include "Platform/Executors/Executor.hpp"
#include "Platform/Executors/OffMainThread.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Session/Environment.hpp"
#include "VeskContext/DesktopAddOnInstaller.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Services/FlagStore.hpp"

#include <utility>

namespace kestrune {

namespace {

class InstalledByInstaller final : public DesktopAddOnOffer::AddOn {
public:
    // The result of `forDesktop` is dereferenced unchecked, so this may be built only for a
    // desktop kind that has an installer; the switch in `DesktopAddOnOffer::forDesktop` sees to
    // that with Plasma and GNOME.
    InstalledByInstaller(const DesktopSession& desktop, const UserFolders& folders,
                         const EnvironmentVariables& environment, std::shared_ptr<DBusConnection> sessionBus)
        : installer_(*DesktopAddOnInstaller::forDesktop(
              desktop.kind, desktop.version,
              DesktopAddOnInstaller::Places::ofSession(folders, environment, std::move(sessionBus)),
              files_)) {}

    std::optional<Standing> standing() const override {
        const DesktopAddOnStatus status = installer_.status();
        // An unknown state counts as nothing to report, like a running add-on: `consider` then
        // neither tells nor asks.
        if (status.state == DesktopAddOnState::running || status.state == DesktopAddOnState::unknown) {
            return std::nullopt;
        }
        return Standing{installer_.statusSentence(status), DesktopAddOnInstaller::installFixes(status.state)};
    }
    std::string installedNotice() const override { return installer_.installedNotice(); }
    std::expected<void, std::string> install() override {
        if (auto installed = installer_.install(); !installed) {
            return std::unexpected(installed.error().message());
        }
        return {};
    }

private:
    // Must stay declared before `installer_`, whose construction is handed this object: members
    // are built in declaration order and destroyed in reverse.
    LocalFileSystem files_;
    DesktopAddOnInstaller installer_;
};

} // namespace

// The way back from the worker: the desktop's answer and the install may outlast the offer, and
// the main loop too once the application is quitting, so what it reaches is cleared under a lock
// when the offer goes.
struct DesktopAddOnOffer::Return {
    std::mutex lock;
    Executor* mainLoop = nullptr;
    DesktopAddOnOffer* offer = nullptr;
};

DesktopAddOnOffer::DesktopAddOnOffer(Parts parts)
    : parts_(std::move(parts))
    , return_(std::make_shared<Return>()) {
    return_->mainLoop = &parts_.mainLoop;
    return_->offer = this;
}

DesktopAddOnOffer::~DesktopAddOnOffer() {
    // Waits for a worker that is just posting to the main loop; whoever takes the lock afterwards
    // finds both pointers null and drops its result.
    std::scoped_lock lock(return_->lock);
    return_->mainLoop = nullptr;
    return_->offer = nullptr;
}

std::shared_ptr<DesktopAddOnOffer::AddOn>
DesktopAddOnOffer::forDesktop(const DesktopSession& desktop, const UserFolders& folders,
                              const EnvironmentVariables& environment,
                              std::shared_ptr<DBusConnection> sessionBus) {
    switch (desktop.kind) {
    case DesktopKind::plasma:
    case DesktopKind::gnome:
        return std::make_shared<InstalledByInstaller>(desktop, folders, environment, std::move(sessionBus));
    case DesktopKind::none:
    case DesktopKind::x11:
    case DesktopKind::wlroots:
        return nullptr;
    }
    return nullptr;
}

std::unique_ptr<DesktopAddOnOffer>
DesktopAddOnOffer::onThisDesktop(Prompt& prompt, AppCoordinator& coordinator, Executor& mainLoop,
                                 const DesktopSession& desktop, const UserFolders& folders,
                                 std::shared_ptr<DBusConnection> sessionBus) {
    auto addOn = forDesktop(desktop, folders, ProcessEnvironment().variables(), std::move(sessionBus));
    if (!addOn) {
        return nullptr;
    }
    return std::make_unique<DesktopAddOnOffer>(
        Parts{.addOn = std::move(addOn),
              .preferences = coordinator.services().preferences(),
              .prompt = prompt,
              .mainLoop = mainLoop,
              .worker = OffMainThread::background(),
              .reportFailure = [&coordinator](const std::string& sentence) {
                  coordinator.runtime().setFailureMessage(sentence);
              }});
}

void DesktopAddOnOffer::start() {
    if (std::exchange(started_, true)) {
        return;
    }
    // Asking the desktop waits on it, up to a second a call: away from the main loop, so that the
    // window's first frame does not wait with it.
    awayFromTheMainLoop([addOn = parts_.addOn]() -> Continuation {
        // The init-capture runs `standing()` here, on the worker; only the body, with the finished
        // value, runs on the main loop. The captured `addOn` pointer keeps the add-on alive should
        // the offer go meanwhile.
        return [standing = addOn->standing()](DesktopAddOnOffer& offer) { offer.consider(standing); };
    });
}

void DesktopAddOnOffer::consider(const std::optional<AddOn::Standing>& standing) {
    if (!standing) {
        return;
    }
    // Comes before the look at `declinedKey`, so an earlier "not now" silences the question but
    // not these notices.
    if (!standing->installFixes) {
        parts_.prompt.tell(standing->sentence);
        return;
    }
    if (parts_.preferences->boolForKey(declinedKey)) {
        return;
    }
    std::weak_ptr<Return> back = return_;
    parts_.prompt.ask(standing->sentence, [back](bool install) {
        // The question may be answered after the offer is gone. The pointer is read without the
        // lock because it is cleared on this same main loop.
        if (auto alive = back.lock(); alive && alive->offer != nullptr) {
            alive->offer->answered(install);
        }
    });
}

void DesktopAddOnOffer::answered(bool install) {
    if (!install) {
        parts_.preferences->set(true, declinedKey);
        return;
    }
    // A second yes while an install runs is dropped; `finished` clears the flag.
    if (std::exchange(installing_, true)) {
        return;
    }
    awayFromTheMainLoop([addOn = parts_.addOn]() -> Continuation {
        return [outcome = addOn->install()](DesktopAddOnOffer& offer) { offer.finished(outcome); };
    });
}

void DesktopAddOnOffer::awayFromTheMainLoop(std::function<Continuation()> work) {
    parts_.worker.post([work = std::move(work), back = return_] {
        Continuation then = work();
        // Taken only once the blocking work is done, so the destructor never waits for an install,
        // and held across the post, so the main loop cannot be let go between the check and its
        // use.
        std::scoped_lock lock(back->lock);
        if (back->mainLoop == nullptr) {
            return;
        }
        back->mainLoop->post([back, then = std::move(then)] {
            DesktopAddOnOffer* offer = nullptr;
            {
                // Released before the continuation runs, which may take the same non-recursive
                // lock again, for instance if it leads to the offer's destruction.
                std::scoped_lock stillThere(back->lock);
                offer = back->offer;
            }
            if (offer != nullptr) {
                then(*offer);
            }
        });
    });
}

void DesktopAddOnOffer::finished(const std::expected<void, std::string>& outcome) {
    installing_ = false;
    if (outcome) {
        parts_.prompt.tell(parts_.addOn->installedNotice());
    } else {
        parts_.reportFailure(outcome.error());
    }
}

} // namespace kestrune
