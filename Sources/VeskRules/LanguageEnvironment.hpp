#pragma once

#include "VeskRules/AppLanguage.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kestrune {

// Where the language layer reads the process environment. The process's own environment is the
// default; tests install a fixed one so that they never depend on how they were started.
class LanguageEnvironment {
public:
    using Reader = std::function<EnvironmentVariables()>;

    // The environment through the installed reader.
    static EnvironmentVariables current();
    // Installs `reader` (an empty one restores the process environment) and returns the previous one.
    static Reader install(Reader reader);

    // Every variable of this process.
    static EnvironmentVariables process();

    // The user's preferred language tags, most preferred first, as the C library picks message
    // languages: the colon-separated LANGUAGE list, then the first of LC_ALL, LC_MESSAGES and LANG
    // that is set. Encodings (".UTF-8") and modifiers ("@euro") are dropped, "_" becomes "-", and
    // the "C" and "POSIX" locales name no language.
    static std::vector<std::string> preferredLanguages(const EnvironmentVariables& environment);
};

} // namespace kestrune
