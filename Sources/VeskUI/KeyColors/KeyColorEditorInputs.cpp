/*
 * Gathers what the key colour editor shows for one key. The colour and whether it is inherited
 * come from the resolved bindings, but the right to remove comes from the selected profile's own
 * colours, so an inherited colour is shown without being removable.
 */
#include "VeskUI/KeyColors/KeyColorEditorInputs.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"

namespace kestrune {

KeyColorEditorInputs KeyColorEditorInputs::picking(const Configuration& configuration,
                                                   const Profile& selected, KeyControl control,
                                                   std::string_view controlName,
                                                   std::optional<KeyColor> appColor) {
    const ResolvedBindings bindings = ProfileResolver::resolve(configuration, selected.id);
    std::vector<KeyColorNote> notes;
    if (bindings.isColorInherited(control)) {
        notes.push_back({"globe", L10n::tr("Cor herdada de Todos os apps")});
    }
    // The profile for all apps needs no such note. Another profile can get both, the inheritance
    // note first.
    if (!selected.isGlobal()) {
        notes.push_back(
            {"info.circle",
             L10n::tr(
                 "O teclado guarda um conjunto só de cores: as gravadas nele são as de Todos os apps.")});
    }
    return {L10n::tr("Cor de %@", controlName), bindings.color(control), selected.keyColors.contains(control),
            appColor, std::move(notes)};
}

} // namespace kestrune
