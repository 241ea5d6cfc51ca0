#include "VeskEngine/System/SystemCommander.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskEngine/EventPosting.hpp"
#include "VeskEngine/StandardCombo.hpp"
#include "VeskEngine/System/SelectionURL.hpp"
#include "VeskEngine/System/TrackingParameters.hpp"
#include "VeskEngine/SystemOpening.hpp"
#include "VeskEngine/Window/DesktopWindowManager.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// The sentence is built here, in the language in force at the failure. The error's kind is lost
// afterwards, so code that depends on the kind must compare it before this conversion, as
// `openSearch` does.
ActionResult failedCommand(const SystemCommandError& error) {
    return std::unexpected(ActionError(ActionFailure::commandFailed(error.message())));
}

// For failures already in the engine's terms, such as those of the address checks, which keep
// their own kind.
ActionResult failedCommand(ActionFailure failure) {
    return std::unexpected(ActionError(std::move(failure)));
}

// Hands a service's outcome to the engine's completion, in the engine's terms.
SystemDone reporting(ActionCompletion done) {
    // The completion is move-only, hence the move into a mutable lambda; an empty ActionResult
    // stands for success.
    return [done = std::move(done)](SystemResult<void> result) mutable {
        done(result ? ActionResult() : failedCommand(result.error()));
    };
}

} // namespace

// Runs jobs one at a time in the order added. With A running, adding B only queues it; A's
// completion calls `next`, which starts B. A job that never calls its completion holds back the
// jobs behind it.
class SystemCommander::SerialJobs {
public:
    void add(Job job) {
        waiting_.push_back(std::move(job));
        // An idle queue starts the job inside this call, so a job that finishes at once is over
        // before `add` returns.
        if (!running_) {
            next();
        }
    }

private:
    void next() {
        if (waiting_.empty()) {
            running_ = false;
            return;
        }
        // Set before the job is called, so that an `add` made from inside the job queues up
        // instead of starting a second one.
        running_ = true;
        // Taken off the queue before it runs, because a job may finish within its own call and
        // re-enter `next`, which pops the front again. The job object dies when this function
        // returns, so a job must move into its callbacks whatever they still need.
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        // The job may keep this completion longer than the queue lives; the weak pointer then
        // turns the call into a no-op.
        job([self = std::weak_ptr(self_)] {
            if (const auto alive = self.lock()) {
                (*alive)->next();
            }
        });
    }

    std::deque<Job> waiting_;
    bool running_ = false;
    // Owns only a pointer back to the queue, never the queue itself. Nothing else holds it for
    // long, so it expires with the queue.
    std::shared_ptr<SerialJobs*> self_ = std::make_shared<SerialJobs*>(this);
};

// The services and the main loop are kept by reference and must outlive the commander.
SystemCommander::SystemCommander(SystemServices services, Executor& mainLoop, Notify notify)
    : services_(services)
    , mainLoop_(mainLoop)
    , notify_(std::move(notify))
    , pasteboardJobs_(std::make_unique<SerialJobs>())
    , keepAwakeJobs_(std::make_unique<SerialJobs>()) {}

// Defined here because destroying the queues needs the complete SerialJobs type. `self_` is the
// last member and so is destroyed first: weak pointers have expired by the time the queues go.
SystemCommander::~SystemCommander() = default;

void SystemCommander::notice(const std::string& text) const {
    if (notify_) {
        notify_(text);
    }
}

// Sends the press and then the release of one combination. A refused press ends it there with the
// press's failure; otherwise the release decides the result.
ActionResult SystemCommander::post(const KeyCombo& combo) {
    if (ActionResult down = services_.poster.postKey(combo.keyCode, combo.modifiers, true); !down) {
        return down;
    }
    return services_.poster.postKey(combo.keyCode, combo.modifiers, false);
}

bool SystemCommander::hasOverviewKey() const {
    return services_.desktop == DesktopKind::gnome;
}

