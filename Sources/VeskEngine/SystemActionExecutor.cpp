#include "VeskEngine/SystemActionExecutor.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskEngine/BuiltinTable.hpp"
#include "VeskEngine/DictationControlling.hpp"
#include "VeskEngine/EventPosting.hpp"
#include "VeskEngine/LightingControlling.hpp"
#include "VeskEngine/RotationEffect.hpp"
#include "VeskEngine/SystemOpening.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Catalog/Command.hpp"
#include "VeskRules/Catalog/SelectionTemplate.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Safety/PathOpening.hpp"
#include "VeskRules/Safety/URLSafety.hpp"

#include <array>
#include <cmath>

namespace kestrune {

namespace {

ActionResult failed(ActionFailure failure) {
    return std::unexpected(ActionError(std::move(failure)));
}

// The key each board key posts for itself, with `function`.
constexpr std::array<std::uint16_t, 16> ownKeys = {122, 120, 99,  118, 96,  97,  98,  100,
                                                   101, 109, 103, 111, 117, 116, 121, 119};

} // namespace

SystemActionExecutor::SystemActionExecutor(EventPosting& poster, SystemOpening& opener,
                                           CommandRunning& commands, Executor& mainLoop, const Clock& clock,
                                           LightingControlling* lighting)
    : poster_(poster)
    , opener_(opener)
    , lighting_(lighting)
    , routines_(poster, opener, commands, mainLoop)
    , dispatcher_(mainLoop)
    , scrollSmoother_(poster, mainLoop, clock) {
    // self_ is the last member declared, so it is ready when this body runs and is the first
    // member destroyed. The weak pointers have therefore expired before the smoother and the
    // dispatcher are torn down.
    scrollSmoother_.setOnFailure([self = std::weak_ptr(self_)](const ActionError& error) {
        const auto alive = self.lock();
        if (alive && error.failure()) {
            (*alive)->deferredFailure(*error.failure());
        }
    });
    dispatcher_.setOnFailure([self = std::weak_ptr(self_)](const ActionFailure& failure) {
        if (const auto alive = self.lock()) {
            (*alive)->deferredFailure(failure);
        }
    });
}

void SystemActionExecutor::deferredFailure(const ActionFailure& failure) {
    if (onDeferredFailure_) {
        onDeferredFailure_(failure);
    }
}

void SystemActionExecutor::setSmoothsScrolling(bool smooths) {
    smoothsScrolling_ = smooths;
    if (!smooths) {
        scrollSmoother_.cancel();
    }
}

ActionResult SystemActionExecutor::typeText(std::string_view text) {
    return poster_.postText(text);
}

// The first switch takes the kinds that need to see the release as well as the press, such as a
// held shortcut. What falls through acts on the press alone, so its release returns success
// without doing anything.
ActionResult SystemActionExecutor::perform(const Action& action, PhysicalInput input, bool isDown) {
    switch (action.kind()) {
    case ActionKind::shortcut: {
        const KeyCombo& combo = action.as<Action::Shortcut>()->combo;
        return poster_.postKey(combo.keyCode, combo.modifiers, isDown);
    }
    case ActionKind::builtin:
        return performBuiltin(action.as<Action::Builtin>()->action, isDown);
    case ActionKind::original:
        return postOriginal(input, isDown);
    case ActionKind::dictate:
        if (dictation_) {
            // Toggle mode reacts to the press and ignores the release; the other mode begins on
            // the press and ends on the release. Without a dictation object both edges succeed
            // silently.
            if (action.as<Action::Dictate>()->mode == DictationMode::toggle) {
                if (isDown) {
                    dictation_->toggle();
                }
            } else if (isDown) {
                dictation_->beginHold();
            } else {
                dictation_->endHold();
            }
        }
        return {};
    default:
        break;
    }
    if (!isDown) {
        return {};
    }
    switch (action.kind()) {
    case ActionKind::openApp:
        return openApp(action.as<Action::OpenApp>()->app);
    case ActionKind::openPath:
        return openPath(action.as<Action::OpenPath>()->path);
    case ActionKind::openURL:
        return openURL(action.as<Action::OpenURL>()->address);
    case ActionKind::runShortcut:
        return runShortcut(action.as<Action::RunShortcut>()->name);
    case ActionKind::typeText:
        if (const std::string& text = action.as<Action::TypeText>()->text; !text.empty()) {
            return typeText(text);
        }
        return {};
    case ActionKind::runRoutine:
        return routines_.start(action.as<Action::RunRoutine>()->routineID);
    case ActionKind::window:
        // Success here means the command was handed over; its failure arrives later through the
        // dispatcher's failure callback.
        dispatcher_.run(Command::window(action.as<Action::Window>()->command));
        return {};
    case ActionKind::system:
        dispatcher_.run(Command::system(action.as<Action::System>()->command));
        return {};
    case ActionKind::nextLightEffect:
        return lighting_ ? lighting_->nextEffect() : ActionResult();
    default:
        return {}; // whileHeld, disabled and knobNextMode belong to the remap engine
    }
}

ActionResult SystemActionExecutor::postOriginal(PhysicalInput input, bool isDown) {
    switch (input) {
    case PhysicalInput::knobPress:
        return poster_.postMediaKey(MediaKey::mute, isDown);
    case PhysicalInput::knobClockwise:
    // One turn event stands for a whole key stroke, so the press and the release are both posted
    // on the down edge. If the press fails, no release is sent.
    case PhysicalInput::knobCounterClockwise: {
        if (!isDown) {
            return {};
        }
        const MediaKey key = input == PhysicalInput::knobClockwise ? MediaKey::soundUp : MediaKey::soundDown;
        if (ActionResult pressed = poster_.postMediaKey(key, true); !pressed) {
            return pressed;
        }
        return poster_.postMediaKey(key, false);
    }
    default:
        // The input's numeric value is the index, so inputs reaching this case must number 0 to 15
        // in the order of ownKeys: value 2 posts key 99.
        return poster_.postKey(ownKeys[static_cast<std::size_t>(input)], Modifiers::function(), isDown);
    }
}

ActionResult SystemActionExecutor::performBuiltin(BuiltinAction action, bool isDown) {
    const BuiltinImplementation& implementation = BuiltinTable::implementation(action);
    if (const KeyCombo* combo = implementation.combo()) {
        return poster_.postKey(combo->keyCode, combo->modifiers, isDown);
    }
    if (const MediaKey* key = implementation.key()) {
        return poster_.postMediaKey(*key, isDown);
    }
    if (!isDown) {
        return {};
    }
    if (const DesktopView* view = implementation.view()) {
        dispatcher_.show(*view);
        return {};
    }
    if (const WindowManagerAction* windowManager = implementation.windowManagerAction()) {
        CommandDispatcher::Fallback convention = nullptr;
        if (const KeyCombo* combo = implementation.convention()) {
            convention = [self = std::weak_ptr(self_), combo = *combo]() -> ActionResult {
                const auto alive = self.lock();
                if (!alive) {
                    return {};
                }
                if (ActionResult down = (*alive)->poster_.postKey(combo.keyCode, combo.modifiers, true);
                    !down) {
                    return down;
                }
                return (*alive)->poster_.postKey(combo.keyCode, combo.modifiers, false);
            };
        }
        dispatcher_.run(*windowManager, std::move(convention));
        return {};
    }
    // What is left is the desktop's own: locking the screen, its search, its overview.
    using Kind = BuiltinImplementation::Kind;
    dispatcher_.run(std::nullopt,
                    [self = std::weak_ptr(self_), kind = implementation.kind()](ActionCompletion done) {
                        const auto alive = self.lock();
                        if (!alive || !(*alive)->desktop_) {
                            return done(failed(ActionFailure::notAvailable()));
                        }
                        DesktopActing& desktop = *(*alive)->desktop_;
                        if (kind == Kind::screenLock) {
                            return desktop.lockScreen(std::move(done));
                        }
                        kind == Kind::desktopSearch ? desktop.openSearch(std::move(done))
                                                    : desktop.showOverview(std::move(done));
                    });
    return {};
}

ActionResult SystemActionExecutor::openApp(const AppReference& app) {
    const std::optional<std::string> location = opener_.applicationLocation(app.bundleID);
    if (!location) {
        return failed(ActionFailure::appNotFound(app.name));
    }
    if (!opener_.launchApp(*location, {})) {
        return failed(ActionFailure::appNotFound(app.name));
    }
    return {};
}

ActionResult SystemActionExecutor::openPath(const std::string& written) {
    const PathOpening::Plan plan = PathOpening::plan(written, opener_.homeDirectory());
    if (!opener_.pathKind(plan.written)) {
        return failed(ActionFailure::pathNotFound(written));
    }
    // Approvals belong to the file that was approved: a link moved to another file asks again.
    const std::string target = plan.target.native();
    // The approval is looked up by the resolved target, while the failures quote the path as
    // written.
    if (plan.decision == PathOpening::Decision::open || approvedExecutables_.contains(target)) {
        if (opener_.pathKind(target) && opener_.openFile(target)) {
            return {};
        }
        return failed(ActionFailure::pathNotFound(written));
    }
    ConfirmationRequest request{"exclamationmark.triangle", L10n::tr(PathOpening::question),
                                PathOpening::detail(written)};
    // openPath returns success while the question is still open. A later failure goes to `done`,
    // and if the executor has gone, the step completes without opening anything.
    dispatcher_.run(std::move(request),
                    [self = std::weak_ptr(self_), target, written](ActionCompletion done) {
                        const auto alive = self.lock();
                        if (!alive) {
                            return done({});
                        }
                        SystemActionExecutor& executor = **alive;
                        if (executor.opener_.pathKind(target) && executor.opener_.openFile(target)) {
                            // The approval is stored after the file has opened, so a failed
                            // attempt leaves the question to be asked again next time.
                            executor.approvedExecutables_.insert(target);
                            return done({});
                        }
                        done(failed(ActionFailure::pathNotFound(written)));
                    });
    return {};
}

ActionResult SystemActionExecutor::openURL(const std::string& written) {
    // A template still contains the selection placeholder, so it can't be resolved as an address
    // here; the dispatcher takes it and reports its outcome later.
    if (SelectionTemplate::isTemplate(written)) {
        dispatcher_.openURL(written);
        return {};
    }
    const auto resolved = URLSafety::resolve(written);
    if (!resolved) {
        if (const auto* forbidden = resolved.error().as<AddressRefusal::ForbiddenScheme>()) {
            return failed(ActionFailure::forbiddenURLScheme(forbidden->scheme));
        }
        return failed(ActionFailure::invalidURL(written));
    }
    // The resolved text is what gets opened, not the written one.
    if (!opener_.openURL(resolved->text())) {
        return failed(ActionFailure::noAppForURL(written));
    }
    return {};
}

ActionResult SystemActionExecutor::runShortcut(const std::string& name) {
    // A name of nothing but whitespace fails at once. Other names are passed on untrimmed.
    if (text::trimmed(name).empty()) {
        return failed(ActionFailure::shortcutFailed(name));
    }
    // The function returned for ending the Shortcut early is dropped, so this class can't stop a
    // run it has started.
    opener_.runShortcut(name, [self = std::weak_ptr(self_), name](bool succeeded) {
        if (const auto alive = self.lock(); alive && !succeeded) {
            (*alive)->deferredFailure(ActionFailure::shortcutFailed(name));
        }
    });
    return {};
}

// Two times posts down, up, down, up; zero posts nothing and succeeds. The first failed post ends
// the sequence.
ActionResult SystemActionExecutor::pressAndRelease(const KeyCombo& combo, int times) {
    for (int time = 0; time < times; ++time) {
        for (bool isDown : {true, false}) {
            if (ActionResult posted = poster_.postKey(combo.keyCode, combo.modifiers, isDown); !posted) {
                return posted;
            }
        }
    }
    return {};
}

ActionResult SystemActionExecutor::rotate(const KnobFunction& function, bool clockwise, double steps) {
    if (!std::isfinite(steps) || steps <= 0) {
        return {};
    }
    const RotationEffect effect = RotationEffect::effect(function, clockwise);
    if (const ScrollAxis* axis = effect.as<ScrollAxis>()) {
        const double rounded = std::round(steps * pixelsPerStep);
        // Clamping happens before the cast, so a huge turn can't overflow the integer, and a tiny
        // one still moves a pixel. 2.5 steps give 100 pixels, 0.01 rounds to 0 and becomes 1, and
        // 20 give 800, cut to 600. Counter-clockwise then negates the result.
        std::int32_t pixels = static_cast<std::int32_t>(std::clamp(rounded, 1.0, double(maxPixelsPerTurn)));
        pixels = clockwise ? pixels : -pixels;
        if (smoothsScrolling_) {
            return scrollSmoother_.add(pixels, *axis);
        }
        return *axis == ScrollAxis::vertical ? poster_.postScroll(pixels, 0) : poster_.postScroll(0, pixels);
    }
    // Scrolling has returned by now, as it can use fractions of a step. The effects below need a
    // whole count, and a count of 0 makes them all do nothing and succeed.
    const int count = accumulator_.wholeSteps(steps, function, clockwise);
    if (const KeyCombo* combo = effect.as<KeyCombo>()) {
        return pressAndRelease(*combo, count);
    }
    if (const WindowManagerAction* windowManager = effect.as<WindowManagerAction>()) {
        for (int time = 0; time < count; ++time) {
            dispatcher_.run(*windowManager);
        }
        return {};
    }
    if (const MediaKey* key = effect.as<MediaKey>()) {
        for (int time = 0; time < count; ++time) {
            for (bool isDown : {true, false}) {
                if (ActionResult posted = poster_.postMediaKey(*key, isDown); !posted) {
                    return posted;
                }
            }
        }
        return {};
    }
    // What is left changes the brightness, with the direction as the sign: 3 steps
    // counter-clockwise pass -3. Without lighting the turn is ignored.
    if (count > 0 && lighting_) {
        return lighting_->adjustBrightness(clockwise ? count : -count);
    }
    return {};
}

} // namespace kestrune
