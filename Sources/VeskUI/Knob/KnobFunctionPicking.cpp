/*
 * Builds the knob picker's sections. The preset groups, and after them the custom key pair, first
 * pass an availability filter against the rotation being joined and then a match against the
 * query. Matching looks up search texts in one shared map filled from the presets and the custom
 * pair, so both sources here have to list the same functions.
 */
#include "VeskUI/Knob/KnobFunctionPicking.hpp"

#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskUI/Design/SearchForm.hpp"

#include <algorithm>
#include <unordered_map>

namespace kestrune {

namespace {

using KnobFoldedFunctions = std::unordered_map<KnobFunction, FoldedTexts>;

// The holder is a function-local static, constructed on the first call with the builder below. The
// keys must cover whatever sections() can list, since its lookup uses at(), which throws
// std::out_of_range for a missing function.
FoldedPerLanguage<KnobFoldedFunctions>& foldedKnobFunctions() {
    static FoldedPerLanguage<KnobFoldedFunctions> folded([] {
        KnobFoldedFunctions functions;
        const auto add = [&functions](const KnobFunction& function) {
            functions.emplace(function,
                              FoldedTexts{searchText(searchTerms(function)), searchForm(function.title())});
        };
        std::ranges::for_each(knobFunctionPresets(), add);
        add(KnobFunctionPicking::customPair());
        return functions;
    });
    return folded;
}

// Without a rotation everything passes, and so does a custom pair even when the cycle already
// holds one. Otherwise one mode of the same kind rules the function out.
bool isAvailable(const KnobFunction& function, const std::optional<KnobRotation>& rotation) {
    if (!rotation || isCustom(function)) {
        return true;
    }
    return std::ranges::none_of(rotation->modes(),
                                [&](const KnobMode& mode) { return isSameKind(mode.function, function); });
}

} // namespace

std::string KnobPickerSection::id() const {
    return group ? std::string(rawValue(*group)) : "custom";
}

KnobFunction KnobFunctionPicking::customPair() {
    return KnobFunction::customPair(KeyCombo{}, KeyCombo{});
}

std::vector<KnobPickerSection> KnobFunctionPicking::sections(std::string_view query,
                                                             const std::optional<KnobRotation>& joining) {
    // A full cycle ends here, before the query is read, so an empty result does not have to mean
    // that nothing matched.
    if (joining && joining->modes().size() >= KnobRotation::maxModeCount) {
        return {};
    }
    std::vector<std::pair<std::optional<KnobFunctionGroup>, std::vector<KnobFunction>>> candidates;
    for (KnobFunctionGroup group : allCases<KnobFunctionGroup>()) {
        const auto listed = functions(group);
        candidates.emplace_back(group, std::vector<KnobFunction>(listed.begin(), listed.end()));
    }
    candidates.emplace_back(std::nullopt, std::vector<KnobFunction>{customPair()});

    const std::vector<std::string> tokens = searchTokens(query);
    return foldedKnobFunctions().with([&](const KnobFoldedFunctions& folded) {
        std::vector<KnobPickerSection> shown;
        for (const auto& [group, listed] : candidates) {
            std::vector<KnobFunction> available;
            std::ranges::copy_if(listed, std::back_inserter(available), [&](const KnobFunction& function) {
                return isAvailable(function, joining);
            });
            std::vector<KnobFunction> matching = matchingTitlesFirst<KnobFunction>(
                available, tokens,
                [&](const KnobFunction& function) -> const FoldedTexts& { return folded.at(function); });
            // Skipping empty groups keeps each section non-empty, which
            // KnobFunctionPicker::pickFirst relies on when it takes the first function.
            if (!matching.empty()) {
                shown.push_back({group, std::move(matching)});
            }
        }
        return shown;
    });
}

} // namespace kestrune
