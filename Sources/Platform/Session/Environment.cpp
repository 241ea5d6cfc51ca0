#include "Platform/Session/Environment.hpp"

#include <cerrno>
#include <pwd.h>
#include <string_view>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kestrune {

EnvironmentVariables ProcessEnvironment::variables() const {
    EnvironmentVariables variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::size_t equals = text.find('=');
        if (equals != std::string_view::npos) {
            variables.emplace(text.substr(0, equals), text.substr(equals + 1));
        }
    }
    return variables;
}

namespace {

// One field of the password database entry of the real user; none when there is no entry or the
// field is empty.
std::optional<std::string> accountField(char* passwd::* field) {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    passwd entry{};
    passwd* found = nullptr;
    // A buffer too small for the entry says so with ERANGE; the entry is never large.
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (found == nullptr || found->*field == nullptr || *(found->*field) == '\0') {
        return std::nullopt;
    }
    return std::string(found->*field);
}

} // namespace

std::optional<std::filesystem::path> ProcessEnvironment::accountHome() const {
    const std::optional<std::string> home = accountField(&passwd::pw_dir);
    if (!home || !std::filesystem::path(*home).is_absolute()) {
        return std::nullopt;
    }
    return std::filesystem::path(*home);
}

std::optional<std::string> ProcessEnvironment::accountShell() const {
    return accountField(&passwd::pw_shell);
}

} // namespace kestrune
