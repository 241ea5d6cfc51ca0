/*
 * Keeps each owner's place in its knob cycle and converts it to and from JSON. A lookup checks the
 * stored identifier against the rotation passed in, so edits to a cycle need no update here.
 * Advancing starts from that same lookup and returns a changed copy.
 */
#include "VeskRules/Knob/KnobModeState.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Decoding/UuidCoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrune {

std::optional<KnobMode> KnobModeState::currentMode(const KnobRotation& rotation, const Uuid& owner) const {
    const std::span<const KnobMode> modes = rotation.modes();
    if (modes.empty()) {
        return std::nullopt;
    }
    if (rotation.cycles()) {
        // An owner without an entry, or one whose stored mode has left the cycle, falls through to
        // the first mode.
        if (const auto stored = currentModeByOwner.find(owner); stored != currentModeByOwner.end()) {
            if (const KnobMode* mode = rotation.mode(stored->second)) {
                return *mode;
            }
        }
    }
    return modes.front();
}

KnobModeState KnobModeState::advancing(const KnobRotation& rotation, const Uuid& owner) const {
    if (!rotation.cycles() || rotation.modes().size() < 2) {
        return *this;
    }
    // With two or more modes, currentMode has a value, and its identifier comes from this
    // rotation, so modeAfter finds a successor. With modes A, B, C and nothing stored, A is
    // current and B gets stored.
    const std::optional<KnobMode> next = rotation.modeAfter(currentMode(rotation, owner)->id);
    KnobModeState state = *this;
    state.currentModeByOwner.insert_or_assign(owner, next->id);
    return state;
}

KnobModeState decodeKnobModeState(const JsonReader& reader) {
    const JsonReader list = reader.member("currentModeByOwner");
    const std::size_t count = list.size();
    // Three items would leave an owner without a mode, and the loop would read past the end.
    if (count % 2 != 0) {
        list.fail("Expected owner and mode identifiers in pairs");
    }
    KnobModeState state;
    for (std::size_t index = 0; index < count; index += 2) {
        // If an owner appears twice, the later pair wins.
        state.currentModeByOwner.insert_or_assign(decodeUuid(list.item(index)),
                                                  decodeUuid(list.item(index + 1)));
    }
    return state;
}

Json encode(const KnobModeState& state) {
    // Starting from an explicit array makes an empty state encode as [] instead of null.
    Json pairs = Json::array();
    for (const auto& [owner, mode] : state.currentModeByOwner) {
        pairs.push_back(owner.text());
        pairs.push_back(mode.text());
    }
    return Json{{"currentModeByOwner", std::move(pairs)}};
}

} // namespace kestrune
