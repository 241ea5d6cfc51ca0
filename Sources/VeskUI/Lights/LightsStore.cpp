/*
 * Keeps the last lighting state received from the services next to a draft that the panel edits,
 * and writes the draft back after a short pause. Edits go through change(), which restarts a
 * settling timer; when it fires, startApplying() sends the draft and finishApplying() takes in the
 * result. One write runs at a time, and edits that become due meanwhile are sent in a single
 * follow-up. A read replaces both the snapshot and the draft.
 */
#include "VeskUI/Lights/LightsStore.hpp"

#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Services/LightEffectCatalog.hpp"

namespace kestrune {

// Callbacks given to the main loop and the services are wrapped in whileAlive, because they may
// arrive after the store is gone.
LightsStore::LightsStore(AppServices& services, Executor& mainLoop, const Clock& clock,
                         std::chrono::nanoseconds applyDelay)
    : services_(services)
    , mainLoop_(mainLoop)
    , clock_(clock)
    , applyDelay_(applyDelay)
    , lifetime_(std::make_shared<LightsStore*>(this)) {}

LightsStore::~LightsStore() {
    settling_.cancel();
}

bool LightsStore::isConnected() const {
    return snapshot_.value() && snapshot_.value()->status.kind() == LightsStatusKind::connected;
}

std::vector<LightEffectInfo> LightsStore::effects() const {
    return services_.lightEffects();
}

void LightsStore::load(std::move_only_function<void()> done) {
    // A second call starts no new read. Its callback is posted rather than called inline, and it
    // does not wait for the running read to finish.
    if (isLoading_.value()) {
        if (done) {
            mainLoop_.post(whileAlive(std::move(done)));
        }
        return;
    }
    isLoading_.set(true);
    // The result will replace the draft, so an edit still waiting for its timer is dropped here.
    cancelSettling();
    services_.keyboardLightsState(
        whileAlive([this, done = std::move(done)](KeyboardLightsState result) mutable {
            // Copied before the result is moved into the snapshot, because the draft needs the
            // settings too.
            const LightsSettings settings = result.settings;
            snapshot_.set(std::move(result));
            draft_.set(settings);
            // Cleared before done runs, so a callback that calls load() again starts a real read.
            isLoading_.set(false);
            if (done) {
                done();
            }
        }));
}

void LightsStore::choose(int effectID) {
    if (!isConnected()) {
        return;
    }
    const auto effect = LightEffectCatalog::effect(effectID);
    if (!effect || !effect->isEditable) {
        return;
    }
    const KeyboardLightsState& held = *snapshot_.value();
    // An effect used before returns with its own remembered values; one without an entry takes
    // over those of the settings last received, not those of the draft.
    const auto remembered = held.remembered.find(effectID);
    // Unclamped: the values come from the keyboard, already in range.
    change({effectID, remembered != held.remembered.end() ? remembered->second : held.settings.values});
}

void LightsStore::setSpeed(int speed) {
    setValue(Value::speed, speed);
}
void LightsStore::setColor(int colorID) {
    setValue(Value::color, colorID);
}
void LightsStore::setBrightness(int brightness) {
    setValue(Value::brightness, brightness);
}

void LightsStore::setValue(Value value, int number) {
    const auto& draft = draft_.value();
    if (!draft) {
        return;
    }
    const auto effect = LightEffectCatalog::effect(draft->effectID);
    if (!effect || effect->id == LightEffectCatalog::offID || !effect->isEditable) {
        return;
    }
    if ((value == Value::speed && !effect->hasSpeed) || (value == Value::color && !effect->hasColor)) {
        return;
    }
    // Making the values clamps all three into their ranges.
    const LightEffectSettings& values = draft->values;
    switch (value) {
    case Value::brightness:
        change(draft->settingValues(values.settingBrightness(number)));
        break;
    case Value::speed:
        change(draft->settingValues(values.settingSpeed(number)));
        break;
    case Value::color:
        change(draft->settingValues(values.settingColor(number)));
        break;
    }
}

void LightsStore::change(const LightsSettings& settings) {
    // Choosing the value already in the draft does not restart the timer. Real changes do, so
    // three quick slider steps lead to one write, applyDelay_ after the last.
    if (!isConnected() || draft_.value() == settings) {
        return;
    }
    draft_.set(settings);
    cancelSettling();
    settling_ = mainLoop_.postAfter(applyDelay_, whileAlive([this] {
                                        settling_ = {};
                                        startApplying();
                                    }));
}

void LightsStore::cancelSettling() {
    settling_.cancel();
    settling_ = {};
}

void LightsStore::applyNow() {
    cancelSettling();
    startApplying();
}

void LightsStore::startApplying() {
    const auto& draft = draft_.value();
    // Compares with the last known settings: moving brightness from 5 to 6 and back to 5 before
    // the timer fires sends nothing.
    if (!draft || (snapshot_.value() && snapshot_.value()->settings == *draft) || !isConnected()) {
        return;
    }
    if (isApplying_.value()) {
        // Only a flag is kept, not the values, because the follow-up write reads the draft as it
        // stands by then.
        changedWhileApplying_ = true;
        return;
    }
    isApplying_.set(true);
    // A copy, since the draft may change during the write and finishApplying() must compare it
    // with what was sent.
    const LightsSettings target = *draft;
    services_.applyLights(
        target, whileAlive([this, target](KeyboardLightsState result) { finishApplying(target, result); }));
}

void LightsStore::finishApplying(const LightsSettings& target, const KeyboardLightsState& result) {
    // Taken before the draft may be overwritten below; false means the user edited while the write
    // ran.
    const bool undisturbed = draft_.value() == target;
    const bool connected = result.status.kind() == LightsStatusKind::connected;
    snapshot_.set(result);
    // After an undisturbed write the panel shows what the keyboard confirmed; after a failed one
    // newer edits fall back to the last known settings; newer edits after a good one stay.
    if (undisturbed || !connected) {
        draft_.set(result.settings);
    }
    if (connected) {
        // Moved only by a write that left the keyboard connected; a failed one keeps the earlier
        // anchor.
        effectPhaseAnchor_.set(clock_.now());
    }
    // Must come before the follow-up, which would otherwise find a write still running and only
    // set the flag again.
    isApplying_.set(false);
    // The exchange stands first so that the flag is cleared after a failed write too, and no stale
    // follow-up is left for the next one.
    if (std::exchange(changedWhileApplying_, false) && connected) {
        startApplying();
    }
}

void LightsStore::setHovered(int effectID, bool isHovering) {
    if (isHovering) {
        hoveredEffectID_.set(effectID);
    } else if (hoveredEffectID_.value() == effectID) {
        // Ending a hover counts only for the effect still marked. If entering B is reported before
        // leaving A, B stays hovered.
        hoveredEffectID_.set(std::nullopt);
    }
}

} // namespace kestrune
