#include "VeskEngine/System/SelectionURL.hpp"

#include "Platform/Text.hpp"
#include "VeskRules/Catalog/SelectionTemplate.hpp"
#include "VeskRules/Safety/URLSafety.hpp"

namespace kestrune {

namespace {

std::expected<Url, ActionFailure> sampleAddress(std::string_view addressTemplate) {
    auto resolved = URLSafety::resolve(SelectionTemplate::validationSample(addressTemplate));
    if (!resolved) {
        if (const auto* forbidden = resolved.error().as<AddressRefusal::ForbiddenScheme>()) {
            return std::unexpected(ActionFailure::forbiddenURLScheme(forbidden->scheme));
        }
        return std::unexpected(ActionFailure::invalidURL(std::string(addressTemplate)));
    }
    if (const std::string scheme = text::asciiLowerCased(resolved->scheme()); scheme != "https") {
        return std::unexpected(ActionFailure::forbiddenURLScheme(scheme));
    }
    return std::move(*resolved);
}

// What follows the first "://" (the whole template without one), up to the path, query or fragment.
std::string_view authority(std::string_view addressTemplate) {
    std::string_view rest = addressTemplate;
    if (const std::size_t separator = rest.find("://"); separator != std::string_view::npos) {
        rest.remove_prefix(separator + 3);
    }
    return rest.substr(0, rest.find_first_of("/?#"));
}

std::optional<std::string> loweredHost(const Url& url) {
    if (const auto host = url.host()) {
        return text::asciiLowerCased(*host);
    }
    return std::nullopt;
}

} // namespace

const std::string& SelectionURL::googleSearchTemplate() {
    static const std::string address =
        "https://www.google.com/search?q=" + std::string(SelectionTemplate::placeholder);
    return address;
}

std::expected<void, ActionFailure> SelectionURL::validate(std::string_view addressTemplate) {
    const auto invalid = [&] {
        return std::unexpected(ActionFailure::invalidURL(std::string(addressTemplate)));
    };
    if (!SelectionTemplate::isTemplate(addressTemplate)) {
        return invalid();
    }
    if (auto sample = sampleAddress(addressTemplate); !sample) {
        return std::unexpected(std::move(sample.error()));
    }
    if (authority(addressTemplate).find(SelectionTemplate::placeholder) != std::string_view::npos) {
        return invalid();
    }
    return {};
}

std::expected<std::string, SelectionURL::Failure> SelectionURL::url(std::string_view addressTemplate,
                                                                    std::string_view selection) {
    auto sample = sampleAddress(addressTemplate);
    if (!sample) {
        return std::unexpected(std::move(sample.error()));
    }
    const auto expanded = URLSafety::resolve(SelectionTemplate::expanded(addressTemplate, selection));
    if (!expanded) {
        return std::unexpected(SystemCommandError::selectionTooLong());
    }
    if (loweredHost(*expanded) != loweredHost(*sample)) {
        return std::unexpected(ActionFailure::invalidURL(std::string(addressTemplate)));
    }
    return expanded->text();
}

} // namespace kestrune
