/*
 * Converts between a step card's fields and whole steps, without state: addresses are joined into
 * one text and split again, and each edit builds a new step from the current one.
 */
#include "VeskUI/Routines/RoutineStepEdits.hpp"

#include "VeskRules/Routines/RoutineLimits.hpp"

#include <algorithm>

namespace kestrune {

std::string RoutineStepEdits::addressText(const std::vector<std::string>& urls) {
    std::string text;
    for (std::size_t index = 0; index < urls.size(); ++index) {
        if (index > 0) {
            text += '\n';
        }
        text += urls[index];
    }
    return text;
}

// True for an empty list as well, since no address there holds a character; a single space is
// enough to hide the hint.
bool RoutineStepEdits::showsAddressHint(const std::vector<std::string>& urls) {
    return std::ranges::all_of(urls, [](const std::string& url) { return url.empty(); });
}

// Nothing is trimmed, so the text reads back exactly while it is being typed: "a", a line feed,
// "b" and a line feed become "a", "b" and an empty address, which join to the same text.
RoutineStep RoutineStepEdits::addressesTyped(const RoutineStep::OpenURLs& current, std::string_view text) {
    std::vector<std::string> urls;
    std::size_t start = 0;
    for (std::size_t lineFeed = text.find('\n'); lineFeed != std::string_view::npos;
         lineFeed = text.find('\n', start)) {
        urls.emplace_back(text.substr(start, lineFeed - start));
        start = lineFeed + 1;
    }
    // The piece after the last line feed is added even when empty, so the list never comes out
    // empty.
    urls.emplace_back(text.substr(start));
    return RoutineStep::OpenURLs{std::move(urls), current.browser};
}

RoutineStep RoutineStepEdits::browserChosen(const RoutineStep::OpenURLs& current,
                                            std::optional<AppReference> browser) {
    return RoutineStep::OpenURLs{current.urls, std::move(browser)};
}

RoutineStep RoutineStepEdits::waitChanged(double seconds) {
    return RoutineStep::Wait{RoutineLimits::clampedWait(seconds)};
}

RoutineStep RoutineStepEdits::commandTyped(const RoutineStep::RunCommand& current, std::string script) {
    return RoutineStep::RunCommand{std::move(script), current.timeoutSeconds};
}

RoutineStep RoutineStepEdits::timeoutChanged(const RoutineStep::RunCommand& current, std::int64_t seconds) {
    return RoutineStep::RunCommand{current.script, RoutineLimits::clampedTimeout(seconds)};
}

} // namespace kestrune
