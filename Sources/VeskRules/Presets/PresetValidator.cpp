/*
 * Checks a decoded preset against the rules for its content and returns a sentence for each
 * problem found. One Problems collector passes through a function per part of the document, so the
 * list follows the order of those calls and a preset with several faults shows them together. An
 * empty list means that none of these checks objected. The text tests for bundle identifiers,
 * emoji and language codes are public members that the collector and the part functions use as
 * well.
 */
#include "VeskRules/Presets/PresetValidator.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Catalog/ShortenedText.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetSlug.hpp"
#include "VeskRules/Safety/TextProblems.hpp"
#include "VeskRules/Safety/TextSafety.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

// ASCII ranges only, so the result does not change with the locale and bytes of accented letters
// are refused.
constexpr bool isAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Codes and identifiers are quoted in sentences cut to this many characters.
constexpr std::size_t quotedLimit = 40;

// Gathers the sentences in the order they are added, without removing repeats: three nameless
// colour schemes give the same sentence three times.
class Problems {
public:
    void add(std::string problem) { list_.push_back(std::move(problem)); }

    // The field is a Portuguese field name that has a row in PresetRulesStrings. Callers test
    // required names for emptiness themselves, next to this call.
    void checkText(std::string_view text, std::string_view field, std::size_t limit,
                   bool allowsNewline = false) {
        for (std::string& problem : TextProblems::list(text, field, limit, {.newline = allowsNewline})) {
            add(std::move(problem));
        }
    }

    // Shared by the preset's app list and by the action that opens an app, so both follow the same
    // rules. One app can add several problems.
    void checkApp(const AppReference& app) {
        if (!PresetValidator::isValidBundleID(app.bundleID)) {
            add(L10n::tr("O identificador de app “%@” não é válido.", shortened(app.bundleID, quotedLimit)));
        }
        if (app.name.empty()) {
            add(L10n::tr("O preset precisa de um nome."));
        }
        checkText(app.name, "O nome de um app", PresetLimits::maxNameLength);
    }

    void checkLanguageCode(std::string_view code) {
        if (!PresetValidator::isLanguageCode(code)) {
            add(L10n::tr("“%@” não é um código de idioma válido.", shortened(code, quotedLimit)));
        }
    }

    // Moves the list out and leaves the collector empty, so it is called once, after the last
    // check.
    std::vector<std::string> take() { return std::move(list_); }

private:
    std::vector<std::string> list_;
};

void identityProblems(const PresetDocument& document, Problems& problems) {
    if (!PresetSlug::isValid(document.id)) {
        problems.add(
            L10n::tr("O identificador deve ter só letras minúsculas, números e hífens (até %d caracteres).",
                     PresetLimits::maxSlugLength));
    }
    if (document.name.empty()) {
        problems.add(L10n::tr("O preset precisa de um nome."));
    }
    problems.checkText(document.name, "O nome", PresetLimits::maxNameLength);
    problems.checkText(document.description, "A descrição", PresetLimits::maxDescriptionLength, true);
    // A missing author is checked as an empty text. The temporary string lives until the call
    // returns, which is long enough for the view taken of it.
    problems.checkText(document.author.value_or(""), "O autor", PresetLimits::maxAuthorLength);
    // The emoji is optional: an empty one passes, while an empty source language fails the check
    // below.
    if (!document.emoji.empty() && !PresetValidator::isSingleEmoji(document.emoji)) {
        problems.add(L10n::tr("O emoji deve ser um único caractere de emoji."));
    }
    if (!PresetValidator::isLanguageCode(document.sourceLanguage)) {
        problems.add(L10n::tr("O idioma do preset deve ser um código de duas letras."));
    }
}

void appProblems(const PresetDocument& document, Problems& problems) {
    if (document.apps.size() > PresetLimits::maxApps) {
        problems.add(L10n::tr("O preset lista mais de %d apps.", PresetLimits::maxApps));
    }
    // Only the app scope fixes the number of apps; presets of another scope may list none or
    // several, up to the limit.
    if (document.scope == PresetScope::app && document.apps.size() != 1) {
        problems.add(L10n::tr("Um preset de app precisa de exatamente um app."));
    }
    for (auto app = document.apps.begin(); app != document.apps.end(); ++app) {
        problems.checkApp(*app);
        // Looks only at the apps before this one, so the first occurrence is not reported: A, B, A
        // gives one sentence and A, A, A gives two.
        const bool repeated = std::any_of(document.apps.begin(), app, [&](const AppReference& earlier) {
            return earlier.bundleID == app->bundleID;
        });
        if (repeated) {
            problems.add(L10n::tr("O app “%@” aparece duas vezes.", app->name));
        }
    }
}

