#pragma once

#include "Platform/Files/FileSystem.hpp"
#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Configuration/ConfigurationFileProblem.hpp"
#include "VeskRules/Configuration/ConfigurationStoreError.hpp"

#include <string>
#include <utility>
#include <variant>

namespace kestrune {

// Anything a store operation that writes can fail with: the file system, a configuration that has no
// JSON form (a number that is not finite), the store's own error (a backup that failed, a file
// that does not read as a configuration), or a configuration file that cannot be kept as it is
// (a pipe, a link to another file). In each case the file on disk is as it was.
class ConfigurationStoreFailure {
public:
    using Value = std::variant<FileError, JsonWriteError, ConfigurationStoreError, ConfigurationFileProblem>;

    ConfigurationStoreFailure(FileError error)
        : value_(std::move(error)) {}
    ConfigurationStoreFailure(JsonWriteError error)
        : value_(std::move(error)) {}
    ConfigurationStoreFailure(ConfigurationStoreError error)
        : value_(std::move(error)) {}
    ConfigurationStoreFailure(ConfigurationFileProblem problem)
        : value_(std::move(problem)) {}

    const Value& value() const { return value_; }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    // The sentence for the person, in the language in force: which file and why (a JSON write error,
    // which no person can mend, keeps its technical description).
    std::string description() const;

private:
    Value value_;
};

} // namespace kestrune
