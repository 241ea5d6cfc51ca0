/*
 * Checks the error a preset file can produce, both as text for the user and as a value to compare.
 * The errors are built once, without a language, and each is then asked for its message under
 * Portuguese and English. The remaining checks cover equality and access to the data an error
 * carries.
 */
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetFileError.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// Kept empty so that the explicit language argument is the one thing that changes between calls.
const std::vector<std::string> noPreferences;

TEST(PresetFileError, MessagesInEachLanguage) {
    struct Case {
        PresetFileError error;
        const char* portuguese;
        const char* english;
    };
    // Sizes are rounded up to whole KB of 1024 bytes: 65537 is just over 64 and shows as 65, since
    // "64 KB; the limit is 64 KB" would make no sense, and 100000 / 1024 = 97.7 shows as 98. The
    // "%d" in the invalid row must come out unchanged, which proves that the detail is not used as
    // a format string.
    const Case cases[] = {
        {PresetFileError::tooLarge(65537),
         "Esse arquivo é grande demais para ser um preset (65 KB; o limite é 64 KB).",
         "This file is too large to be a preset (65 KB; the limit is 64 KB)."},
        {PresetFileError::tooLarge(100000),
         "Esse arquivo é grande demais para ser um preset (98 KB; o limite é 64 KB).",
         "This file is too large to be a preset (98 KB; the limit is 64 KB)."},
        {PresetFileError::newerVersion(2),
         "Esse preset foi criado por uma versão mais nova do Kestrune (formato 2). Atualize o app.",
         "This preset was made by a newer version of Kestrune (format 2). Update the app."},
        {PresetFileError::invalid("schemaVersion %d"), "Esse preset não serve: schemaVersion %d",
         "This preset is not usable: schemaVersion %d"},
        {PresetFileError::unreadable(), "Não consegui ler esse arquivo.", "I could not read this file."},
        {PresetFileError::notLocalFile(),
         "Só abro arquivos que estão neste computador, não links da internet.",
         "I only open files that are on this computer, not links from the internet."},
        {PresetFileError::notRegularFile(), "Esse item não é um arquivo comum.",
         "This item is not a regular file."},
        {PresetFileError::malformed(), "Esse arquivo não é um preset: o conteúdo não é um JSON válido.",
         "This file is not a preset: its content is not valid JSON."},
        {PresetFileError::wrongFormat(), "Esse arquivo não é um preset do Kestrune.",
         "This file is not a Kestrune preset."},
        {PresetFileError::tooComplex(), "Esse arquivo é complexo demais para ser um preset.",
         "This file is too complex to be a preset."},
    };
    for (const Case& c : cases) {
        // The message has to be requested inside the lambda, while the chosen language is in
        // force; the error itself stores no translated text.
        EXPECT_EQ(
            L10n::withLanguage(AppLanguage::portuguese, noPreferences, [&] { return c.error.userMessage(); }),
            c.portuguese);
        EXPECT_EQ(
            L10n::withLanguage(AppLanguage::english, noPreferences, [&] { return c.error.userMessage(); }),
            c.english);
    }
    EXPECT_EQ(L10n::withLanguage(AppLanguage::spanish, noPreferences,
                                 [] { return PresetFileError::notRegularFile().userMessage(); }),
              "Este elemento no es un archivo normal.");
}

// Two errors are equal when both the kind and its data match, so tooLarge(3) differs from
// tooLarge(4).
TEST(PresetFileError, EqualityComparesKindAndPayload) {
    EXPECT_EQ(PresetFileError::tooLarge(3), PresetFileError::tooLarge(3));
    EXPECT_NE(PresetFileError::tooLarge(3), PresetFileError::tooLarge(4));
    EXPECT_NE(PresetFileError::unreadable(), PresetFileError::malformed());
    EXPECT_EQ(PresetFileError::newerVersion(7).kind(), PresetFileError::Kind::newerVersion);
    // Asking for the payload of another kind gives null, so callers must test the pointer before
    // reading through it. The assertion stops the test before the next line could dereference
    // null.
    ASSERT_NE(PresetFileError::tooLarge(9).as<PresetFileError::TooLarge>(), nullptr);
    EXPECT_EQ(PresetFileError::tooLarge(9).as<PresetFileError::TooLarge>()->size, 9);
    EXPECT_EQ(PresetFileError::tooLarge(9).as<PresetFileError::Invalid>(), nullptr);
}

} // namespace
} // namespace kestrune
