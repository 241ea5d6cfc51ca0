/*
 * Checks the tables that turn lighting failures and the bridge's own messages into Portuguese,
 * English and Spanish. The Portuguese sentence doubles as the lookup key: a key gives its
 * sentence, and the sentence leads back to the key and to its translations. Filling the
 * placeholders and registering the bridge's sentences with the general translator are covered too.
 */
#include "VeskLightsBridge/LightsBridgeText.hpp"
#include "VeskLightsBridge/LightsErrorKey.hpp"
#include "VeskRules/L10n.hpp"

#include <gtest/gtest.h>
#include <set>

namespace kestrune {
namespace {

int placeholders(std::string_view text) {
    int count = 0;
    // Resumes two characters on, past the marker just found: "%@ of %@" gives 2.
    for (std::size_t at = text.find("%@"); at != std::string_view::npos; at = text.find("%@", at + 2)) {
        ++count;
    }
    return count;
}

TEST(LightsErrorKeyTest, EveryKeyHasItsOwnSentenceAndBothTranslationsKeepItsPlaceholders) {
    const auto& keys = allCases<LightsErrorKey>();
    // The count and the two ends are fixed on purpose, so adding, removing or moving a key at
    // either end has to be reflected here.
    ASSERT_EQ(keys.size(), 60u);
    EXPECT_EQ(keys.front(), LightsErrorKey::keyboardAway);
    EXPECT_EQ(keys.back(), LightsErrorKey::keyboardReportedError);

    std::set<std::string_view> sentences;
    for (const LightsErrorKey key : keys) {
        const std::string_view sentence = LightsErrorKeys::sentence(key);
        sentences.insert(sentence);
        EXPECT_EQ(LightsErrorKeys::fromSentence(sentence), key) << rawValue(key);

        const auto found = LightsErrorKeys::table().find(sentence);
        ASSERT_NE(found, LightsErrorKeys::table().end()) << rawValue(key);
        // A translation with one marker too few would lose an argument, and one too many would
        // leave a bare marker in the text.
        EXPECT_EQ(placeholders(found->second.en), placeholders(sentence)) << rawValue(key);
        EXPECT_EQ(placeholders(found->second.es), placeholders(sentence)) << rawValue(key);
        EXPECT_NE(found->second.en, sentence) << rawValue(key);
        EXPECT_NE(found->second.es, sentence) << rawValue(key);
    }
    // The set drops duplicates, so 60 entries prove that no two keys share a sentence, without
    // which looking a key up by its sentence would be ambiguous.
    EXPECT_EQ(sentences.size(), 60u);
    EXPECT_EQ(LightsErrorKeys::table().size(), 60u);
    // The lookup takes whole sentences only; other text gives no key.
    EXPECT_EQ(LightsErrorKeys::fromSentence("O teclado respondeu com um erro"), std::nullopt);
}

TEST(LightsErrorKeyTest, TextFillsTheSentenceOfTheLanguageInOrder) {
    // Arguments may be numbers or text and fill the markers from left to right: 3, then "10", then
    // the closing sentence.
    EXPECT_EQ(LightsErrorKeys::text(LightsErrorKey::partlyWritten, AppLanguage::english, {3, "10", "Next."}),
              "3 of 10 packets had already been accepted; the block may have been left half-written. Next.");
    EXPECT_EQ(LightsErrorKeys::text(LightsErrorKey::stoppedSendFailed, AppLanguage::spanish, {7, "x"}),
              "falló el envío del paquete 7 (x)");
    EXPECT_EQ(LightsErrorKeys::text(LightsErrorKey::stoppedSendFailed, AppLanguage::portuguese, {7, "x"}),
              "o envio do pacote 7 falhou (x)");
    // An argument that looks like a format is taken as text.
    EXPECT_EQ(LightsErrorKeys::text(LightsErrorKey::invalidReport, AppLanguage::english, {"%@ 100%"}),
              "Packet refused before it was sent: %@ 100%.");
}

TEST(LightsBridgeTextTest, TranslatesItsOwnSentencesAndLeavesOtherTextsAlone) {
    EXPECT_EQ(LightsBridgeText::text(LightsBridgeText::receiverOnly, AppLanguage::spanish),
              "Las luces solo funcionan con el receptor 2.4G. Elige el receptor en Ajustes.");
    EXPECT_EQ(LightsBridgeText::text(LightsBridgeText::receiverOnly, AppLanguage::portuguese),
              LightsBridgeText::receiverOnly);
    for (const AppLanguage language : allCases<AppLanguage>()) {
        // Text that is not one of the bridge's sentences comes back unchanged in each language, so
        // callers may pass any text through.
        EXPECT_EQ(LightsBridgeText::text("Brilho", language), "Brilho");
    }
}

TEST(LightsBridgeTextTest, RegisteringTwiceMakesItsSentencesTranslatable) {
    // The second call must neither fail nor disturb the first, so code that needs the sentences
    // can register them without asking whether that was done.
    LightsBridgeText::registered();
    LightsBridgeText::registered();
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(
        L10n::tr(LightsBridgeText::readBackDiffers),
        "The keyboard accepted the write, but reading it back does not match what was sent. The controls "
        "show what it has now.");
}

} // namespace
} // namespace kestrune