void actionProblems(const Action& action, KeyControl control, Problems& problems) {
    // Independent of the checks below, so an action on the wrong key with a text that is too long
    // gives both problems.
    if (!action.isAllowed(control)) {
        problems.add(L10n::tr("A ação escolhida não pode ser usada em %@.", label(control)));
    }
    if (const auto* open = action.as<Action::OpenApp>()) {
        problems.checkApp(open->app);
    } else if (const auto* path = action.as<Action::OpenPath>()) {
        problems.checkText(path->path, "O caminho", PresetLimits::maxPathLength);
    } else if (const auto* url = action.as<Action::OpenURL>()) {
        // Only the text of the address is examined here; how risky it is to open is judged by
        // PresetRiskSummary.
        problems.checkText(url->address, "O endereço", PresetLimits::maxURLLength);
    } else if (const auto* shortcut = action.as<Action::RunShortcut>()) {
        problems.checkText(shortcut->name, "O nome do Atalho", PresetLimits::maxShortcutNameLength);
    } else if (const auto* typing = action.as<Action::TypeText>()) {
        problems.checkText(typing->text, "O texto a digitar", PresetLimits::maxTypedTextLength, true);
    } else if (action.kind() == ActionKind::runRoutine) {
        problems.add(L10n::tr("Rotinas não viajam em presets."));
    }
}

void keyProblems(const PresetDocument& document, Problems& problems) {
    for (const KeyControl control : allCases<KeyControl>()) {
        if (const auto action = document.keys.find(control); action != document.keys.end()) {
            actionProblems(action->second, control, problems);
        }
        // Labels are looked up apart from actions, as a key may have a label without an action.
        if (const auto keyLabel = document.keyLabels.find(control); keyLabel != document.keyLabels.end()) {
            problems.checkText(keyLabel->second, "O texto de uma tecla", PresetLimits::maxKeyLabelLength);
        }
    }
}

bool isSensitivityInRange(double sensitivity) {
    return sensitivity >= 0.25 && sensitivity <= 3.0; // false for a value that is not a number
}

void knobProblems(const PresetDocument& document, Problems& problems) {
    if (!document.knob) {
        return;
    }
    const PresetKnob& knob = *document.knob;
    if (knob.modes.empty()) {
        problems.add(L10n::tr("O knob precisa de pelo menos um modo."));
        // The remaining checks concern existing modes and would add nothing for an empty knob.
        return;
    }
    // Two modes without cycling are a problem, but one mode marked as cycling is accepted.
    if (knob.modes.size() > 1 && !knob.cycles) {
        problems.add(L10n::tr("Um knob fixo tem exatamente um modo."));
    }
    if (knob.modes.size() > PresetLimits::maxKnobModes) {
        problems.add(L10n::tr("O knob tem mais de %d modos.", PresetLimits::maxKnobModes));
    }
    // Adds one sentence however many modes are out of range: sensitivities of 0.2 and 4.0 are
    // reported together.
    const bool outOfRange = std::ranges::any_of(
        knob.modes, [](const PresetKnobMode& mode) { return !isSensitivityInRange(mode.sensitivity); });
    if (outOfRange) {
        problems.add(L10n::tr("A sensibilidade do knob vai de 0,25 a 3,0."));
    }
}

