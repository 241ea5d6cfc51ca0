#pragma once

#include "Platform/Json/JsonReader.hpp"
#include "Platform/Values/Uuid.hpp"

namespace kestrune {

// An identifier stored as its text; a text that is no identifier fails as corrupt data.
inline Uuid decodeUuid(const JsonReader& reader) {
    const auto uuid = Uuid::fromString(reader.string());
    if (!uuid) {
        reader.fail("Expected a UUID, got " + reader.string());
    }
    return *uuid;
}

} // namespace kestrune
