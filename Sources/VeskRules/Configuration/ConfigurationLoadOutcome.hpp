#pragma once

#include "Platform/Values/TaggedValue.hpp"
#include "VeskRules/Configuration/Configuration.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrune {

// What loading changed on disk.
struct ConfigurationLoadReport {
    std::optional<std::int64_t> migratedFrom;    // the schema the file had, when older than the current
    std::vector<std::string> ignoredItems;       // the issue log's sentences, in order
    std::optional<std::filesystem::path> backup; // the copy kept before the file was rewritten

    bool operator==(const ConfigurationLoadReport&) const = default;
};

// Why the configuration file could not be used; what the configuration-problem notice shows.
class ConfigurationLoadProblem {
public:
    struct NewerVersion {
        std::int64_t found = 0;
        bool operator==(const NewerVersion&) const = default;
    };
    struct Unreadable {
        std::string reason;
        bool operator==(const Unreadable&) const = default;
    };
    // The file is in use, but its folder takes no writes (read-only, full): nothing is saved.
    struct Unsavable {
        std::string reason;
        bool operator==(const Unsavable&) const = default;
    };
    // The file belongs to another user: what it would make this program do is not the user's to say.
    struct OwnedByAnotherUser {
        bool operator==(const OwnedByAnotherUser&) const = default;
    };

    ConfigurationLoadProblem(NewerVersion value)
        : value_(value) {}
    ConfigurationLoadProblem(Unreadable value)
        : value_(std::move(value)) {}
    ConfigurationLoadProblem(Unsavable value)
        : value_(std::move(value)) {}
    ConfigurationLoadProblem(OwnedByAnotherUser value)
        : value_(value) {}

    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    bool operator==(const ConfigurationLoadProblem&) const = default;

private:
    std::variant<NewerVersion, Unreadable, Unsavable, OwnedByAnotherUser> value_;
};

// The result of loading "config.json" at start-up.
class ConfigurationLoadOutcome {
public:
    enum class Kind { missing, loaded, newerVersion, unreadable, ownedByAnotherUser };

    struct Missing {
        Configuration configuration; // the factory configuration
        bool operator==(const Missing&) const = default;
    };
    struct Loaded {
        Configuration configuration; // as decoded and normalised (and migrated, in memory at least)
        ConfigurationLoadReport report;
        // Why the rewrite that loading needed (a migration, a repair) could not be written: the
        // configuration is used as loaded, and nothing is saved over the file.
        std::optional<std::string> unsavable = std::nullopt;
        bool operator==(const Loaded&) const = default;
    };
    struct NewerVersion {
        std::int64_t found = 0;
        Configuration fallback; // the factory configuration
        bool operator==(const NewerVersion&) const = default;
    };
    struct Unreadable {
        std::string reason;
        Configuration fallback; // the factory configuration
        bool operator==(const Unreadable&) const = default;
    };
    // The file (or what its link leads to) belongs to another user; it is neither read nor saved over.
    struct OwnedByAnotherUser {
        Configuration fallback; // the factory configuration
        bool operator==(const OwnedByAnotherUser&) const = default;
    };

    using Cases =
        TaggedCases<TaggedCase<Kind::missing, Missing>, TaggedCase<Kind::loaded, Loaded>,
                    TaggedCase<Kind::newerVersion, NewerVersion>, TaggedCase<Kind::unreadable, Unreadable>,
                    TaggedCase<Kind::ownedByAnotherUser, OwnedByAnotherUser>>;
    using Value = Cases::Variant;

    template <class Case>
        requires std::is_constructible_v<Value, Case&&>
    ConfigurationLoadOutcome(Case value)
        : value_(std::move(value)) {}

    Kind kind() const { return Cases::kindOf(value_); }
    const Value& value() const { return value_; }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    // The configuration to start from: the file's, or the factory one.
    const Configuration& configuration() const;
    std::optional<ConfigurationLoadProblem> problem() const;
    // The file on disk must not be overwritten: it is newer, unreadable, another user's or in an
    // unwritable folder.
    bool isProtected() const;
    const ConfigurationLoadReport* report() const;

    bool operator==(const ConfigurationLoadOutcome&) const = default;

private:
    Value value_;
};

} // namespace kestrune
