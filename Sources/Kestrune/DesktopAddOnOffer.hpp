#pragma once

// Offers our desktop add-on (the KWin script on Plasma, the GNOME Shell extension on GNOME) once a
// start: when the desktop says it does not run (not in place, another version, off, failed), and
// the user has not said "not now" before, the question says why and offers the fix; where no
// install helps (a Shell newer than the extension, a new login still to come) it only tells. A
// "not now" is remembered in the preferences, a yes installs away from the main loop and tells how
// it went; the desktop is asked away from the main loop too. Desktops whose windows are seen
// without an add-on get no offer at all.
//
// Main loop only. The asking is the interface's (`Prompt`), the add-on the installer's (`AddOn`),
// so that tests run the whole decision on doubles and manual executors.

#include "Platform/Session/DesktopSession.hpp"
#include "Platform/Session/EnvironmentVariables.hpp"

#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

class AppCoordinator;
class DBusConnection;
class Executor;
class FlagStore;
struct UserFolders;

class DesktopAddOnOffer {
public:
    class AddOn {
    public:
        // Where the add-on stands when it does not run: the sentence for the user, and whether
        // `install()` puts it right (the sentence then ends in the question).
        struct Standing {
            std::string sentence;
            bool installFixes = false;

            bool operator==(const Standing&) const = default;
        };

        virtual ~AddOn() = default;
        // None while the add-on runs, or while the desktop cannot tell. Asks the desktop.
        virtual std::optional<Standing> standing() const = 0;
        virtual std::string installedNotice() const = 0;
        // Blocks; on failure, the sentence for the user.
        virtual std::expected<void, std::string> install() = 0;
    };

    class Prompt {
    public:
        virtual ~Prompt() = default;
        // Asks without waiting; `answered(true)` on the install button, `answered(false)` on "not
        // now" or when the question is closed. Called at most once per question.
        virtual void ask(const std::string& question, std::function<void(bool install)> answered) = 0;
        virtual void tell(const std::string& sentence) = 0;
    };

    // Set once the user said "not now".
    static constexpr std::string_view declinedKey = "desktopAddOnDeclined";

    struct Parts {
        std::shared_ptr<AddOn> addOn;
        std::shared_ptr<FlagStore> preferences;
        Prompt& prompt;
        Executor& mainLoop;
        // Where the install blocks.
        Executor& worker;
        // The failure notice.
        std::function<void(const std::string&)> reportFailure;
    };

    explicit DesktopAddOnOffer(Parts parts);
    ~DesktopAddOnOffer();
    DesktopAddOnOffer(const DesktopAddOnOffer&) = delete;
    DesktopAddOnOffer& operator=(const DesktopAddOnOffer&) = delete;

    // The installer of this desktop's add-on, in the user's folders, speaking to the desktop on
    // `sessionBus`; none where no add-on is needed.
    static std::shared_ptr<AddOn> forDesktop(const DesktopSession& desktop, const UserFolders& folders,
                                             const EnvironmentVariables& environment,
                                             std::shared_ptr<DBusConnection> sessionBus);

    // This session's offer: the user's preferences, installs into `folders` on the background
    // worker, failures to the coordinator's failure notice. None where no add-on is needed. The
    // prompt, the coordinator and the main loop must outlive the offer.
    static std::unique_ptr<DesktopAddOnOffer> onThisDesktop(Prompt& prompt, AppCoordinator& coordinator,
                                                            Executor& mainLoop, const DesktopSession& desktop,
                                                            const UserFolders& folders,
                                                            std::shared_ptr<DBusConnection> sessionBus);

    // Asks the desktop on the worker where the add-on stands, then, on the main loop, asks the
    // user if it should; only the first call does anything.
    void start();

    bool isInstalling() const { return installing_; }

private:
    struct Return;
    // What the worker's work hands back, to run on the main loop while the offer is still there.
    using Continuation = std::function<void(DesktopAddOnOffer&)>;

    void consider(const std::optional<AddOn::Standing>& standing);
    void answered(bool install);
    // Runs `work` on the worker and what it gives on the main loop, unless the offer went first.
    void awayFromTheMainLoop(std::function<Continuation()> work);
    void finished(const std::expected<void, std::string>& outcome);

    Parts parts_;
    std::shared_ptr<Return> return_;
    bool started_ = false;
    bool installing_ = false;
};

} // namespace kestrune
