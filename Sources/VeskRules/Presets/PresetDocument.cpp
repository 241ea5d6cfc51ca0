/*
 * Looks up a preset's texts by language and brings a preset into canonical form. Each lookup
 * resolves the language to a code, tries a translation unless that code is the source language,
 * and then falls back to the base text. Normalising works through the whole document, cleaning
 * texts and recomputing the labels of key combinations on keys and knob modes, so that equal
 * presets compare equal whatever labels they arrived with. Values out of place are mostly kept for
 * the validator, which has to run afterwards.
 */
#include "VeskRules/Presets/PresetDocument.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"

namespace kestrune {

namespace {

// Most texts are already trimmed and composed, and then they are left as they are.
void trim(std::string& text) {
    const std::string_view kept = text::trimmedView(text);
    if (kept.size() != text.size()) {
        // The view points into `text`, so its offset is read before anything is erased. The tail
        // goes first, because erasing the front would shift that offset: "  ab " has start 2, is
        // cut to "  ab" and then to "ab".
        const auto start = static_cast<std::size_t>(kept.data() - text.data());
        text.erase(start + kept.size());
        text.erase(0, start);
    }
}

void trimAndCompose(std::string& text) {
    trim(text);
    if (!text::isNfc(text)) {
        text = text::nfc(text);
    }
}

// The code of the language the texts are asked in ("pt", "en" or "es").
std::string_view languageCode(AppLanguage language, std::span<const std::string> preferredLanguages) {
    return rawValue(resolved(language, preferredLanguages));
}

// Labels trimmed and composed; those left empty are dropped.
void trimTexts(KeyLabelMap& labels) {
    for (auto label = labels.begin(); label != labels.end();) {
        trimAndCompose(label->second);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        label = label->second.empty() ? labels.erase(label) : std::next(label);
    }
}

KeyCombo withSystemLabel(const KeyCombo& combo) {
    // The label that came with the combination is discarded; only key code and modifiers decide
    // the new one.
    return {combo.keyCode, combo.modifiers, ShortcutNotation::label(combo.keyCode, combo.modifiers)};
}

KnobFunction withComputedLabels(const KnobFunction& function) {
    if (const KnobKeyPair* pair = function.keyPair()) {
        return KnobFunction::customPair(withSystemLabel(pair->counterClockwise),
                                        withSystemLabel(pair->clockwise));
    }
    return function;
}

// Pulls the value into 0.25 to 3.0: 0 and -1 become 0.25, and 5 becomes 3.0. A NaN makes both
// comparisons false and so reaches the last return.
double clampedSensitivity(double sensitivity) {
    if (sensitivity <= 0.25) {
        return 0.25;
    }
    if (sensitivity > 3.0) {
        return 3.0;
    }
    return sensitivity; // a value that is not a number stays, for the validator to refuse
}

} // namespace

PresetKnob PresetKnob::fixed(KnobFunction function, double sensitivity) {
    return {.cycles = false, .modes = {{std::move(function), sensitivity, true}}};
}

PresetKnob PresetKnob::cycling(std::vector<KnobFunction> functions) {
    PresetKnob knob{.cycles = true, .modes = {}};
    for (KnobFunction& function : functions) {
        knob.modes.push_back({std::move(function), 1.0, true});
    }
    return knob;
}

std::string PresetDocument::nameIn(AppLanguage language,
                                   std::span<const std::string> preferredLanguages) const {
    const std::string_view code = languageCode(language, preferredLanguages);
    // The base texts are the source language's own, so a translation filed under that same code is
    // never consulted.
    if (code != sourceLanguage) {
        if (const auto found = translations.find(std::string(code)); found != translations.end()) {
            return found->second.name;
        }
    }
    return name;
}

std::string PresetDocument::appName(const AppReference& app, AppLanguage language,
                                    std::span<const std::string> preferredLanguages) const {
    // The match is an exact string comparison with the base name, not a translated one.
    // Normalising trims and composes both names, which keeps spacing or composition differences
    // from breaking it.
    return app.name == name ? nameIn(language, preferredLanguages) : app.name;
}

std::string PresetDocument::descriptionIn(AppLanguage language,
                                          std::span<const std::string> preferredLanguages) const {
    const std::string_view code = languageCode(language, preferredLanguages);
    if (code != sourceLanguage) {
        if (const auto found = translations.find(std::string(code)); found != translations.end()) {
            return found->second.description;
        }
    }
    return description;
}

std::optional<std::string> PresetDocument::keyLabel(KeyControl control, AppLanguage language,
                                                    std::span<const std::string> preferredLanguages) const {
    const std::string_view code = languageCode(language, preferredLanguages);
    if (code != sourceLanguage) {
        if (const auto found = translations.find(std::string(code)); found != translations.end()) {
            // A translation that lacks this key does not end the search: the base labels are tried
            // next, and only a key missing from both gives no label.
            if (const auto label = found->second.keyLabels.find(control);
                label != found->second.keyLabels.end()) {
                return label->second;
            }
        }
    }
    if (const auto label = keyLabels.find(control); label != keyLabels.end()) {
        return label->second;
    }
    return std::nullopt;
}

// Name translations are stored in the scheme itself, not in the document's `translations`; the
// document only supplies the source language that decides whether to look there.
std::string PresetDocument::schemeName(const PresetLightScheme& scheme, AppLanguage language,
                                       std::span<const std::string> preferredLanguages) const {
    const std::string_view code = languageCode(language, preferredLanguages);
    if (code != sourceLanguage) {
        if (const auto found = scheme.nameTranslations.find(std::string(code));
            found != scheme.nameTranslations.end()) {
            return found->second;
        }
    }
    return scheme.name;
}

bool PresetDocument::hasProfileContent() const {
    return !keys.empty() || knob.has_value() || !keyColors.empty() || accent.has_value() ||
           typeDesign != ProfileTypeDesign::standard;
}

bool PresetDocument::hasFunctions() const {
    return !keys.empty() || knob.has_value();
}

bool PresetDocument::isEmpty() const {
    // Key labels, apps and texts do not count, so a preset that has only those is empty.
    return !hasProfileContent() && lightSchemes.empty();
}

PresetDocument PresetDocument::normalized() const& {
    // The copy is a temporary, so this call picks the rvalue overload below instead of calling
    // itself again.
    return PresetDocument(*this).normalized();
}

PresetDocument PresetDocument::normalized() && {
    // The document this is called on is left moved-from and must not be read afterwards.
    PresetDocument result = std::move(*this);
    trim(result.id);
    trimAndCompose(result.name);
    trim(result.emoji);
    trimAndCompose(result.description);
    if (result.author) {
        trimAndCompose(*result.author);
        if (result.author->empty()) {
            // An author of only spaces is empty after trimming and becomes no author at all.
            result.author.reset();
        }
    }
    for (AppReference& app : result.apps) {
        trimAndCompose(app.name);
    }
    for (auto& [control, action] : result.keys) {
        action = withComputedLabels(action);
    }
    trimTexts(result.keyLabels);
    if (result.knob) {
        for (PresetKnobMode& mode : result.knob->modes) {
            // The label step passes functions without a key pair through unchanged, whereas the
            // clamp applies to every mode.
            mode.function = withComputedLabels(mode.function);
            mode.sensitivity = clampedSensitivity(mode.sensitivity);
        }
    }
    for (PresetLightScheme& scheme : result.lightSchemes) {
        trimAndCompose(scheme.name);
    }
    for (auto& [code, translation] : result.translations) {
        trimAndCompose(translation.name);
        trimAndCompose(translation.description);
        trimTexts(translation.keyLabels);
    }
    return result;
}

// Returns a rebuilt action for the kinds that hold a key combination or free text, and a copy of
// the action otherwise. Free texts are left untrimmed, so a typed "ok " keeps its final space.
Action withComputedLabels(const Action& action) {
    if (const auto* shortcut = action.as<Action::Shortcut>()) {
        return Action::shortcut(withSystemLabel(shortcut->combo));
    }
    if (const auto* open = action.as<Action::OpenApp>()) {
        return Action::openApp({open->app.bundleID, text::nfc(open->app.name)});
    }
    if (const auto* run = action.as<Action::RunShortcut>()) {
        return Action::runShortcut(text::nfc(run->name));
    }
    if (const auto* typing = action.as<Action::TypeText>()) {
        return Action::typeText(text::nfc(typing->text));
    }
    if (const HoldEffect* effect = action.holdEffect()) {
        // A hold effect is rebuilt only when its knob function has a key pair, the one case here
        // with labels to recompute; other effects fall through to the plain copy.
        if (const KnobFunction* function = effect->function(); function && function->keyPair()) {
            return Action::whileHeld(HoldEffect::knobFunction(withComputedLabels(*function)));
        }
    }
    return action;
}

} // namespace kestrune
