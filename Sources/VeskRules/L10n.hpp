#pragma once

// The process-wide translator. Portuguese source texts are the keys; their English and Spanish
// forms come from the merged table of every registered area. A Portuguese text that means two things
// has a key per meaning, the meaning after "::" ("Padrão::esquema"), which is never shown. Callable
// from any thread.

#include "Platform/Text/TextFormat.hpp"
#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/Translation.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrune {

class L10n {
public:
    // The source text in the effective language; the text itself when no table knows it.
    static std::string tr(std::string_view source);

    // Translates a "%@"/"%d" format, then fills it with the arguments (C locale, no grouping).
    template <class... Arguments>
        requires(sizeof...(Arguments) > 0)
    static std::string tr(std::string_view format, const Arguments&... arguments) {
        return formatText(tr(format), {FormatArgument(arguments)...});
    }

    // Pure lookup in one table, without the global state: English or Spanish when the table has
    // the text, the text itself otherwise (and always for Portuguese and `system`).
    static std::string translate(std::string_view text, AppLanguage language, TranslationTable table);

    // The source text, then its English and Spanish forms when the global table has them.
    static std::vector<std::string> variants(std::string_view source);
    static bool hasTranslation(std::string_view source);

    // Merges a table of static rows into the global table; a key already present keeps its entry.
    static void registerTable(TranslationTable table);
    // Merges the tables in their order, as one registration each would, publishing the global table
    // once for all of them.
    static void registerTables(std::span<const TranslationTable> tables);
    // Merges the tables in their order as registerTables does, but their rows win over the rows
    // already registered: an interface names its own controls, whatever a core table says.
    static void registerTablesAhead(std::span<const TranslationTable> tables);

    // Sets the process-wide language: an explicit choice as it is; for `system` the
    // KESTRUNE_LANGUAGE override, else the preferred languages resolved.
    static void setLanguage(AppLanguage setting, std::span<const std::string> preferredLanguages);

    // The language in force on this thread: a scoped one, else the process-wide one.
    static AppLanguage language();
    // The locale dates and times are written in for the language in force ("pt_BR", "en_US",
    // "es_ES").
    static std::string_view locale();

    // While alive, the calling thread translates into `setting` resolved with the preferred
    // languages (the environment override is not consulted). Scopes nest; each restores the
    // language it found.
    class LanguageScope {
    public:
        LanguageScope(AppLanguage setting, std::span<const std::string> preferredLanguages);
        ~LanguageScope();
        LanguageScope(const LanguageScope&) = delete;
        LanguageScope& operator=(const LanguageScope&) = delete;

    private:
        std::optional<AppLanguage> outer_;
    };

    // Runs `body` inside a LanguageScope and returns its result; exceptions pass through.
    template <class Body>
    static std::invoke_result_t<Body>
    withLanguage(AppLanguage setting, std::span<const std::string> preferredLanguages, Body&& body) {
        const LanguageScope scope(setting, preferredLanguages);
        return std::forward<Body>(body)();
    }

    // The language before any setting is applied: the environment override, else Portuguese.
    static AppLanguage initialLanguage(const EnvironmentVariables& environment);

    // The eleven tables of the core module, in the order in which they make up the global table.
    static std::span<const TranslationTable> coreTables();
};

} // namespace kestrune
