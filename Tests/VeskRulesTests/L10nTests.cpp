/*
 * Checks the language layer: how a setting becomes one concrete language, and how a Portuguese
 * source text becomes its translation. The system setting goes through the environment override
 * and then the preferred tags. tr uses the language scoped to the calling thread, else the
 * process-wide one, and searches the registered tables, falling back to the source text. The
 * fixture puts the environment reader and the language back but doesn't remove tables, so rows
 * added by one test can still be there for a later one.
 */
#include "VeskRules/L10n.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskRules/LanguageEnvironment.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <initializer_list>
#include <thread>
#include <vector>

namespace kestrune {
namespace {

// The last row repeats its source in both languages, which shows whether equal variants are
// merged.
constexpr TranslationEntry testRows[] = {
    {"Teste: abrir", {"Test: open", "Prueba: abrir"}},
    {"Teste: %d itens", {"Test: %d items", "Prueba: %d elementos"}},
    {"Teste: marca", {"Teste: marca", "Teste: marca"}},
};

// One Portuguese text with two meanings: the second carries its meaning in the key.
constexpr TranslationEntry meaningRows[] = {
    {"Teste: apagar", {"Turn off", "Apagar"}},
    {"Teste: apagar::estilo", {"Delete", "Eliminar"}},
};

// The first key clashes with testRows under different words, so a test can see which table won;
// the second key is new.
constexpr TranslationEntry laterRows[] = {
    {"Teste: abrir", {"Later English", "Español posterior"}},
    {"Teste: só depois", {"Only later", "Solo después"}},
};

constexpr TranslationEntry batchFirstRows[] = {
    {"Teste: lote", {"Batch, first table", "Lote, primera tabla"}},
};

constexpr TranslationEntry batchSecondRows[] = {
    {"Teste: lote", {"Batch, second table", "Lote, segunda tabla"}},
    {"Teste: só no segundo", {"Only in the second", "Solo en la segunda"}},
};

constexpr TranslationEntry coreAheadRows[] = {
    {"Teste: à frente", {"Core", "Núcleo"}},
    {"Teste: só no núcleo", {"Only in the core", "Solo en el núcleo"}},
};

constexpr TranslationEntry interfaceAheadRows[] = {
    {"Teste: à frente", {"Interface", "Interfaz"}},
};

constexpr TranslationEntry laterInterfaceAheadRows[] = {
    {"Teste: à frente", {"Later interface", "Interfaz posterior"}},
};

// Installs a fixed environment for the language layer and restores the process-wide language.
class L10nTest : public ::testing::Test {
protected:
    // testRows must go in before any clashing table, because the first registration of a key wins.
    // Registering it again for each test is harmless for the same reason. The empty environment
    // keeps an override set on the machine from changing results.
    void SetUp() override {
        L10n::registerTable(testRows);
        useEnvironment({});
        L10n::setLanguage(AppLanguage::portuguese, {});
    }
    void TearDown() override {
        // The reader is put back first, and the explicit Portuguese then replaces whatever
        // language the test left behind.
        LanguageEnvironment::install(std::move(previous_));
        L10n::setLanguage(AppLanguage::portuguese, {});
    }

    void useEnvironment(EnvironmentVariables environment) {
        // The lambda holds its own copy of the variables, since the reader is called after this
        // method returns.
        auto previous = LanguageEnvironment::install([environment] { return environment; });
        // Only the first call saves what it replaced. On a second call the replaced reader is the
        // test's own, and saving that would lose the one TearDown has to restore.
        if (!installed_) {
            previous_ = std::move(previous);
            installed_ = true;
        }
    }

