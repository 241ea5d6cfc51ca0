/*
 * Collects the keys and knob modes of a preset whose assessed risk is not safe, and builds a copy
 * of the preset without them. PresetRiskSummary::of turns such places into items holding the
 * place, the risk, a sentence and, for some keys, the full text behind it; highest and hasHighRisk
 * then judge those items. removingRiskyActions tests the document itself again, so it can be
 * called without a summary.
 */
#include "VeskRules/Presets/PresetRisk.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Catalog/ActionAssessment.hpp"
#include "VeskRules/Catalog/ShortenedText.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Safety/TextSafety.hpp"

#include <algorithm>

namespace kestrune {

namespace {

std::string displayForm(std::string_view text) {
    return TextSafety::revealingSpaces(TextSafety::visibleForm(text));
}

// The pair CR LF is matched as one grapheme, so "a\r\nb\n" has two breaks, not three.
std::size_t lineBreaks(std::string_view text) {
    return static_cast<std::size_t>(
        std::ranges::count_if(text::graphemes(text), [](std::string_view character) {
            return character == "\n" || character == "\r" || character == "\r\n";
        }));
}

} // namespace

// Both counts are taken from the text as given, not from its display form, which may be longer.
PresetRiskDetail PresetRiskDetail::of(std::string_view text) {
    return {displayForm(text), text::characterCount(text), lineBreaks(text)};
}

// The texts "ab" and "c" give "ab\nc" with a character count of 3.
PresetRiskDetail PresetRiskDetail::lines(std::span<const std::string> texts) {
    PresetRiskDetail detail;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (index > 0) {
            detail.text += '\n';
        }
        detail.text += displayForm(texts[index]);
        detail.characterCount += text::characterCount(texts[index]);
    }
    return detail;
}

std::optional<PresetRiskDetail> PresetRiskDetail::of(const Action& action, std::string_view summary) {
    if (const auto* typing = action.as<Action::TypeText>()) {
        return of(typing->text);
    }
    // A sentence without the ellipsis already shows the whole value, so a detail would only repeat
    // it. Typed text has returned above, whatever its sentence looks like.
    if (summary.find(ellipsis) == std::string_view::npos) {
        return std::nullopt;
    }
    if (const auto* path = action.as<Action::OpenPath>()) {
        return of(path->path);
    }
    if (const auto* shortcut = action.as<Action::RunShortcut>()) {
        return of(shortcut->name);
    }
    if (const auto* url = action.as<Action::OpenURL>()) {
        return of(text::trimmed(url->address));
    }
    return std::nullopt;
}

std::string PresetRiskItem::id() const {
    if (const auto* control = std::get_if<KeyControl>(&place)) {
        return std::string(rawValue(*control));
    }
    // The position counts from zero, so an id changes when an earlier mode is added or removed.
    return "knob-" + std::to_string(std::get<std::size_t>(place));
}

std::optional<KeyControl> PresetRiskItem::control() const {
    if (const auto* control = std::get_if<KeyControl>(&place)) {
        return *control;
    }
    return std::nullopt;
}

std::string PresetRiskItem::placeLabel() const {
    if (const auto* control = std::get_if<KeyControl>(&place)) {
        return std::string(label(*control));
    }
    return L10n::tr("Knob");
}

PresetRiskSummary PresetRiskSummary::of(const PresetDocument& document) {
    PresetRiskSummary summary;
    // Walking the cases, not the map, gives the items control order.
    for (const KeyControl control : allCases<KeyControl>()) {
        const auto action = document.keys.find(control);
        if (action == document.keys.end()) {
            continue;
        }
        const ActionAssessment assessment = ActionAssessment::forAction(action->second);
        if (assessment.risk == ActionRisk::safe || !assessment.summary) {
            continue;
        }
        summary.items.push_back({control, action->second, std::nullopt, assessment.risk, *assessment.summary,
                                 PresetRiskDetail::of(action->second, *assessment.summary)});
    }
    if (document.knob) {
        for (std::size_t index = 0; index < document.knob->modes.size(); ++index) {
            const KnobFunction& function = document.knob->modes[index].function;
            const ActionAssessment assessment = ActionAssessment::forKnobFunction(function);
            if (assessment.risk == ActionRisk::safe || !assessment.summary) {
                continue;
            }
            // The index is the position among all modes, safe ones included: a safe mode followed
            // by a risky one gives a single item, "knob-1".
            summary.items.push_back(
                {index, std::nullopt, function, assessment.risk, *assessment.summary, std::nullopt});
        }
    }
    return summary;
}

ActionRisk PresetRiskSummary::highest() const {
    std::vector<ActionRisk> risks;
    for (const PresetRiskItem& item : items) {
        risks.push_back(item.risk);
    }
    return highestRisk(risks).value_or(ActionRisk::safe);
}

// Not the same as comparing highest(): a refused address ranks low there, yet counts as high here.
bool PresetRiskSummary::hasHighRisk() const {
    return std::ranges::any_of(items, [](const PresetRiskItem& item) {
        return item.risk != ActionRisk::safe && item.risk != ActionRisk::opensExternal;
    });
}

// Risk alone decides, so a risky action without a summary sentence, which gets no item in
// PresetRiskSummary, is removed too.
PresetDocument removingRiskyActions(const PresetDocument& document) {
    PresetDocument copy = document;
    std::erase_if(copy.keys, [](const auto& entry) { return risk(entry.second) != ActionRisk::safe; });
    if (copy.knob) {
        const bool cycled = copy.knob->cycles;
        std::erase_if(copy.knob->modes, [](const PresetKnobMode& mode) {
            return ActionAssessment::forKnobFunction(mode.function).risk != ActionRisk::safe;
        });
        // PresetValidator reports a knob without modes, so an emptied knob is dropped whole.
        if (copy.knob->modes.empty()) {
            copy.knob.reset();
        } else {
            // Two cycling modes with one removed leave a fixed knob; a knob that was fixed never
            // starts to cycle.
            copy.knob->cycles = cycled && copy.knob->modes.size() >= 2;
        }
    }
    return copy;
}

} // namespace kestrune
