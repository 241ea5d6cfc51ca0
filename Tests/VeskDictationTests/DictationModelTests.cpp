/*
 * Checks the texts shown for a dictation state and the small value rules around them. Titles and
 * details are computed from the phase, mode, partial text and time-limit flag, so one state object
 * is altered step by step and read again after each change.
 */
#include "VeskRules/Dictation/Dictation.hpp"
#include "VeskRules/L10n.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(DictationState, LastWordsKeepsTheSevenMostRecentWords) {
    EXPECT_EQ(DictationState::lastWords("um dois tres quatro cinco seis sete", 7),
              "um dois tres quatro cinco seis sete");
    // With eight words the oldest is dropped and an ellipsis is joined to the first one kept.
    // Exactly seven words get no ellipsis, and runs of whitespace shrink to one space.
    EXPECT_EQ(DictationState::lastWords("zero um dois tres quatro cinco seis sete", 7),
              "…um dois tres quatro cinco seis sete");
    EXPECT_EQ(DictationState::lastWords("a  \t b\n\nc", 7), "a b c");
    EXPECT_EQ(DictationState::lastWords(" \n ", 7), "");
}

TEST(DictationState, TitlesAndDetailsFollowThePhase) {
    const std::vector<std::string> none;
    // Fixes the language of the texts for as long as it is in scope; the expected strings below
    // depend on it.
    const L10n::LanguageScope english(AppLanguage::english, none);
    DictationState state;
    EXPECT_FALSE(state.isVisible());
    EXPECT_EQ(state.title(), "");
    EXPECT_EQ(state.detail(), "");

    state.phase = DictationPhase::listening();
    // Whitespace alone counts as nothing heard, so the hint is shown instead of the partial text.
    state.partialText = " \n ";
    EXPECT_EQ(state.detail(), "Speak, then let go of the key to type");
    state.mode = DictationMode::toggle;
    EXPECT_EQ(state.detail(), "Speak, then press again to type");

    state.phase = DictationPhase::finalizing();
    EXPECT_EQ(state.detail(), "");
    state.hitTimeLimit = true;
    EXPECT_EQ(state.detail(), "60 s limit reached");

    // The grant notice travels as a failed phase yet has a title of its own.
    state.phase = DictationPhase::failed(DictationFailure::permissionsGranted());
    EXPECT_TRUE(state.isVisible());
    EXPECT_EQ(state.title(), "All set");
    EXPECT_EQ(state.detail(), "Permissions granted. Use the key again to dictate.");

    state.phase = DictationPhase::failed(DictationFailure::languageNeedsDownload(DictationLanguage::spanish));
    EXPECT_EQ(state.title(), "Could not dictate");
    EXPECT_TRUE(state.detail().starts_with("Dictating in Español needs a download")) << state.detail();
}

TEST(DictationFailure, OnlyTheGrantNoticeIsInformational) {
    EXPECT_TRUE(DictationFailure::permissionsGranted().isInformational());
    EXPECT_FALSE(DictationFailure::noSpeechHeard().isInformational());
    // The raw value must match in full: the bare language code is refused.
    EXPECT_FALSE(fromRaw<DictationLanguage>("pt").has_value());
    EXPECT_EQ(fromRaw<DictationLanguage>("pt-BR"), DictationLanguage::portuguese);
}

} // namespace
} // namespace kestrune
