/*
 * Turns a configuration, resolved bindings and the knob's state into short display values, keeping
 * nothing between calls. ProfileResolver picks the profile and KnobModeState the mode; the code
 * here words the first and finds the second's place in its cycle.
 */
#include "VeskUI/MenuBar/MenuBarLogic.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskUI/Design/ProfileWording.hpp"

#include <algorithm>
#include <span>

namespace kestrune {

std::optional<std::string> KnobModeSummary::positionLabel() const {
    // A lone mode has no place worth telling, so a count of 1 gives no label, while position 2 of
    // 3 gives "2 de 3" in Portuguese.
    if (count < 2) {
        return std::nullopt;
    }
    return L10n::tr("%@ de %@", position, count);
}

std::string MenuBarLogic::profileLine(const Configuration& configuration,
                                      const std::optional<AppReference>& frontmostApp) {
    const Profile profile = ProfileResolver::activeProfile(configuration, bundleIDOf(frontmostApp));
    if (profile.isGlobal()) {
        return L10n::tr("Perfil de todos os apps");
    }
    return ProfileWording::title(profile.displayName());
}

std::optional<KnobModeSummary> MenuBarLogic::knobSummary(const ResolvedBindings& bindings,
                                                         const KnobModeState& modeState) {
    const std::optional<Uuid> owner = bindings.rotationOwner();
    // The mode state is asked by rotation and owner together, so both must be present before
    // either is dereferenced below.
    if (!bindings.rotation || !owner) {
        return std::nullopt;
    }
    const KnobRotation& rotation = bindings.rotation->value;
    const std::optional<KnobMode> current = modeState.currentMode(rotation, *owner);
    if (!current) {
        return std::nullopt;
    }
    const std::span<const KnobMode> modes = rotation.modes();
    const auto found = std::ranges::find(modes, current->id, &KnobMode::id);
    // The index counts from 0 and the summary from 1: the third of five modes has index 2 and
    // position 3. A mode missing from the list counts as the first.
    const auto index = found == modes.end() ? 0 : found - modes.begin();
    return KnobModeSummary{current->function.title(), std::string(current->function.symbolName()),
                           static_cast<int>(index) + 1, static_cast<int>(modes.size())};
}

} // namespace kestrune
