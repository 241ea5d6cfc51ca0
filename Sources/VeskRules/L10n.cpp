/*
 * Translates Portuguese source texts through one process-wide language and one merged table, both
 * guarded by a mutex. A lookup takes a shared snapshot of the table and searches it without the
 * lock, while a registration builds a new map and swaps it in. A thread-local language, set by
 * LanguageScope, takes precedence over the process-wide one on its own thread. The translator is
 * built on first use from the environment and the core tables, so other tables can be registered
 * at any later time.
 */
#include "VeskRules/L10n.hpp"

#include "VeskRules/LanguageEnvironment.hpp"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace kestrune {

namespace {

// Keys and values view the static rows of the registered tables, so the map owns no text.
using TranslationMap = std::unordered_map<std::string_view, Translation>;

void merge(TranslationMap& map, TranslationTable table) {
    for (const TranslationEntry& entry : table) {
        // try_emplace leaves an existing key alone, so the first table to bring a key decides its
        // translation.
        map.try_emplace(entry.source, entry.translation);
    }
}

std::optional<Translation> lookUp(const TranslationMap& map, std::string_view text) {
    const auto entry = map.find(text);
    if (entry == map.end()) {
        return std::nullopt;
    }
    return entry->second;
}

// A key that one Portuguese text shares with another meaning carries that meaning after "::"
// ("Padrão::esquema"), so each meaning has its own row; the Portuguese shown is the text before it.
std::string_view shownText(std::string_view key) {
    // Without "::", find returns npos and substr keeps the whole key.
    return key.substr(0, key.find("::"));
}

std::string translated(std::string_view text, AppLanguage language, const std::optional<Translation>& entry) {
    if (entry) {
        if (language == AppLanguage::english) {
            return std::string(entry->en);
        }
        if (language == AppLanguage::spanish) {
            return std::string(entry->es);
        }
    }
    // Portuguese, `system` and texts without an entry all end here, with any meaning suffix cut
    // off.
    return std::string(shownText(text));
}

// The shared state. Readers take the table as a shared snapshot under the lock and look it up
// outside; registering publishes a new map, so a reader keeps what it took.
class GlobalTranslator {
public:
    static GlobalTranslator& shared() {
        // The static is initialized once, even when several threads make the first call together.
        static GlobalTranslator translator;
        return translator;
    }

    std::pair<AppLanguage, std::shared_ptr<const TranslationMap>> languageAndTable() const {
        // One lock covers both values, so a caller gets a language and a table that were in force
        // at the same moment.
        const std::lock_guard lock(mutex_);
        return {language_, table_};
    }

    AppLanguage language() const {
        const std::lock_guard lock(mutex_);
        return language_;
    }

    std::shared_ptr<const TranslationMap> table() const {
        const std::lock_guard lock(mutex_);
        return table_;
    }

    void setLanguage(AppLanguage language) {
        const std::lock_guard lock(mutex_);
        language_ = language;
    }

    // Each registration copies the whole table it publishes: a start that registers its tables one
    // by one would copy the growing table again for every one of them.
    void registerTables(std::span<const TranslationTable> tables) {
        // The lock is held from the copy to the swap. Otherwise two registrations at once could
        // start from the same map, and the later swap would drop the other's rows.
        const std::lock_guard lock(mutex_);
        auto merged = std::make_shared<TranslationMap>(*table_);
        for (TranslationTable table : tables) {
            merge(*merged, table);
        }
        table_ = std::move(merged);
    }

    void registerTablesAhead(std::span<const TranslationTable> tables) {
        const std::lock_guard lock(mutex_);
        auto merged = std::make_shared<TranslationMap>();
        for (TranslationTable table : tables) {
            merge(*merged, table);
        }
        // insert skips keys already present, so the new rows go in first and the old ones only
        // fill the gaps. If the old map has "X" as "one" and a new table has it as "two", "two"
        // remains. A later call in turn wins over this one.
        merged->insert(table_->begin(), table_->end());
        table_ = std::move(merged);
    }

private:
    // Runs while shared() is still initializing its static, so neither initialLanguage nor
    // coreTables may call back into the translator.
    GlobalTranslator()
        : language_(L10n::initialLanguage(LanguageEnvironment::current())) {
        auto core = std::make_shared<TranslationMap>();
        for (TranslationTable table : L10n::coreTables()) {
            merge(*core, table);
        }
        table_ = std::move(core);
    }

