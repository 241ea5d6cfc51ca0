#pragma once

#include "Platform/Values/TaggedValue.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace kestrune {

// Why a preset file (or another file the user hands us through the same reader) could not be taken.
// Reading a file raises the first four kinds; turning bytes into a preset raises the others.
class PresetFileError {
public:
    enum class Kind {
        tooLarge,
        newerVersion,
        invalid,
        unreadable,
        notLocalFile,
        notRegularFile,
        malformed,
        wrongFormat,
        tooComplex,
    };

    struct TooLarge {
        std::int64_t size = 0; // bytes
        bool operator==(const TooLarge&) const = default;
    };
    struct NewerVersion {
        std::int64_t version = 0;
        bool operator==(const NewerVersion&) const = default;
    };
    struct Invalid {
        std::string reason; // already in the user's language
        bool operator==(const Invalid&) const = default;
    };
    struct Unreadable {
        bool operator==(const Unreadable&) const = default;
    };
    struct NotLocalFile {
        bool operator==(const NotLocalFile&) const = default;
    };
    struct NotRegularFile {
        bool operator==(const NotRegularFile&) const = default;
    };
    struct Malformed {
        bool operator==(const Malformed&) const = default;
    };
    struct WrongFormat {
        bool operator==(const WrongFormat&) const = default;
    };
    struct TooComplex {
        bool operator==(const TooComplex&) const = default;
    };

    using Cases =
        TaggedCases<TaggedCase<Kind::tooLarge, TooLarge>, TaggedCase<Kind::newerVersion, NewerVersion>,
                    TaggedCase<Kind::invalid, Invalid>, TaggedCase<Kind::unreadable, Unreadable>,
                    TaggedCase<Kind::notLocalFile, NotLocalFile>,
                    TaggedCase<Kind::notRegularFile, NotRegularFile>, TaggedCase<Kind::malformed, Malformed>,
                    TaggedCase<Kind::wrongFormat, WrongFormat>, TaggedCase<Kind::tooComplex, TooComplex>>;
    using Value = Cases::Variant;

    static PresetFileError tooLarge(std::int64_t size) { return PresetFileError(TooLarge{size}); }
    static PresetFileError newerVersion(std::int64_t version) {
        return PresetFileError(NewerVersion{version});
    }
    static PresetFileError invalid(std::string reason) { return PresetFileError(Invalid{std::move(reason)}); }
    static PresetFileError unreadable() { return PresetFileError(Unreadable{}); }
    static PresetFileError notLocalFile() { return PresetFileError(NotLocalFile{}); }
    static PresetFileError notRegularFile() { return PresetFileError(NotRegularFile{}); }
    static PresetFileError malformed() { return PresetFileError(Malformed{}); }
    static PresetFileError wrongFormat() { return PresetFileError(WrongFormat{}); }
    static PresetFileError tooComplex() { return PresetFileError(TooComplex{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    const Value& value() const { return value_; }
    // The payload of one kind, or null when the error is of another kind.
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    // The sentence for the user, in the current language.
    std::string userMessage() const;

    bool operator==(const PresetFileError&) const = default;

private:
    explicit PresetFileError(Value value)
        : value_(std::move(value)) {}

    Value value_;
};

} // namespace kestrune
