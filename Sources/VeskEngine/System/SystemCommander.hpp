#pragma once

#include "Platform/Executors/Executor.hpp"
#include "VeskEngine/DesktopActing.hpp"
#include "VeskEngine/System/SystemServices.hpp"
#include "VeskEngine/SystemCommanding.hpp"
#include "VeskEngine/WindowManaging.hpp"
#include "VeskRules/KeyCombo.hpp"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrune {

// Carries out the system commands and opens addresses built from the selected text, through the
// desktop's services only. Failures of its own come back as `commandFailed` with the translated
// sentence; the poster's and the address checks' failures pass through unchanged. Short results
// go to `notify`, already translated. Lives on the main loop.
//
// Commands that use the clipboard run one at a time, in the order given, so that a paste and a
// link cleaning never interleave and lose what the user had copied.
class SystemCommander final : public SystemCommanding, public DesktopActing {
public:
    using Notify = std::function<void(const std::string&)>;

    // How long a plain-text paste waits before the clipboard is given back.
    static constexpr std::chrono::milliseconds pasteSettling{400};
    static constexpr std::string_view keepAwakeReason = "Kestrune: manter acordado";

    SystemCommander(SystemServices services, Executor& mainLoop, Notify notify);
    ~SystemCommander() override;
    SystemCommander(const SystemCommander&) = delete;
    SystemCommander& operator=(const SystemCommander&) = delete;

    void perform(SystemCommand command, ActionCompletion done) override;
    void openURL(std::string addressTemplate, ActionCompletion done) override;
    void lockScreen(ActionCompletion done) override;
    // Where the desktop lets no program open its search, GNOME Shell opens it on the Super key;
    // elsewhere Super opens nothing or something else (Plasma's launcher), and the search is
    // unsupported.
    void openSearch(ActionCompletion done) override;
    // The window manager's overview; on GNOME Shell, Super where it cannot be asked (the add-on
    // is not there yet), and unsupported elsewhere.
    void showOverview(ActionCompletion done) override;

    // Where the app grid, the notifications, the quick settings, the emoji picker and the overview
    // are shown: the window manager's side of the desktop. Without it the panels fail as not on
    // this desktop.
    void setPanels(WindowManaging* panels) { panels_ = panels; }

    bool isKeepingAwake() const { return keepAwakeAssertion_.has_value(); }
    void setOnKeepAwakeChange(std::function<void(bool)> callback) {
        onKeepAwakeChange_ = std::move(callback);
    }

private:
    // Work of one queue: it calls its completion once when it is over.
    using Job = std::move_only_function<void(std::move_only_function<void()>)>;
    class SerialJobs;

    void toggleKeepAwake(ActionCompletion done);
    ActionResult nextInputSource();
    void showPanel(DesktopView panel, ActionCompletion done);
    void searchSelection(std::string addressTemplate, ActionCompletion done);
    void pastePlainText(ActionCompletion done);
    void cleanCopiedURL(ActionCompletion done);
    void pickScreenColor(ActionCompletion done);
    ActionResult post(const KeyCombo& combo);
    // Whether Super opens the desktop's overview, and its search with it: GNOME Shell's key. On
    // Plasma it opens the launcher, on sway and X11 window managers nothing.
    bool hasOverviewKey() const;
    void notice(const std::string& text) const;
    // Runs the job after the pasteboard jobs before it; `done` is called when it ends.
    void onPasteboard(std::move_only_function<void(ActionCompletion)> job, ActionCompletion done);

    SystemServices services_;
    Executor& mainLoop_;
    Notify notify_;
    WindowManaging* panels_ = nullptr;
    std::optional<std::uint32_t> keepAwakeAssertion_;
    std::function<void(bool)> onKeepAwakeChange_;
    std::unique_ptr<SerialJobs> pasteboardJobs_;
    std::unique_ptr<SerialJobs> keepAwakeJobs_;
    std::shared_ptr<SystemCommander*> self_ = std::make_shared<SystemCommander*>(this);
};

} // namespace kestrune