    mutable std::mutex mutex_;
    AppLanguage language_;
    std::shared_ptr<const TranslationMap> table_;
};

// Empty outside any scope. A thread started inside a scope does not inherit its language.
thread_local std::optional<AppLanguage> scopedLanguage;

} // namespace

std::string L10n::tr(std::string_view source) {
    const std::optional<AppLanguage> scoped = scopedLanguage;
    AppLanguage language;
    std::shared_ptr<const TranslationMap> table;
    if (scoped) {
        language = *scoped;
        table = GlobalTranslator::shared().table();
    } else {
        std::tie(language, table) = GlobalTranslator::shared().languageAndTable();
    }
    // Portuguese needs no lookup, since the key itself holds the text: "Padrão::esquema" gives
    // "Padrão".
    if (language == AppLanguage::portuguese) {
        return std::string(shownText(source));
    }
    return translated(source, language, lookUp(*table, source));
}

std::string L10n::translate(std::string_view text, AppLanguage language, TranslationTable table) {
    // A linear search in which the first matching row wins, as it does in the merged table.
    for (const TranslationEntry& entry : table) {
        if (entry.source == text) {
            return translated(text, language, entry.translation);
        }
    }
    return std::string(shownText(text));
}

std::vector<std::string> L10n::variants(std::string_view source) {
    // Equal forms are not removed: a row such as "Página" gives "Página", "Page", "Página".
    std::vector<std::string> variants{std::string(shownText(source))};
    if (const auto entry = lookUp(*GlobalTranslator::shared().table(), source)) {
        variants.emplace_back(entry->en);
        variants.emplace_back(entry->es);
    }
    return variants;
}

bool L10n::hasTranslation(std::string_view source) {
    return GlobalTranslator::shared().table()->contains(source);
}

void L10n::registerTable(TranslationTable table) {
    registerTables(std::span(&table, 1));
}

void L10n::registerTables(std::span<const TranslationTable> tables) {
    GlobalTranslator::shared().registerTables(tables);
}

void L10n::registerTablesAhead(std::span<const TranslationTable> tables) {
    GlobalTranslator::shared().registerTablesAhead(tables);
}

void L10n::setLanguage(AppLanguage setting, std::span<const std::string> preferredLanguages) {
    AppLanguage language = setting;
    if (setting == AppLanguage::system) {
        // The environment override counts only for `system`; an explicit choice never reads it.
        language = environmentOverride(LanguageEnvironment::current())
                       .value_or(resolved(setting, preferredLanguages));
    }
    GlobalTranslator::shared().setLanguage(language);
}

AppLanguage L10n::language() {
    if (scopedLanguage) {
        return *scopedLanguage;
    }
    return GlobalTranslator::shared().language();
}

std::string_view L10n::locale() {
    switch (language()) {
    case AppLanguage::portuguese:
        return "pt_BR";
    case AppLanguage::spanish:
        return "es_ES";
    case AppLanguage::english:
    case AppLanguage::system:
        break;
    }
    return "en_US";
}

AppLanguage L10n::initialLanguage(const EnvironmentVariables& environment) {
    return environmentOverride(environment).value_or(AppLanguage::portuguese);
}

L10n::LanguageScope::LanguageScope(AppLanguage setting, std::span<const std::string> preferredLanguages)
    : outer_(scopedLanguage) {
    // The outer language was saved in the initializer list, before this assignment replaces it.
    scopedLanguage = resolved(setting, preferredLanguages);
}

L10n::LanguageScope::~LanguageScope() {
    // Scopes must end on the thread that opened them and in reverse order, or a wrong language
    // would be restored.
    scopedLanguage = outer_;
}

} // namespace kestrune
