#include "VeskRules/Catalog/WordElision.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// One unit a code point, whatever its byte length: the ellipsis counts one.
double codePoints(std::string_view text) {
    double count = 0;
    for (const char byte : text) {
        count += (static_cast<unsigned char>(byte) & 0xC0) == 0x80 ? 0 : 1;
    }
    return count;
}

TEST(WordElisionTests, ALongTextEndsAfterItsLastWholeWordThatFits) {
    struct Case {
        std::string_view text;
        double width;
        std::string_view expected;
    };
    const Case cases[] = {
        // Fits: unchanged, even to the last character.
        {"Daily: product and startup", 26, "Daily: product and startup"},
        // Cut at a word, never inside "startup".
        {"Daily: product and startup", 24, "Daily: product and…"},
        {"Daily: product and startup", 18, "Daily: product…"},
        // The separator before the cut goes with the words after it.
        {"Daily: product and startup", 10, "Daily…"},
        {"Dia a dia – produto, startup", 22, "Dia a dia – produto…"},
        {"Dia a dia – produto, startup", 15, "Dia a dia…"},
        // A sentence's full stop stays with its word.
        {"Obrigado pela reunião. Até logo", 26, "Obrigado pela reunião.…"},
        // An address, a path or an identifier is cut inside: its start still says where it goes.
        {"Abrir https://sample.invalid/busca?q={selection}", 30, "Abrir https://sample.invalid/…"},
        {"Abrir a pasta ~/Documentos/Relatórios", 22, "Abrir a pasta ~/Docum…"},
        {"Abrir sample.invalid agora", 15, "Abrir sample.i…"},
        {"Escrever para ana@sample.invalid", 20, "Escrever para ana@s…"},
        // A first word too long alone is cut inside, at a character, not inside one.
        {"Sombra que se desvanece", 5, "Somb…"},
        {"Ações rápidas", 4, "Açõ…"},
        {"Supercalifragilistic", 1, "…"},
        // A letter with a combining accent and an emoji with its skin tone are one character each.
        {"Cafe\xCC\x81 com leite", 6, "Cafe\xCC\x81…"},
        {"Cafe\xCC\x81 com leite", 5, "Caf…"},
        {"👍🏽👍🏽👍🏽", 4, "👍🏽…"},
        {"", 0, ""},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(WordElision::elided(row.text, row.width, codePoints), row.expected)
            << row.text << " in " << row.width;
    }
}

} // namespace
} // namespace kestrune
