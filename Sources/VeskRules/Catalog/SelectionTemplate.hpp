#pragma once

// Web addresses with a "{selection}" placeholder, which a key press fills with the text selected in
// the frontmost app.

#include "VeskRules/Safety/AddressRefusal.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrune::SelectionTemplate {

inline constexpr std::string_view placeholder = "{selection}";

// A web search for the selected text: what the search command opens, and the template the editor
// offers first.
inline constexpr std::string_view webSearch = "https://www.google.com/search?q={selection}";

// Whether the address holds the placeholder (exact, case-sensitive).
bool isTemplate(std::string_view address);

// The address with every placeholder replaced by the word "selection", so that a template can be
// checked as an ordinary address before any text is selected.
std::string validationSample(std::string_view address);

// Why the template cannot make a safe address, or none when it can: it must hold the placeholder,
// read as an https address once filled with a sample, and keep the placeholder after the host (in
// the path, query or fragment), so that the selected text never decides where the key goes. Both
// the editor that stores a template and the key press that fills it apply this one rule.
std::optional<AddressRefusal> refusal(std::string_view address);

// The address with every placeholder replaced by the percent-encoded selection. Only the RFC 3986
// unreserved characters stay as they are, so the selection can never add a scheme, a host, a path,
// a query or a fragment of its own. A selection that is not valid UTF-8 is replaced by nothing.
std::string expanded(std::string_view address, std::string_view selection);

// The text with every byte outside the unreserved set written as "%XX" (upper-case hex); the
// empty text when it is not valid UTF-8.
std::string percentEncoded(std::string_view text);

} // namespace kestrune::SelectionTemplate