void schemeProblems(const PresetDocument& document, Problems& problems) {
    if (document.lightSchemes.size() > PresetLimits::maxLightSchemes) {
        problems.add(L10n::tr("O preset tem mais de %d esquemas de cores.", PresetLimits::maxLightSchemes));
    }
    for (const PresetLightScheme& scheme : document.lightSchemes) {
        if (scheme.name.empty()) {
            problems.add(L10n::tr("Um esquema de cores precisa de um nome."));
        }
        problems.checkText(scheme.name, "O nome de um esquema", PresetLimits::maxSchemeNameLength);
        // The limit applies to each scheme by itself; translationProblems applies the same limit
        // to the preset's own translations.
        if (scheme.nameTranslations.size() > PresetLimits::maxTranslations) {
            problems.add(L10n::tr("O preset tem mais de %d traduções.", PresetLimits::maxTranslations));
        }
        for (const auto& [code, translated] : scheme.nameTranslations) {
            problems.checkLanguageCode(code);
            problems.checkText(translated, "O nome de um esquema", PresetLimits::maxSchemeNameLength);
        }
        // A scheme may leave the brightness out; when given, 0 and 9 are both accepted.
        if (scheme.brightness && (*scheme.brightness < 0 || *scheme.brightness > 9)) {
            problems.add(L10n::tr("O brilho de um esquema vai de 0 a 9."));
        }
    }
}

// Translated texts get the same length limits as the originals, so switching language cannot bring
// in a longer name, description or key label.
void translationProblems(const PresetDocument& document, Problems& problems) {
    if (document.translations.size() > PresetLimits::maxTranslations) {
        problems.add(L10n::tr("O preset tem mais de %d traduções.", PresetLimits::maxTranslations));
    }
    for (const auto& [code, translation] : document.translations) {
        problems.checkLanguageCode(code);
        problems.checkText(translation.name, "O nome", PresetLimits::maxNameLength);
        problems.checkText(translation.description, "A descrição", PresetLimits::maxDescriptionLength, true);
        for (const auto& [control, keyLabel] : translation.keyLabels) {
            problems.checkText(keyLabel, "O texto de uma tecla", PresetLimits::maxKeyLabelLength);
        }
    }
}

} // namespace

std::vector<std::string> PresetValidator::problems(const PresetDocument& document) {
    Problems problems;
    identityProblems(document, problems);
    appProblems(document, problems);
    keyProblems(document, problems);
    knobProblems(document, problems);
    schemeProblems(document, problems);
    translationProblems(document, problems);
    // Asked last and regardless of other problems, so an empty preset with a bad identifier gets
    // both sentences.
    if (document.isEmpty()) {
        problems.add(L10n::tr("O preset não faz nada: não tem teclas, knob, cores nem esquemas."));
    }
    return problems.take();
}

// "com.example.app" and "finder" have a valid form, as no dot is required; ".app" and "my app" do
// not. The emptiness test comes first because front() and substr(1) need at least one character.
bool PresetValidator::isValidBundleID(std::string_view text) {
    if (text.empty() || text.size() > maxBundleIDLength || !isAsciiAlphanumeric(text.front())) {
        return false;
    }
    return std::ranges::all_of(
        text.substr(1), [](char c) { return isAsciiAlphanumeric(c) || c == '.' || c == '-' || c == '_'; });
}

// The text must be one grapheme of valid UTF-8, which also rules out an empty text. One grapheme
// can hold many code points, so their number is limited as well.
bool PresetValidator::isSingleEmoji(std::string_view text) {
    constexpr std::size_t maxScalars = 16;
    if (text::graphemes(text).size() != 1 || !text::isValidUtf8(text)) {
        return false;
    }
    std::size_t scalars = 0;
    bool hasEmoji = false;
    for (const char32_t scalar : text::codePoints(text)) {
        ++scalars;
        hasEmoji = hasEmoji || (scalar >= 0x100 && text::isEmoji(scalar));
        // Joiners and tag characters are invisible but build real emoji: a family of three is
        // three emoji with two joiners, five code points, and the flag of England is a black flag
        // with six tag characters.
        const bool joinsOrTags = scalar == U'\u200D' || (scalar >= U'\U000E0020' && scalar <= U'\U000E007F');
        if (TextSafety::isInvisible(scalar) && !joinsOrTags) {
            return false;
        }
    }
    return scalars <= maxScalars && hasEmoji && !TextSafety::hasStackedMarks(text);
}

// Tests the form only: "pt" passes and so does an unassigned pair such as "zz", while "PT", "por"
// and "pt-BR" fail.
bool PresetValidator::isLanguageCode(std::string_view text) {
    return text.size() == 2 && std::ranges::all_of(text, [](char c) { return c >= 'a' && c <= 'z'; });
}

} // namespace kestrune
