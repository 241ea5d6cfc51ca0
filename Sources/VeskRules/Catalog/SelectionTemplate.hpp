#pragma once

// Web addresses with a "{selection}" placeholder, which a key press fills with the text selected in
// the frontmost app.

#include <string>
#include <string_view>

namespace kestrune::SelectionTemplate {

inline constexpr std::string_view placeholder = "{selection}";

// Whether the address holds the placeholder (exact, case-sensitive).
bool isTemplate(std::string_view address);

// The address with every placeholder replaced by the word "selection", so that a template can be
// checked as an ordinary address before any text is selected.
std::string validationSample(std::string_view address);

// The address with every placeholder replaced by the percent-encoded selection. Only the RFC 3986
// unreserved characters stay as they are, so the selection can never add a scheme, a host, a path,
// a query or a fragment of its own. A selection that is not valid UTF-8 is replaced by nothing.
std::string expanded(std::string_view address, std::string_view selection);

// The text with every byte outside the unreserved set written as "%XX" (upper-case hex); the
// empty text when it is not valid UTF-8.
std::string percentEncoded(std::string_view text);

} // namespace kestrune::SelectionTemplate