    static void setSystem(std::vector<std::string> preferred) {
        L10n::setLanguage(AppLanguage::system, preferred);
    }

private:
    LanguageEnvironment::Reader previous_;
    bool installed_ = false;
};

TEST(AppLanguageTest, StoredFormsAndNativeNames) {
    EXPECT_EQ(rawValue(AppLanguage::system), "system");
    EXPECT_EQ(rawValue(AppLanguage::portuguese), "pt");
    // Stored forms must match exactly: neither the full name nor upper case is accepted, unlike in
    // the environment override.
    EXPECT_EQ(fromRaw<AppLanguage>("es"), AppLanguage::spanish);
    EXPECT_EQ(fromRaw<AppLanguage>("spanish"), std::nullopt);
    EXPECT_EQ(fromRaw<AppLanguage>("EN"), std::nullopt);
    // The system setting is not a language and has no native name, so a caller listing the choices
    // has to supply its own label.
    EXPECT_EQ(nativeName(AppLanguage::system), std::nullopt);
    EXPECT_EQ(nativeName(AppLanguage::portuguese), "Português");
    EXPECT_EQ(nativeName(AppLanguage::english), "English");
    EXPECT_EQ(nativeName(AppLanguage::spanish), "Español");
}

TEST(AppLanguageTest, ResolvesSystemByFirstMatchingTag) {
    struct Case {
        std::vector<std::string> tags;
        AppLanguage expected;
    };
    // The order of the tags decides, not the order of the languages: French is passed over and
    // es-MX comes before pt-BR, so Spanish wins. Case and region are ignored, "e" is too short to
    // match, and with no match the result is English.
    const Case cases[] = {
        {{"fr-FR", "es-MX", "pt-BR"}, AppLanguage::spanish},
        {{"PT"}, AppLanguage::portuguese},
        {{}, AppLanguage::english},
        {{"fr", "de"}, AppLanguage::english},
        {{"fr-CA", "pt-PT"}, AppLanguage::portuguese},
        {{"Es-419"}, AppLanguage::spanish},
        {{"e"}, AppLanguage::english},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolved(AppLanguage::system, c.tags), c.expected) << ::testing::PrintToString(c.tags);
    }
    const std::vector<std::string> french{"fr"};
    // An explicit language ignores the tags.
    EXPECT_EQ(resolved(AppLanguage::spanish, french), AppLanguage::spanish);
}

TEST(AppLanguageTest, EnvironmentOverrideReadsTheFirstTwoLetters) {
    struct Case {
        std::optional<std::string> value;
        std::optional<AppLanguage> expected;
    };
    // Two letters are enough, so "english" reads as "en". "system" begins with "sy" and therefore
    // means no override.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"EN", AppLanguage::english},
        {"en_US", AppLanguage::english},
        {"english", AppLanguage::english},
        {"pt-BR", AppLanguage::portuguese},
        {"fr", std::nullopt},
        {"", std::nullopt},
        {"system", std::nullopt},
    };
    for (const Case& c : cases) {
        EnvironmentVariables environment{{"HOME", "/home/user"}};
        // An unset variable is left out altogether, which keeps that case apart from the empty
        // value. HOME is there to show that other variables don't matter.
        if (c.value) {
            environment.emplace(languageEnvironmentVariable, *c.value);
        }
        EXPECT_EQ(environmentOverride(environment), c.expected) << c.value.value_or("(unset)");
    }
}

TEST(AppLanguageTest, InitialLanguageIsTheOverrideElsePortuguese) {
    // Without an override the starting language is Portuguese, whereas the system setting with no
    // matching tag resolves to English.
    EXPECT_EQ(L10n::initialLanguage({}), AppLanguage::portuguese);
    EXPECT_EQ(L10n::initialLanguage({{"KESTRUNE_LANGUAGE", "es"}}), AppLanguage::spanish);
    EXPECT_EQ(L10n::initialLanguage({{"KESTRUNE_LANGUAGE", "fr"}}), AppLanguage::portuguese);
}

