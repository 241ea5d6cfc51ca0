/*
 * Turns a preset declaration into a finished document with its issues and validator problems. The
 * app, situation and style forms differ only in the scope, category and app references they pass
 * on; assemble does the work for all three. It runs the build closure on a fresh builder, moves
 * the results into a document, normalises that and validates the outcome. factoryList then gathers
 * presets into a group's list by address, without copying them.
 */
#include "VeskPresets/Preset.hpp"

#include "VeskRules/Presets/PresetSlug.hpp"
#include "VeskRules/Presets/PresetValidator.hpp"

#include <ranges>

namespace kestrune::Preset {

namespace {

// The labels in one language, moved out of `labels`: each language is read once. The labels are
// in key order already, so each goes in at the end.
KeyLabelMap labelsIn(std::map<KeyControl, PresetText>& labels, std::string PresetText::* language) {
    KeyLabelMap texts;
    for (auto& [control, label] : labels) {
        // Only the chosen language's string is moved from, so the same map can serve the next call
        // for another language.
        texts.emplace_hint(texts.end(), control, std::move(label.*language));
    }
    return texts;
}

// The closure must not be empty, since calling an empty std::function throws. Malformed texts do
// not stop the build: they add an issue, and the document is still made from the name and
// description as they are.
FactoryPreset assemble(const PresetText& name, std::optional<std::string> id, std::string emoji,
                       PresetCategory category, const PresetText& about, PresetScope scope,
                       std::vector<AppReference> apps, const Build& build) {
    PresetBuilder builder;
    build(builder);

    std::vector<std::string> issues = builder.issues();
    if (!name.isWellFormed) {
        issues.emplace_back("the name must be “pt|en|es”");
    }
    if (!about.isWellFormed) {
        issues.emplace_back("the description must be “pt|en|es”");
    }

    PresetDocument document;
    document.id = id ? std::move(*id) : PresetSlug::make(name.pt, {});
    document.name = name.pt;
    document.emoji = std::move(emoji);
    document.category = category;
    document.description = about.pt;
    document.scope = scope;
    document.apps = std::move(apps);
    document.accent = builder.accentColor();
    document.typeDesign = builder.design();
    // The builder is done with, so the labels and collections move into the document. Each rvalue
    // accessor hands over its own collection alone, which the use-after-move check cannot see.
    // NOLINTBEGIN(bugprone-use-after-move)
    std::map<KeyControl, PresetText> labels = std::move(builder).labels();
    // Portuguese fills the document's own fields, while English and Spanish go in as translations
    // under "en" and "es". All three calls draw on the one labels map, each taking a different
    // member.
    document.keyLabels = labelsIn(labels, &PresetText::pt);
    document.translations.emplace("en",
                                  PresetTranslation{name.en, about.en, labelsIn(labels, &PresetText::en)});
    document.translations.emplace("es",
                                  PresetTranslation{name.es, about.es, labelsIn(labels, &PresetText::es)});
    document.keys = std::move(builder).actions();
    document.keyColors = std::move(builder).colors();
    document.knob = std::move(builder).knobSetting();
    document.lightSchemes = std::move(builder).schemes();
    // NOLINTEND(bugprone-use-after-move)

    FactoryPreset preset{std::move(document).normalized(), std::move(issues), {}};
    // Validation reads the normalised document, the one the catalog will copy; the local one has
    // been moved from by now and must not be read again.
    preset.problems = PresetValidator::problems(preset.document);
    for (const std::string& problem : preset.problems) {
        // The id shows which preset a problem belongs to once the catalog has joined the issues of
        // all groups: problem "x" in preset "a" becomes "a: x". The entry in problems keeps its
        // plain form for admission.
        preset.issues.push_back(preset.document.id + ": " + problem);
    }
    return preset;
}

} // namespace

FactoryPreset app(const PresetText& name, std::string bundleID, std::string emoji, PresetCategory category,
                  std::optional<std::string> id, std::optional<std::string> appName, const PresetText& about,
                  const Build& build) {
    // The Portuguese name is copied and not moved, because assemble still needs it for the
    // document's name and, without an id, for the slug.
    AppReference reference{std::move(bundleID), appName ? std::move(*appName) : std::string(name.pt)};
    return assemble(name, std::move(id), std::move(emoji), category, about, PresetScope::app,
                    {std::move(reference)}, build);
}

FactoryPreset situation(const PresetText& name, std::string id, std::string emoji, PresetCategory category,
                        const std::vector<PresetApp>& apps, const PresetText& about, const Build& build) {
    std::vector<AppReference> references;
    references.reserve(apps.size());
    for (const PresetApp& app : apps) {
        // The order is reversed here: AppReference takes the bundle identifier first, PresetApp
        // the name. Both are strings, so the compiler would not catch a swap.
        references.push_back({app.bundleID, app.name});
    }
    return assemble(name, std::move(id), std::move(emoji), category, about, PresetScope::situation,
                    std::move(references), build);
}

FactoryPreset style(const PresetText& name, std::string id, std::string emoji, const PresetText& about,
                    const Build& build) {
    return assemble(name, std::move(id), std::move(emoji), PresetCategory::lights, about,
                    PresetScope::situation, {}, build);
}

} // namespace kestrune::Preset

namespace kestrune {

// The group tests read the lists with the range algorithms.
static_assert(std::ranges::random_access_range<FactoryList>);

// The list keeps bare addresses, so each preset must outlive it, as one held in a static does. An
// appended list is only read here and may go away afterwards, but its presets may not. Nothing is
// deduplicated: a preset given directly and again through an appended list appears twice.
FactoryList factoryList(std::initializer_list<std::reference_wrapper<const FactoryPreset>> presets,
                        std::initializer_list<std::reference_wrapper<const FactoryList>> appended) {
    std::size_t count = presets.size();
    for (const FactoryList& list : appended) {
        count += list.size();
    }
    std::vector<const FactoryPreset*> joined;
    joined.reserve(count);
    for (const FactoryPreset& preset : presets) {
        // The loop variable is a reference to the preset itself, unwrapped from its
        // reference_wrapper, so this is the address of the declared preset and not of a temporary.
        joined.push_back(&preset);
    }
    for (const FactoryList& list : appended) {
        for (const FactoryPreset& preset : list) {
            joined.push_back(&preset);
        }
    }
    return FactoryList(std::move(joined));
}

} // namespace kestrune
