/*
 * Answers the session's environment questions from values the test hands to the constructor: the
 * account home is absent unless one is given, and the account shell is absent whatever the test
 * passes.
 */
#pragma once

// An environment given in full by the test.

#include "Platform/Session/Environment.hpp"

namespace kestrune {

struct FixedEnvironment final : Environment {
    EnvironmentVariables fixedVariables;
    std::optional<std::filesystem::path> fixedAccountHome;

    FixedEnvironment(EnvironmentVariables variables, std::optional<std::filesystem::path> home = std::nullopt)
        : fixedVariables(std::move(variables))
        , fixedAccountHome(std::move(home)) {}

    EnvironmentVariables variables() const override { return fixedVariables; }
    std::optional<std::filesystem::path> accountHome() const override { return fixedAccountHome; }
    std::optional<std::string> accountShell() const override { return std::nullopt; }
};

} // namespace kestrune
