#pragma once

// What the program reads of the session it was started in: the environment variables, and the
// home folder that the password database gives the account (for when HOME is not set).

#include "Platform/EnvironmentVariables.hpp"

#include <filesystem>
#include <optional>

namespace kestrune {

class Environment {
public:
    virtual ~Environment() = default;

    virtual EnvironmentVariables variables() const = 0;
    // None when the account has no entry or its folder is not an absolute path.
    virtual std::optional<std::filesystem::path> accountHome() const = 0;
};

// This process's own environment and the password database entry of its real user.
class ProcessEnvironment final : public Environment {
public:
    EnvironmentVariables variables() const override;
    std::optional<std::filesystem::path> accountHome() const override;
};

} // namespace kestrune