// Each case gives `done` to a single route, which becomes responsible for answering. The switch
// has no default, so that a compiler can warn when a new command has no case.
void SystemCommander::perform(SystemCommand command, ActionCompletion done) {
    PowerControlling& power = services_.power;
    switch (command) {
    case SystemCommand::sleepMac:
        return power.sleepNow(reporting(std::move(done)));
    case SystemCommand::displayOff:
        return power.sleepDisplayNow(reporting(std::move(done)));
    case SystemCommand::toggleKeepAwake:
        return toggleKeepAwake(std::move(done));
    case SystemCommand::logOut:
        return power.logOut(reporting(std::move(done)));
    case SystemCommand::switchUser:
        return power.switchToLoginWindow(reporting(std::move(done)));
    case SystemCommand::nextInputSource:
        return done(nextInputSource());
    case SystemCommand::emptyTrash:
        return services_.trash.emptyTrash(reporting(std::move(done)));
    case SystemCommand::searchSelectionOnGoogle:
        return openURL(SelectionURL::googleSearchTemplate(), std::move(done));
    // The job may use the plain `this`: the queue belongs to the commander, and a job still
    // waiting is destroyed with it without running.
    case SystemCommand::pastePlainText:
        return onPasteboard([this](ActionCompletion finished) { pastePlainText(std::move(finished)); },
                            std::move(done));
    case SystemCommand::cleanCopiedURL:
        return onPasteboard([this](ActionCompletion finished) { cleanCopiedURL(std::move(finished)); },
                            std::move(done));
    case SystemCommand::pickScreenColor:
        return pickScreenColor(std::move(done));
    // The shell's own panels, where the desktop has them.
    case SystemCommand::launchpad:
        return showPanel(DesktopView::appGrid, std::move(done));
    case SystemCommand::controlCenter:
        return showPanel(DesktopView::controlCenter, std::move(done));
    case SystemCommand::notificationCenter:
        return showPanel(DesktopView::notifications, std::move(done));
    case SystemCommand::emojiPalette:
        return showPanel(DesktopView::emojiPicker, std::move(done));
    // The dock, the file manager's hidden files and its front folder have no desktop-independent
    // way in here: they fail plainly rather than post keys that do nothing.
    case SystemCommand::toggleDock:
    case SystemCommand::toggleHiddenFiles:
    case SystemCommand::newFileHere:
        return done(failedCommand(SystemCommandError::unsupportedOnThisMac()));
    }
}

// The window manager's answer reaches `done` unchanged; unlike `showOverview`, no key is tried in
// its place.
void SystemCommander::showPanel(DesktopView panel, ActionCompletion done) {
    if (!panels_) {
        return done(failedCommand(SystemCommandError::unsupportedOnThisMac()));
    }
    panels_->show(panel, std::move(done));
}

ActionResult SystemCommander::nextInputSource() {
    InputSourceSwitching& sources = services_.inputSources;
    const SystemResult<std::vector<std::string>> selectable = sources.selectableSourceIDs();
    if (!selectable) {
        return failedCommand(selectable.error());
    }
    const std::optional<std::string> next = InputSourceCycle::next(sources.currentSourceID(), *selectable);
    // With nothing to switch to, the command succeeds and leaves the source alone.
    if (!next) {
        return {};
    }
    const SystemResult<void> selected = sources.select(*next);
    return selected ? ActionResult() : failedCommand(selected.error());
}

// For the sources "us", "br", "de": after "br" comes "de", after "de" comes "us", and an unknown
// current source also gives "us".
std::optional<std::string> InputSourceCycle::next(const std::optional<std::string>& current,
                                                  const std::vector<std::string>& sourceIDs) {
    if (sourceIDs.size() < 2) {
        return std::nullopt;
    }
    const auto found = current ? std::ranges::find(sourceIDs, *current) : sourceIDs.end();
    // The end is tested before `found + 1` is formed, since stepping past the end is undefined.
    if (found == sourceIDs.end() || found + 1 == sourceIDs.end()) {
        return sourceIDs.front();
    }
    return *(found + 1);
}

void SystemCommander::lockScreen(ActionCompletion done) {
    services_.power.lockScreen(reporting(std::move(done)));
}

void SystemCommander::openSearch(ActionCompletion done) {
    services_.search.openSearch(
        [self = std::weak_ptr(self_), done = std::move(done)](SystemResult<void> opened) mutable {
            const auto alive = self.lock();
            if (opened || !alive || opened.error() != SystemCommandError::unsupportedOnThisMac() ||
                !(*alive)->hasOverviewKey()) {
                return reporting(std::move(done))(std::move(opened));
            }
            done((*alive)->post(StandardCombo::overview()));
        });
}

void SystemCommander::showOverview(ActionCompletion done) {
    if (!panels_) {
        return done(hasOverviewKey()
                        ? post(StandardCombo::overview())
                        : std::unexpected(ActionError(actionFailure(WindowFailure::unsupported))));
    }
    panels_->show(DesktopView::overview, [self = std::weak_ptr(self_),
                                          done = std::move(done)](ActionResult shown) mutable {
        const auto alive = self.lock();
        if (shown || !alive || shown.error() != ActionError(actionFailure(WindowFailure::unsupported)) ||
            !(*alive)->hasOverviewKey()) {
            return done(std::move(shown));
        }
        done((*alive)->post(StandardCombo::overview()));
    });
}

