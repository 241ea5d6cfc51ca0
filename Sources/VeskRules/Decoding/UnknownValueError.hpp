#pragma once

#include <exception>
#include <string>

namespace kestrune {

class JsonReader;

// Thrown by a decoder that meets a kind, command or mode name it does not know. Tolerant readers
// leave out just that item and log the description; anywhere else it fails the document.
class UnknownValueError : public std::exception {
public:
    UnknownValueError(std::string value, std::string owner, std::string path);
    // The error for `value` met by `owner`'s decoder at the reader's coding path.
    static UnknownValueError at(const JsonReader& reader, std::string value, std::string owner);

    const std::string& value() const { return value_; }
    const std::string& owner() const { return owner_; }
    const std::string& path() const { return path_; }
    // "Tipo desconhecido “x” em Action (profiles.item 0.keys.f5)."; no parentheses at the top.
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const UnknownValueError& other) const {
        return value_ == other.value_ && owner_ == other.owner_ && path_ == other.path_;
    }

private:
    std::string value_;
    std::string owner_;
    std::string path_;
    std::string description_;
};

} // namespace kestrune