TEST(LanguageEnvironmentTest, PreferredLanguagesFollowTheMessageLocaleOrder) {
    struct Case {
        EnvironmentVariables environment;
        std::vector<std::string> expected;
    };
    // LANGUAGE entries come first, split at colons with empty ones skipped, followed by one
    // locale: LC_ALL before LC_MESSAGES before LANG. The encoding and the part after @ are cut and
    // the underscore becomes a hyphen, so de_DE@euro gives de-DE. C and POSIX name no language and
    // add nothing.
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "pt_BR.UTF-8"}}, {"pt-BR"}},
        {{{"LANGUAGE", "fr_CA:es::de"}, {"LANG", "en_US.UTF-8"}}, {"fr-CA", "es", "de", "en-US"}},
        {{{"LC_ALL", "de_DE@euro"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "pt_BR"}}, {"de-DE"}},
        {{{"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "pt_BR"}}, {"es-ES"}},
        {{{"LC_ALL", ""}, {"LANG", "C.UTF-8"}}, {}},
        {{{"LANGUAGE", "POSIX"}, {"LANG", "C"}}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageEnvironment::preferredLanguages(c.environment), c.expected)
            << ::testing::PrintToString(c.expected);
    }
}

TEST(L10nTranslateTest, PureLookupFallsBackToTheSourceText) {
    // This form searches just the rows it is given and ignores the registry; with none, the source
    // comes back.
    EXPECT_EQ(L10n::translate("Teste: abrir", AppLanguage::english, {}), "Teste: abrir");
    EXPECT_EQ(L10n::translate("Teste: abrir", AppLanguage::english, testRows), "Test: open");
    EXPECT_EQ(L10n::translate("Teste: abrir", AppLanguage::spanish, testRows), "Prueba: abrir");
    EXPECT_EQ(L10n::translate("Teste: abrir", AppLanguage::portuguese, testRows), "Teste: abrir");
    // The system setting is not resolved here and yields the source text, so callers resolve it
    // first.
    EXPECT_EQ(L10n::translate("Teste: abrir", AppLanguage::system, testRows), "Teste: abrir");
    // Keys must match exactly; a different case or a trailing space counts as another text.
    EXPECT_EQ(L10n::translate("teste: abrir", AppLanguage::english, testRows), "teste: abrir");
    EXPECT_EQ(L10n::translate("Teste: abrir ", AppLanguage::english, testRows), "Teste: abrir ");
}

TEST_F(L10nTest, CoreTablesAreRegisteredInTheirFixedOrder) {
    EXPECT_EQ(L10n::coreTables().size(), 12U);
    L10n::setLanguage(AppLanguage::english, {});
    // None of the tables declared above holds this sentence, so finding it shows that the core
    // tables are searched without a test registering them.
    EXPECT_EQ(L10n::tr("Se você já deu o acesso e ele não aparece, tire o receptor e conecte-o de novo."),
              "If you already gave access and it doesn't show, unplug the receiver and plug it back in.");
}

TEST_F(L10nTest, TranslatesIntoTheCurrentLanguageAndFallsBackToPortuguese) {
    EXPECT_EQ(L10n::tr("Teste: abrir"), "Teste: abrir");
    L10n::setLanguage(AppLanguage::english, {});
    EXPECT_EQ(L10n::language(), AppLanguage::english);
    EXPECT_EQ(L10n::tr("Teste: abrir"), "Test: open");
    EXPECT_EQ(L10n::tr("Sem tradução"), "Sem tradução");
    L10n::setLanguage(AppLanguage::spanish, {});
    EXPECT_EQ(L10n::tr("Teste: abrir"), "Prueba: abrir");
}

TEST_F(L10nTest, FormatsAfterTranslatingWithoutGrouping) {
    L10n::setLanguage(AppLanguage::english, {});
    // The lookup uses the text with its placeholder, and the number is filled in afterwards. It
    // comes out as 12345, without a thousands separator.
    EXPECT_EQ(L10n::tr("Teste: %d itens", 12345), "Test: 12345 items");
    L10n::setLanguage(AppLanguage::portuguese, {});
    EXPECT_EQ(L10n::tr("Teste: %d itens", 3), "Teste: 3 itens");
}

TEST_F(L10nTest, SystemSettingUsesTheOverrideButAnExplicitChoiceWins) {
    useEnvironment({{"KESTRUNE_LANGUAGE", "es"}});
    // The override beats the preferred tags, so pt-BR has no effect here.
    setSystem({"pt-BR"});
    EXPECT_EQ(L10n::tr("Teste: abrir"), "Prueba: abrir");
    L10n::setLanguage(AppLanguage::english, {});
    EXPECT_EQ(L10n::tr("Teste: abrir"), "Test: open");
    // Going back to the system setting brings the override back; the explicit choice in between
    // did not cancel it.
    setSystem({"pt-BR"});
    EXPECT_EQ(L10n::language(), AppLanguage::spanish);

    useEnvironment({});
    setSystem({});
    EXPECT_EQ(L10n::language(), AppLanguage::english);
    setSystem({"fr-CA", "pt-PT"});
    EXPECT_EQ(L10n::language(), AppLanguage::portuguese);
    setSystem({"Es-419"});
    EXPECT_EQ(L10n::language(), AppLanguage::spanish);
}

TEST_F(L10nTest, GlobalApplierReadsThePreferredLanguagesOfTheEnvironment) {
    // The tags become fr, es and pt-BR. French is not supported, so Spanish wins before LANG is
    // reached.
    useEnvironment({{"LANGUAGE", "fr:es"}, {"LANG", "pt_BR.UTF-8"}});
    GlobalLanguageApplier().apply(AppLanguage::system);
    EXPECT_EQ(L10n::language(), AppLanguage::spanish);
    // The discarding applier must leave the language as it was, so Spanish remains.
    DiscardingLanguageApplier().apply(AppLanguage::english);
    EXPECT_EQ(L10n::language(), AppLanguage::spanish);
}

TEST_F(L10nTest, TheFirstRegistrationOfAKeyWins) {
    L10n::registerTable(laterRows);
    // Registering the same table twice changes nothing. Its first key was taken in SetUp and keeps
    // "Test: open", while its second key is new and is added.
    L10n::registerTable(laterRows);
    L10n::setLanguage(AppLanguage::english, {});
    EXPECT_EQ(L10n::tr("Teste: abrir"), "Test: open");
    EXPECT_EQ(L10n::tr("Teste: só depois"), "Only later");
    EXPECT_TRUE(L10n::hasTranslation("Teste: só depois"));
    EXPECT_FALSE(L10n::hasTranslation("Teste: nunca registrado"));
}

TEST_F(L10nTest, TablesRegisteredTogetherKeepTheirOrder) {
    const TranslationTable tables[] = {batchFirstRows, batchSecondRows};
    // Within one call the earlier table wins a shared key, yet rows found only in the second are
    // still reached.
    L10n::registerTables(tables);
    L10n::setLanguage(AppLanguage::english, {});
    EXPECT_EQ(L10n::tr("Teste: lote"), "Batch, first table");
    EXPECT_EQ(L10n::tr("Teste: só no segundo"), "Only in the second");
    EXPECT_EQ(L10n::tr("Teste: abrir"), "Test: open");
}

TEST_F(L10nTest, TablesRegisteredAheadWinOverEarlierOnesAndKeepTheirOrder) {
    // Registered first, this table would normally win the shared key. The tables put ahead
    // afterwards overtake it, and within that call the first one wins. The plain registration that
    // follows goes behind them all, so the answer is "Interfaz" and neither "Núcleo" nor "Interfaz
    // posterior".
    L10n::registerTable(coreAheadRows);
    const TranslationTable tables[] = {interfaceAheadRows, laterInterfaceAheadRows};
    L10n::registerTablesAhead(tables);
    L10n::registerTable(laterInterfaceAheadRows);
    L10n::setLanguage(AppLanguage::spanish, {});
    EXPECT_EQ(L10n::tr("Teste: à frente"), "Interfaz");
    // Being overtaken costs a table just the shared key; its other rows are still found.
    EXPECT_EQ(L10n::tr("Teste: só no núcleo"), "Solo en el núcleo");
    EXPECT_EQ(L10n::tr("Teste: abrir"), "Prueba: abrir");
}

// Each meaning reads its own translation, and wherever the Portuguese itself shows, the key's meaning
// is left out: in Portuguese, without a translation, and among the variants.
TEST_F(L10nTest, AKeysMeaningChoosesItsRowAndIsNeverShown) {
    L10n::registerTable(meaningRows);
    struct Case {
        AppLanguage language;
        std::string_view key, expected;
    };
    for (const auto& [language, key, expected] : std::initializer_list<Case>{
             {AppLanguage::english, "Teste: apagar", "Turn off"},
             {AppLanguage::english, "Teste: apagar::estilo", "Delete"},
             {AppLanguage::spanish, "Teste: apagar::estilo", "Eliminar"},
             {AppLanguage::portuguese, "Teste: apagar::estilo", "Teste: apagar"},
             {AppLanguage::english, "Teste: sem tradução::estilo", "Teste: sem tradução"},
         }) {
        // The scope ends with each round, so no case leaves its language to the next.
        const L10n::LanguageScope scope(language, {});
        EXPECT_EQ(L10n::tr(key), expected) << key;
    }
    // Lookup in given rows treats the part after "::" the same way as the registry does.
    EXPECT_EQ(L10n::translate("Teste: apagar::estilo", AppLanguage::spanish, meaningRows), "Eliminar");
    EXPECT_EQ(L10n::translate("Teste: apagar::estilo", AppLanguage::portuguese, meaningRows),
              "Teste: apagar");
    EXPECT_EQ(L10n::variants("Teste: apagar::estilo"),
              (std::vector<std::string>{"Teste: apagar", "Delete", "Eliminar"}));
}

TEST_F(L10nTest, VariantsListTheSourceThenEnglishThenSpanish) {
    EXPECT_EQ(L10n::variants("Teste: nunca registrado"), std::vector<std::string>{"Teste: nunca registrado"});
    EXPECT_EQ(L10n::variants("Teste: abrir"),
              (std::vector<std::string>{"Teste: abrir", "Test: open", "Prueba: abrir"}));
    // Equal texts are not merged, so a translated key gives three entries with the source first,
    // while an untranslated one gives a single entry.
    EXPECT_EQ(L10n::variants("Teste: marca").size(), 3U);
}

TEST_F(L10nTest, ScopedLanguageBelongsToItsThreadAndNests) {
    const std::vector<std::string> none;
    L10n::withLanguage(AppLanguage::english, none, [&] {
        EXPECT_EQ(L10n::tr("Teste: abrir"), "Test: open");
        std::string elsewhere;
        // The other thread doesn't see the scope and reads the process-wide Portuguese. Joining
        // here finishes the write to elsewhere before it is compared.
        std::thread([&] { elsewhere = L10n::tr("Teste: abrir"); }).join();
        EXPECT_EQ(elsewhere, "Teste: abrir");
        // The inner scope resolves the system setting from its own tags and gives way to the outer
        // English when it returns.
        const std::vector<std::string> spanishFirst{"es-ES"};
        const std::string inner =
            L10n::withLanguage(AppLanguage::system, spanishFirst, [] { return L10n::tr("Teste: abrir"); });
        EXPECT_EQ(inner, "Prueba: abrir");
        EXPECT_EQ(L10n::language(), AppLanguage::english);
    });
    EXPECT_EQ(L10n::tr("Teste: abrir"), "Teste: abrir");

    // The scope must also end when the body throws, or the thread would stay in Spanish.
    EXPECT_THROW(L10n::withLanguage(AppLanguage::spanish, none, [] { throw std::runtime_error("body"); }),
                 std::runtime_error);
    EXPECT_EQ(L10n::language(), AppLanguage::portuguese);
}

TEST_F(L10nTest, ScopedLanguageIgnoresTheEnvironmentOverride) {
    useEnvironment({{"KESTRUNE_LANGUAGE", "es"}});
    const std::vector<std::string> english{"en-GB"};
    // A scope resolves the system setting from the tags alone. With the same override, setLanguage
    // would give Spanish.
    EXPECT_EQ(L10n::withLanguage(AppLanguage::system, english, [] { return L10n::language(); }),
              AppLanguage::english);
}

TEST_F(L10nTest, TranslatesAndRegistersFromManyThreads) {
    static constexpr TranslationEntry concurrentRows[] = {
        {"Teste: concorrente 1", {"Concurrent 1", "Concurrente 1"}},
        {"Teste: concorrente 2", {"Concurrent 2", "Concurrente 2"}},
        {"Teste: concorrente 3", {"Concurrent 3", "Concurrente 3"}},
        {"Teste: concorrente 4", {"Concurrent 4", "Concurrente 4"}},
    };
    // Set before the threads start, so that their first lookups already expect English.
    L10n::setLanguage(AppLanguage::english, {});
    // The threads count mismatches here, and the sum is checked once they have all ended.
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int index = 0; index < 4; ++index) {
        // The index is captured by value, because the loop changes it while the threads run.
        threads.emplace_back([&, index] {
            // Each reader thread registers one row of its own and must find it from its first
            // lookup on, while others register too.
            L10n::registerTable(TranslationTable(concurrentRows).subspan(index, 1));
            for (int round = 0; round < 2000; ++round) {
                if (L10n::tr("Teste: abrir") != "Test: open") {
                    ++wrong;
                }
                const std::string own = L10n::tr(concurrentRows[index].source);
                if (own != concurrentRows[index].translation.en) {
                    ++wrong;
                }
            }
        });
        threads.emplace_back([&] {
            for (int round = 0; round < 200; ++round) {
                // The repeated key must keep losing to testRows under contention. The language set
                // here is the one already in force, so a wrong text can't be blamed on a language
                // switch.
                L10n::registerTable(laterRows);
                L10n::setLanguage(AppLanguage::english, {});
            }
        });
    }
    // Every thread must be joined before the vector goes away, since destroying a joinable
    // std::thread ends the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(L10n::tr("Teste: concorrente 4"), "Concurrent 4");
}

} // namespace
} // namespace kestrune
