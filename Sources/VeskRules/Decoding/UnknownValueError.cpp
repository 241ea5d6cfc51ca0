/*
 * Composes the exception's sentence once, in the constructor, so that what() can hand out a
 * pointer into stored text without building anything.
 */
#include "VeskRules/Decoding/UnknownValueError.hpp"

#include "Platform/Json/JsonReader.hpp"

namespace kestrune {

UnknownValueError::UnknownValueError(std::string value, std::string owner, std::string path)
    : value_(std::move(value))
    , owner_(std::move(owner))
    , path_(std::move(path)) {
    // Reads the members because the parameters have been moved from; an empty path drops the
    // parentheses.
    description_ =
        "Tipo desconhecido “" + value_ + "” em " + owner_ + (path_.empty() ? "" : " (" + path_ + ")") + ".";
}

UnknownValueError UnknownValueError::at(const JsonReader& reader, std::string value, std::string owner) {
    return UnknownValueError(std::move(value), std::move(owner), reader.pathText());
}

} // namespace kestrune
