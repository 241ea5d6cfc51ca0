#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// In the order in which they win: the interface's own tables before the core's; then the lights'
// failures, which the window shows too.
std::vector<TranslationTable> everyTable() {
    std::vector<TranslationTable> tables(UIStrings::tables().begin(), UIStrings::tables().end());
    tables.insert(tables.end(), L10n::coreTables().begin(), L10n::coreTables().end());
    tables.push_back(LightingFailureText::table());
    return tables;
}

// The words of a text, placeholders, digits and punctuation left out (a word has a letter).
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    const auto close = [&] {
        if (std::ranges::any_of(word,
                                [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }) &&
            word != "%@" && word != "%d") {
            words.push_back(word);
        }
        word.clear();
    };
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte) != 0 || byte >= 0x80 || c == '%' || c == '@') {
            word.push_back(c);
        } else {
            close();
        }
    }
    close();
    return words;
}

TEST(UIStringsTests, EveryTableHasFilledUniqueKeysAndFormatsKeepTheirPlaceholders) {
    const auto count = [](std::string_view text, std::string_view directive) {
        std::size_t found = 0;
        for (auto at = text.find(directive); at != std::string_view::npos;
             at = text.find(directive, at + 1)) {
            ++found;
        }
        return found;
    };
    for (TranslationTable table : everyTable()) {
        std::set<std::string_view> keys;
        for (const auto& [source, translation] : table) {
            EXPECT_FALSE(source.empty());
            EXPECT_FALSE(translation.en.empty()) << source;
            EXPECT_FALSE(translation.es.empty()) << source;
            EXPECT_TRUE(keys.insert(source).second) << "twice in one table: " << source;
            for (std::string_view directive : {"%@", "%d"}) {
                EXPECT_EQ(count(translation.en, directive), count(source, directive)) << source;
                EXPECT_EQ(count(translation.es, directive), count(source, directive)) << source;
            }
        }
    }
}

// A Portuguese text that means two things has a key per meaning, so no table's place in the order
// decides what a user reads: two tables that share a key translate it alike.
TEST(UIStringsTests, TablesThatShareAKeyTranslateItAlike) {
    std::map<std::string_view, Translation> first;
    std::set<std::string> differing;
    for (TranslationTable table : everyTable()) {
        for (const auto& [source, translation] : table) {
            const auto [entry, inserted] = first.emplace(source, translation);
            if (!inserted && entry->second != translation) {
                differing.insert(std::string(source));
            }
        }
    }
    EXPECT_EQ(differing, std::set<std::string>{});
}

// An English or Spanish text that is still its Portuguese source is a row nobody translated: the
// window would read in Portuguese there. English shares only names and borrowed words with
// Portuguese; neither language writes the letters and words that only Portuguese has; and no text
// ends a sentence twice.
TEST(UIStringsTests, NoEnglishOrSpanishTextIsLeftInPortuguese) {
    const std::set<std::string, std::less<>> sharedWithEnglish = {
        "App",   "Apps",     "Chrome",   "Dracula", "Edge",    "Emoji",   "Feedback",
        "Games", "Google",   "Kestrune", "Knob",    "Mac",     "Magenta", "Microsoft",
        "Neon",  "Original", "preset",   "presets", "Presets", "Volume",  "Zoom",
    };
    const std::string_view onlyPortuguese[] = {"ã", "õ", "ç", "â", "ê", "ô", "à", " não ", "você"};
    for (TranslationTable table : everyTable()) {
        for (const auto& [source, translation] : table) {
            const std::string_view shown = source.substr(0, source.find("::"));
            if (translation.en == shown) {
                for (const std::string& word : wordsOf(shown)) {
                    EXPECT_TRUE(sharedWithEnglish.contains(word)) << "untranslated in English: " << source;
                }
            }
            for (const std::string_view text : {translation.en, translation.es}) {
                for (const std::string_view letters : onlyPortuguese) {
                    EXPECT_EQ(text.find(letters), std::string_view::npos)
                        << "Portuguese “" << letters << "” in: " << text;
                }
            }
            for (const std::string_view text : {shown, translation.en, translation.es}) {
                EXPECT_EQ(text.find(".."), std::string_view::npos) << "a doubled full stop in: " << text;
            }
        }
    }
}

// Every text in every language says what is true on Linux: none names a place, panel, permission
// or key symbol of another system, which a person would look for in vain here.
TEST(UIStringsTests, NoTextNamesAnotherSystemsPlacesPermissionsOrKeySymbols) {
    const std::string_view foreign[] = {
        "Acessibilidade",
        "Accessibility",
        "Accesibilidad",
        "Monitoramento de Entrada",
        "Input Monitoring",
        "Monitorización de entrada",
        "Central de Controle",
        "Control Center",
        "Centro de control",
        "Central de Notificações",
        "Notification Center",
        "Centro de notificaciones",
        "Ajustes do Sistema",
        "Ajustes del Sistema",
        "System Preferences",
        "macOS",
        "Finder",
        "Launchpad",
        "Mission Control",
        "Spotlight",
        "Pixelmator",
        "Espaços",
        "⌘",
        "⌥",
        "⌃",
    };
    for (TranslationTable table : everyTable()) {
        for (const auto& [source, translation] : table) {
            for (std::string_view text : {source, translation.en, translation.es}) {
                for (std::string_view name : foreign) {
                    EXPECT_EQ(text.find(name), std::string_view::npos) << "“" << name << "” in: " << text;
                }
            }
        }
    }
}

// Portuguese keeps the words it borrows ("Knob", "Scroll vertical"); Spanish says its own.
TEST(UIStringsTests, SpanishSaysPerillaAndDesplazamiento) {
    for (TranslationTable table : everyTable()) {
        for (const auto& [source, translation] : table) {
            std::string lowered(translation.es);
            std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
            EXPECT_EQ(lowered.find("knob"), std::string::npos) << translation.es;
            EXPECT_EQ(lowered.find("scroll"), std::string::npos) << translation.es;
        }
    }
}

TEST(UIStringsTests, BootstrapRegistersTheInterfaceTablesOnce) {
    UIStrings::bootstrap();
    UIStrings::bootstrap();
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    EXPECT_EQ(L10n::tr("Configuração exportada para “%@”.", "kestrune.json"),
              "Configuración exportada a «kestrune.json».");
    EXPECT_EQ(L10n::tr("Dê funções às teclas e ao knob do seu VESK R38."),
              "Dale funciones a las teclas y a la perilla de tu VESK R38.");
    EXPECT_EQ(L10n::tr("Knob"), "Perilla");
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(L10n::tr("Concluir"), "Done");
    EXPECT_EQ(L10n::tr("A cor do sistema"), "The system's colour");
}

} // namespace
} // namespace kestrune
