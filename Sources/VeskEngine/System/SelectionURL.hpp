#pragma once

#include "VeskEngine/ActionFailure.hpp"
#include "VeskEngine/System/SystemCommandError.hpp"

#include <expected>
#include <string>
#include <string_view>
#include <variant>

namespace kestrune {

// Addresses built from the selected text: a template holding "{selection}" is checked before any
// text is read, then filled. The selection can never choose the scheme, the host, the user or the
// port of the address. Pure.
struct SelectionURL {
    using Failure = std::variant<ActionFailure, SystemCommandError>;

    static const std::string& googleSearchTemplate();

    // The template can produce a safe address.
    static std::expected<void, ActionFailure> validate(std::string_view addressTemplate);
    // The address to open for the selection.
    static std::expected<std::string, Failure> url(std::string_view addressTemplate,
                                                   std::string_view selection);
};

} // namespace kestrune