void SystemCommander::onPasteboard(std::move_only_function<void(ActionCompletion)> job,
                                   ActionCompletion done) {
    pasteboardJobs_->add([job = std::move(job), done = std::move(done)](auto finished) mutable {
        job([done = std::move(done), finished = std::move(finished)](ActionResult result) mutable {
            // The caller is answered before the queue moves on, so a clipboard command given from
            // within `done` still lines up behind those already waiting.
            done(std::move(result));
            finished();
        });
    });
}

// Whether this turns the assertion on or off is decided when the job starts, from
// `keepAwakeAssertion_`, not when the command is given.
void SystemCommander::toggleKeepAwake(ActionCompletion done) {
    // One toggle at a time: a second press while the first is still being answered toggles back.
    keepAwakeJobs_->add([this, done = std::move(done)](auto finished) mutable {
        const auto changed = [this](std::optional<std::uint32_t> assertion) {
            // Stored first, because the callback and the notice below both read the new state
            // through `isKeepingAwake`.
            keepAwakeAssertion_ = assertion;
            if (onKeepAwakeChange_) {
                onKeepAwakeChange_(isKeepingAwake());
            }
            notice(SystemStrings::tr(isKeepingAwake() ? "Manter acordado: ligado"
                                                      : "Manter acordado: desligado"));
        };
        if (keepAwakeAssertion_) {
            services_.power.releaseKeepAwakeAssertion(*keepAwakeAssertion_);
            changed(std::nullopt);
            done({});
            return finished();
        }
        services_.power.createKeepAwakeAssertion(
            std::string(keepAwakeReason),
            [self = std::weak_ptr(self_), changed, done = std::move(done),
             finished = std::move(finished)](SystemResult<std::uint32_t> created) mutable {
                if (!self.lock()) {
                    return;
                }
                if (created) {
                    changed(*created);
                    done({});
                } else {
                    // The stored assertion stays empty and no notice is shown, so the next toggle
                    // tries to turn it on again.
                    done(failedCommand(created.error()));
                }
                finished();
            });
    });
}

void SystemCommander::openURL(std::string addressTemplate, ActionCompletion done) {
    // Checked before joining the queue: a bad template fails at once, without waiting for a paste
    // or reading the selection.
    if (auto valid = SelectionURL::validate(addressTemplate); !valid) {
        return done(failedCommand(std::move(valid.error())));
    }
    onPasteboard(
        [this, addressTemplate = std::move(addressTemplate)](ActionCompletion finished) mutable {
            searchSelection(std::move(addressTemplate), std::move(finished));
        },
        std::move(done));
}

void SystemCommander::searchSelection(std::string addressTemplate, ActionCompletion done) {
    services_.pasteboard.readSelection(
        [self = std::weak_ptr(self_), addressTemplate = std::move(addressTemplate),
         done = std::move(done)](SystemResult<std::optional<std::string>> selected) mutable {
            const auto alive = self.lock();
            if (!alive) {
                return;
            }
            if (!selected) {
                return done(failedCommand(selected.error()));
            }
            // No selection and one of only white space both become empty here and fail as
            // `noSelection`; "  foo bar " is searched as "foo bar".
            const std::string selection = *selected ? text::trimmed(**selected) : std::string();
            if (selection.empty()) {
                return done(failedCommand(SystemCommandError::noSelection()));
            }
            auto address = SelectionURL::url(addressTemplate, selection);
            if (!address) {
                // The error is one of two types: the system's own needs its translated sentence,
                // while an ActionFailure passes through as it is.
                if (const auto* error = std::get_if<SystemCommandError>(&address.error())) {
                    return done(failedCommand(*error));
                }
                return done(failedCommand(std::get<ActionFailure>(std::move(address.error()))));
            }
            if (!(*alive)->services_.opener.openURL(*address)) {
                return done(failedCommand(SystemCommandError::couldNotOpen()));
            }
            done({});
        });
}

