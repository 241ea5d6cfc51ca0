/*
 * Turns two version macros, which the build may leave undefined, into display text by way of
 * `make`, whose fallbacks cover a missing macro as well as a blank one.
 */
#include "VeskUI/Services/AppVersion.hpp"

#include "Platform/Text/Text.hpp"

namespace kestrune {

namespace {

// Trimming comes before the emptiness test, so " 1.2\n" gives "1.2" while a text of blanks alone
// gives `fallback`.
std::string orDefault(const std::optional<std::string>& text, const char* fallback) {
    std::string kept = text ? text::trimmed(*text) : std::string();
    return kept.empty() ? std::string(fallback) : kept;
}

} // namespace

AppVersion AppVersion::make(const std::optional<std::string>& shortVersion,
                            const std::optional<std::string>& build) {
    return {orDefault(shortVersion, "0.0"), orDefault(build, "1")};
}

AppVersion AppVersion::current() {
#ifdef KESTRUNE_SHORT_VERSION
    const std::optional<std::string> shortVersion = KESTRUNE_SHORT_VERSION;
#else
    const std::optional<std::string> shortVersion;
#endif
#ifdef KESTRUNE_BUILD_NUMBER
    const std::optional<std::string> build = KESTRUNE_BUILD_NUMBER;
#else
    const std::optional<std::string> build;
#endif
    return make(shortVersion, build);
}

} // namespace kestrune
