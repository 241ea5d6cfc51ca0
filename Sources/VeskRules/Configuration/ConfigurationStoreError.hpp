#pragma once

#include "Platform/Values/TaggedValue.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace kestrune {

// Why reading, checking, migrating, backing up or replacing the configuration file failed.
class ConfigurationStoreError {
public:
    enum class Kind { unreadable, unsupportedVersion, invalid, backupFailed, noBackupAvailable };

    struct Unreadable {
        std::string path; // the file that could not be read; not shown to the user
        bool operator==(const Unreadable&) const = default;
    };
    struct UnsupportedVersion {
        std::int64_t version = 0; // greater than the current schema
        bool operator==(const UnsupportedVersion&) const = default;
    };
    struct Invalid {
        std::string detail; // what is wrong, untranslated
        bool operator==(const Invalid&) const = default;
    };
    struct BackupFailed {
        std::string detail; // the failure of the copy; not shown to the user
        bool operator==(const BackupFailed&) const = default;
    };
    struct NoBackupAvailable {
        bool operator==(const NoBackupAvailable&) const = default;
    };

    using Cases =
        TaggedCases<TaggedCase<Kind::unreadable, Unreadable>,
                    TaggedCase<Kind::unsupportedVersion, UnsupportedVersion>,
                    TaggedCase<Kind::invalid, Invalid>, TaggedCase<Kind::backupFailed, BackupFailed>,
                    TaggedCase<Kind::noBackupAvailable, NoBackupAvailable>>;
    using Value = Cases::Variant;

    static ConfigurationStoreError unreadable(std::string path) { return {Unreadable{std::move(path)}}; }
    static ConfigurationStoreError unsupportedVersion(std::int64_t version) {
        return {UnsupportedVersion{version}};
    }
    static ConfigurationStoreError invalid(std::string detail) { return {Invalid{std::move(detail)}}; }
    static ConfigurationStoreError backupFailed(std::string detail) {
        return {BackupFailed{std::move(detail)}};
    }
    static ConfigurationStoreError noBackupAvailable() { return {NoBackupAvailable{}}; }

    Kind kind() const { return Cases::kindOf(value_); }
    const Value& value() const { return value_; }
    // The payload of one kind, or null when the error is of another kind.
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    // The sentence for the user, translated each time it is read.
    std::string userMessage() const;

    bool operator==(const ConfigurationStoreError&) const = default;

private:
    ConfigurationStoreError(Value value)
        : value_(std::move(value)) {}

    Value value_;
};

} // namespace kestrune
