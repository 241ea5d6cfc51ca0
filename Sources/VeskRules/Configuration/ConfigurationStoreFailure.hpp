#pragma once

#include "Platform/Files/FileSystem.hpp"
#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Configuration/ConfigurationStoreError.hpp"

#include <string>
#include <utility>
#include <variant>

namespace kestrune {

// Anything a store operation that writes can fail with: the file system, a configuration that has no
// JSON form (a number that is not finite), or the store's own error (a backup that failed, a file
// that does not read as a configuration). In each case the file on disk is as it was.
class ConfigurationStoreFailure {
public:
    using Value = std::variant<FileError, JsonWriteError, ConfigurationStoreError>;

    ConfigurationStoreFailure(FileError error)
        : value_(std::move(error)) {}
    ConfigurationStoreFailure(JsonWriteError error)
        : value_(std::move(error)) {}
    ConfigurationStoreFailure(ConfigurationStoreError error)
        : value_(std::move(error)) {}

    const Value& value() const { return value_; }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    // The store error's user message in the language in force; otherwise the technical description.
    std::string description() const;

private:
    Value value_;
};

} // namespace kestrune
