/*
 * Serves the fixed catalogue of help topics, tracks which one is open and searches their texts. A
 * query is folded and cut into words, and a topic stays when its folded question and answer
 * together hold each of them. `filter` takes its list and its text source from the caller and
 * folds on each call, while `filterCatalog` runs the same test over folded texts it keeps per
 * language, paired with the topics by position.
 */
#include "VeskUI/Help/HelpTopics.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/SearchForm.hpp"

#include <algorithm>
#include <ranges>

namespace kestrune {

namespace {

constexpr std::array<HelpTopic, 10> helpTopicRows{{
    {HelpTopicID::givingAFunction, "keyboard", HelpText::questionGivingAFunction,
     HelpText::answerGivingAFunction},
    {HelpTopicID::keysNotResponding, "exclamationmark.triangle", HelpText::questionKeysNotResponding,
     HelpText::answerKeysNotResponding},
    {HelpTopicID::profiles, "person.crop.square", HelpText::questionProfiles, HelpText::answerProfiles},
    {HelpTopicID::lights, "lightbulb", HelpText::questionLights, HelpText::answerLights},
    {HelpTopicID::knob, "dial.medium", HelpText::questionKnob, HelpText::answerKnob},
    {HelpTopicID::dictation, "mic", HelpText::questionDictation, HelpText::answerDictation},
    {HelpTopicID::routines, "list.bullet.rectangle", HelpText::questionRoutines, HelpText::answerRoutines},
    {HelpTopicID::presets, "square.and.arrow.up", HelpText::questionPresets, HelpText::answerPresets},
    {HelpTopicID::privacy, "lock.shield", HelpText::questionPrivacy, HelpText::answerPrivacy},
    {HelpTopicID::undo, "arrow.uturn.backward", HelpText::questionUndo, HelpText::answerUndo},
}};

// Row n must hold the id whose value is n, so moving a row without moving its enumerator stops the
// build.
static_assert(std::ranges::all_of(std::views::iota(std::size_t{0}, helpTopicRows.size()),
                                  [](std::size_t at) { return helpTopicRows[at].id == HelpTopicID(at); }),
              "the catalogue lists the topics in their own order");

// The query's words: folded, then split at every White_Space code point (line breaks included).
std::vector<std::string> helpQueryWords(std::string_view query) {
    // Folding comes before the split because the offsets below point into the folded string, and
    // the topics' texts are folded the same way.
    const std::string folded = text::folded(query);
    std::vector<std::string> words(1);
    // In "luz  cor ", the first space opens a new empty word, the second adds nothing, and the
    // last one leaves an empty word that is dropped after the loop.
    for (auto at = text::codePoints(folded).begin(); at != std::default_sentinel; ++at) {
        if (text::isWhiteSpace(*at)) {
            if (!words.back().empty()) {
                words.emplace_back();
            }
        } else {
            words.back().append(folded, at.offset(), at.endOffset() - at.offset());
        }
    }
    // A blank query ends with no words at all, which both searches take as "keep every topic".
    if (words.back().empty()) {
        words.pop_back();
    }
    return words;
}

std::string helpTopicSearchText(const HelpTopic& topic, const HelpSearch::TextOf& text) {
    // The space keeps the question's last word from running into the answer's first. One query
    // word may match in the question and another in the answer.
    return text::folded(text(topic.question) + " " + text(topic.answer));
}

} // namespace

std::span<const HelpTopic> HelpCatalog::topics() {
    return helpTopicRows;
}

void HelpAccordion::toggle(HelpTopicID topic) {
    expanded = expanded == topic ? std::nullopt : std::optional(topic);
}

std::string HelpSearch::shownText(HelpText text) {
    return L10n::tr(rawValue(text));
}

std::vector<HelpTopic> HelpSearch::filter(std::span<const HelpTopic> topics, std::string_view query,
                                          const TextOf& text) {
    const std::vector<std::string> words = helpQueryWords(query);
    if (words.empty()) {
        return {topics.begin(), topics.end()};
    }
    std::vector<HelpTopic> kept;
    for (const HelpTopic& topic : topics) {
        if (containsEveryToken(helpTopicSearchText(topic, text), words)) {
            kept.push_back(topic);
        }
    }
    return kept;
}

std::vector<HelpTopic> HelpSearch::filterCatalog(std::string_view query) {
    // Folded once per language: typing filters on every keystroke.
    static FoldedPerLanguage<std::vector<std::string>> searchTexts([] {
        std::vector<std::string> texts;
        for (const HelpTopic& topic : HelpCatalog::topics()) {
            // Each topic adds exactly one text, because `filterCatalog` finds the topic again by
            // the text's index.
            texts.push_back(helpTopicSearchText(topic, shownText));
        }
        return texts;
    });
    const std::vector<std::string> words = helpQueryWords(query);
    return searchTexts.with([&](const std::vector<std::string>& texts) {
        std::vector<HelpTopic> kept;
        for (std::size_t at = 0; at < texts.size(); ++at) {
            if (words.empty() || containsEveryToken(texts[at], words)) {
                kept.push_back(HelpCatalog::topics()[at]);
            }
        }
        return kept;
    });
}

} // namespace kestrune
