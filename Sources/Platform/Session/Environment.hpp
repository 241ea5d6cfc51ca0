#pragma once

// What the program reads of the session it was started in: the environment variables, and the
// home folder and login shell that the password database gives the account.

#include "Platform/Session/EnvironmentVariables.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace kestrune {

class Environment {
public:
    virtual ~Environment() = default;

    virtual EnvironmentVariables variables() const = 0;
    // None when the account has no entry or its folder is not an absolute path.
    virtual std::optional<std::filesystem::path> accountHome() const = 0;
    // None when the account has no entry or names no shell.
    virtual std::optional<std::string> accountShell() const = 0;
};

// This process's own environment and the password database entry of its real user.
class ProcessEnvironment final : public Environment {
public:
    EnvironmentVariables variables() const override;
    std::optional<std::filesystem::path> accountHome() const override;
    std::optional<std::string> accountShell() const override;
};

} // namespace kestrune
