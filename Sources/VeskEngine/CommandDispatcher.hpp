#pragma once

#include "Platform/Executors/Executor.hpp"
#include "VeskEngine/ActionCompletion.hpp"
#include "VeskEngine/ConfirmationProviding.hpp"
#include "VeskEngine/DecliningConfirmation.hpp"
#include "VeskEngine/DesktopView.hpp"
#include "VeskEngine/NotImplementedSystemCommander.hpp"
#include "VeskEngine/NotImplementedWindowManager.hpp"
#include "VeskEngine/SystemCommanding.hpp"
#include "VeskEngine/WindowManagerAction.hpp"
#include "VeskEngine/WindowManaging.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace kestrune {

class Command;

// Runs window and system commands away from the input path: each one a task of its own on the
// main loop, which asks first when the command's row wants confirmation, then performs it and
// reports a failure through one callback. Starts with refusing collaborators.
class CommandDispatcher {
public:
    // Work that finishes later: it calls the completion once, on the main loop.
    using Work = std::move_only_function<void(ActionCompletion)>;

    explicit CommandDispatcher(Executor& mainLoop);
    CommandDispatcher(const CommandDispatcher&) = delete;
    CommandDispatcher& operator=(const CommandDispatcher&) = delete;

    // Read when a task's work runs, not when it was queued.
    void setWindows(WindowManaging& windows) { windows_ = &windows; }
    void setSystem(SystemCommanding& system) { system_ = &system; }
    void setConfirmations(ConfirmationProviding& confirmations) { confirmations_ = &confirmations; }
    void setOnFailure(std::function<void(const ActionFailure&)> onFailure) {
        onFailure_ = std::move(onFailure);
    }

    // The confirmation is built now, in the language of this moment.
    void run(const Command& command);
    // Asks when there is a request, then runs the work; a declined request ends silently.
    void run(std::optional<ConfirmationRequest> request, Work work);
    // Fills the template with the selection and opens it, without asking.
    void openURL(std::string addressTemplate);
    void show(DesktopView view);
    // Where the window manager answers that it has no way, `whereUnsupported` does the work
    // instead, when given: the key the desktops define for the function.
    using Fallback = std::move_only_function<ActionResult()>;
    void run(WindowManagerAction action, Fallback whereUnsupported = nullptr);

private:
    void perform(Work work);
    void finish(const ActionResult& result);

    Executor& mainLoop_;
    NotImplementedWindowManager refusingWindows_;
    NotImplementedSystemCommander refusingSystem_;
    DecliningConfirmation declining_;
    WindowManaging* windows_ = &refusingWindows_;
    SystemCommanding* system_ = &refusingSystem_;
    ConfirmationProviding* confirmations_ = &declining_;
    std::function<void(const ActionFailure&)> onFailure_;
    // Tasks that run after the dispatcher went away do nothing.
    std::shared_ptr<CommandDispatcher*> self_ = std::make_shared<CommandDispatcher*>(this);
};

} // namespace kestrune