// Reads the text, takes a snapshot of every format, writes the text alone, posts the paste key and
// later puts the snapshot back. Each step starts in the completion of the one before, and a
// failure before the write leaves the clipboard untouched.
void SystemCommander::pastePlainText(ActionCompletion done) {
    PasteboardAccessing& pasteboard = services_.pasteboard;
    pasteboard.readString([this, self = std::weak_ptr(self_), &pasteboard,
                           done = std::move(done)](SystemResult<std::optional<std::string>> read) mutable {
        if (!self.lock()) {
            return;
        }
        if (!read) {
            return done(failedCommand(read.error()));
        }
        std::optional<std::string>& text = *read;
        if (!text || text->empty()) {
            return done(failedCommand(SystemCommandError::clipboardHasNoText()));
        }
        pasteboard.snapshot([this, self, &pasteboard, text = std::move(*text),
                             done = std::move(done)](SystemResult<PasteboardSnapshot> taken) mutable {
            if (!self.lock()) {
                return;
            }
            // What could not be kept whole is not replaced: the clipboard stays as it is.
            if (!taken) {
                return done(failedCommand(taken.error()));
            }
            PasteboardSnapshot snapshot = std::move(*taken);
            pasteboard.writeString(std::move(text));
            // Read after our own write, so that this write is not taken for someone else's. If the
            // write brings the count to 11, a later 11 allows the restore, while 12 means newer
            // contents that must stay.
            const std::uint64_t count = pasteboard.changeCount();
            if (ActionResult posted = post(StandardCombo::paste()); !posted) {
                // No paste was sent, so there is nothing to wait for and the old contents can
                // return at once.
                if (pasteboard.changeCount() == count) {
                    pasteboard.restore(std::move(snapshot));
                }
                return done(std::move(posted));
            }
            // The app reads the clipboard when it handles the key; what someone else copies in
            // the meantime stays.
            mainLoop_.postAfter(pasteSettling, [self, &pasteboard, count, snapshot = std::move(snapshot),
                                                done = std::move(done)]() mutable {
                if (!self.lock()) {
                    return;
                }
                if (pasteboard.changeCount() == count) {
                    pasteboard.restore(std::move(snapshot));
                }
                // Answering only now keeps the queue closed during the wait; otherwise the next
                // clipboard job could read the temporary text instead of the user's contents.
                done({});
            });
        });
    });
}

void SystemCommander::pickScreenColor(ActionCompletion done) {
    // The picker waits for the user as long as it takes; only the clipboard's write joins the
    // clipboard's queue, so a paste meanwhile is not held up.
    services_.colors.sample([self = std::weak_ptr(self_), done = std::move(done)](
                                SystemResult<std::optional<SampledColor>> picked) mutable {
        const auto alive = self.lock();
        if (!alive) {
            return;
        }
        if (!picked) {
            return done(failedCommand(picked.error()));
        }
        // No colour counts as success: the clipboard is left alone and no notice appears.
        if (!*picked) {
            return done({});
        }
        SystemCommander& commander = **alive;
        commander.onPasteboard(
            [&commander, text = (*picked)->hex()](ActionCompletion finished) {
                commander.services_.pasteboard.writeString(text);
                // `L10n::tr` is called directly to fill in the colour, so the table has to be
                // registered first; `SystemStrings::tr` does that by itself.
                SystemStrings::registered();
                commander.notice(L10n::tr("Cor %@ copiada", text));
                finished({});
            },
            std::move(done));
    });
}

void SystemCommander::cleanCopiedURL(ActionCompletion done) {
    services_.pasteboard.readString([self = std::weak_ptr(self_), done = std::move(done)](
                                        SystemResult<std::optional<std::string>> text) mutable {
        const auto alive = self.lock();
        if (!alive) {
            return;
        }
        if (!text) {
            return done(failedCommand(text.error()));
        }
        if (!*text) {
            return done(failedCommand(SystemCommandError::clipboardHasNoURL()));
        }
        const TrackingParameters::Outcome outcome = TrackingParameters::clean(**text);
        SystemCommander& commander = **alive;
        switch (outcome.kind()) {
        case TrackingParameters::Outcome::Kind::notALink:
            return done(failedCommand(SystemCommandError::clipboardHasNoURL()));
        // Nothing is written back, because `writeString` would leave only plain text and drop the
        // clipboard's other formats.
        case TrackingParameters::Outcome::Kind::alreadyClean:
            commander.notice(SystemStrings::tr("O link já estava limpo"));
            return done({});
        case TrackingParameters::Outcome::Kind::cleaned:
            commander.services_.pasteboard.writeString(outcome.asCleaned()->address);
            commander.notice(SystemStrings::tr("Link limpo copiado"));
            return done({});
        }
    });
}

} // namespace kestrune
