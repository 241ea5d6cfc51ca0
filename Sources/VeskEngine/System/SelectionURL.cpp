/*
 * Fills an address template with the selected text and checks that the result still points at the
 * template's host. url() validates first, then resolves a sample and the real address and compares
 * the two.
 */
#include "VeskEngine/System/SelectionURL.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Catalog/SelectionTemplate.hpp"
#include "VeskRules/Safety/URLSafety.hpp"

namespace kestrune {

namespace {

// Host names ignore case, so both sides are lowered before comparing; two addresses without a host
// count as equal.
std::optional<std::string> loweredHost(const Url& url) {
    if (const auto host = url.host()) {
        return text::asciiLowerCased(*host);
    }
    return std::nullopt;
}

} // namespace

const std::string& SelectionURL::googleSearchTemplate() {
    static const std::string address(SelectionTemplate::webSearch);
    return address;
}

std::expected<void, ActionFailure> SelectionURL::validate(std::string_view addressTemplate) {
    const auto refusal = SelectionTemplate::refusal(addressTemplate);
    if (!refusal) {
        return {};
    }
    // A forbidden scheme gets its own error that names it; other refusals name the template.
    if (const auto* forbidden = refusal->as<AddressRefusal::ForbiddenScheme>()) {
        return std::unexpected(ActionFailure::forbiddenURLScheme(forbidden->scheme));
    }
    return std::unexpected(ActionFailure::invalidURL(std::string(addressTemplate)));
}

std::expected<std::string, SelectionURL::Failure> SelectionURL::url(std::string_view addressTemplate,
                                                                    std::string_view selection) {
    if (auto valid = validate(addressTemplate); !valid) {
        return std::unexpected(std::move(valid.error()));
    }
    // The rule above holds, so the sample reads.
    const auto sample = URLSafety::resolve(SelectionTemplate::validationSample(addressTemplate));
    const auto expanded = URLSafety::resolve(SelectionTemplate::expanded(addressTemplate, selection));
    // The template already passed with its sample, so the failure is put down to the selection.
    if (!expanded) {
        return std::unexpected(SystemCommandError::selectionTooLong());
    }
    if (loweredHost(*expanded) != loweredHost(*sample)) {
        return std::unexpected(ActionFailure::invalidURL(std::string(addressTemplate)));
    }
    return expanded->text();
}

} // namespace kestrune
