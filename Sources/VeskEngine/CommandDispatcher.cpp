/*
 * Queues requests on the main loop and reports how they end. The public calls wrap a call on
 * `windows_` or `system_` in a Work and hand it to the general `run`, which posts a task. That
 * task asks for the confirmation, if there is one, then `perform` starts the work with a
 * completion that leads to `finish`, and `finish` passes a failure to `onFailure_`.
 */
#include "VeskEngine/CommandDispatcher.hpp"

#include "VeskEngine/WindowFailure.hpp"
#include "VeskRules/Catalog/Command.hpp"

namespace kestrune {

CommandDispatcher::CommandDispatcher(Executor& mainLoop)
    : mainLoop_(mainLoop) {}

void CommandDispatcher::run(const Command& command) {
    std::optional<ConfirmationRequest> request = ConfirmationRequest::forCommand(command);
    // The plain `this` is usable because a Work is only called after `self_` was locked.
    run(std::move(request), [this, command](ActionCompletion done) mutable {
        if (const std::optional<WindowCommand> window = command.windowCommand()) {
            windows_->perform(*window, std::move(done));
        } else {
            // Dereferenced unchecked: a command that is no window command must be a system
            // command.
            system_->perform(*command.systemCommand(), std::move(done));
        }
    });
}

void CommandDispatcher::openURL(std::string addressTemplate) {
    run(std::nullopt, [this, addressTemplate = std::move(addressTemplate)](ActionCompletion done) mutable {
        system_->openURL(std::move(addressTemplate), std::move(done));
    });
}

void CommandDispatcher::show(DesktopView view) {
    run(std::nullopt, [this, view](ActionCompletion done) { windows_->show(view, std::move(done)); });
}

void CommandDispatcher::run(WindowManagerAction action, Fallback whereUnsupported) {
    run(std::nullopt, [this, action,
                       whereUnsupported = std::move(whereUnsupported)](ActionCompletion done) mutable {
        windows_->perform(action, [done = std::move(done), whereUnsupported = std::move(whereUnsupported)](
                                      ActionResult result) mutable {
            // Only this one error leads to the fallback; success and other errors go to `done`
            // unchanged.
            const bool unsupported =
                !result && result.error() == ActionError(actionFailure(WindowFailure::unsupported));
            done(unsupported && whereUnsupported ? whereUnsupported() : std::move(result));
        });
    });
}

void CommandDispatcher::run(std::optional<ConfirmationRequest> request, Work work) {
    // `self_` is owned by the dispatcher and ends with it, so a failed lock means the dispatcher
    // is gone.
    mainLoop_.post([self = std::weak_ptr(self_), request = std::move(request),
                    work = std::move(work)]() mutable {
        const auto alive = self.lock();
        if (!alive) {
            return;
        }
        CommandDispatcher& dispatcher = **alive;
        if (!request) {
            dispatcher.perform(std::move(work));
            return;
        }
        // The answer may come much later, so the dispatcher's life is checked again. When
        // declined, the work is dropped without its completion being called.
        dispatcher.confirmations_->confirm(*request, [self, work = std::move(work)](bool accepted) mutable {
            if (const auto alive = self.lock(); alive && accepted) {
                (*alive)->perform(std::move(work));
            }
        });
    });
}

void CommandDispatcher::perform(Work work) {
    work([self = std::weak_ptr(self_)](ActionResult result) {
        if (const auto alive = self.lock()) {
            (*alive)->finish(result);
        }
    });
}

void CommandDispatcher::finish(const ActionResult& result) {
    // Success and cancellation are not reported, nor is anything while no callback is set.
    if (result || result.error().isCancellation() || !onFailure_) {
        return;
    }
    if (const ActionFailure* failure = result.error().failure()) {
        onFailure_(*failure);
    } else {
        // An error that carries no ActionFailure is wrapped in one by its description, as the
        // callback takes nothing else.
        onFailure_(ActionFailure::commandFailed(result.error().description()));
    }
}

} // namespace kestrune
