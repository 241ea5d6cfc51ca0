#pragma once

#include "VeskRules/Configuration/ConfigurationStoreError.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace kestrune {

// Brings a configuration document of an older schema up to the current one, on the JSON tree and
// before any typed decoding, so that each schema step is a small rewrite of the document.
struct ConfigurationMigration {
    // The bytes of a schema-9 document. A document of version 9 or above comes back as it is,
    // unparsed; the only failure is `invalid`.
    static std::expected<std::string, ConfigurationStoreError> migrate(std::string_view bytes,
                                                                       std::int64_t version);
};

} // namespace kestrune
