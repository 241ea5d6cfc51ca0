#include "Platform/Input/XkbLayoutDescriptions.hpp"

#include <array>
#include <fstream>
#include <utility>

namespace kestrune {

namespace {

// The text of `<tag>…</tag>` on this line, entities resolved; none when the line holds no such
// element.
std::optional<std::string> elementText(std::string_view line, std::string_view tag) {
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    const std::size_t start = line.find(open);
    const std::size_t end = start == std::string_view::npos ? start : line.find(close, start);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    std::string text(line.substr(start + open.size(), end - start - open.size()));
    constexpr std::array<std::pair<std::string_view, std::string_view>, 5> entities = {
        {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}};
    for (const auto& [entity, character] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, entity.size(), character);
        }
    }
    return text;
}

} // namespace

XkbLayoutDescriptions XkbLayoutDescriptions::read(const std::filesystem::path& rules) {
    XkbLayoutDescriptions descriptions;
    std::ifstream lines(rules);
    std::string line;
    // Each layout's configItem names it before it describes it; its variants follow, each named
    // before it is described.
    std::string layout;
    std::optional<std::string> variant;
    bool inLayout = false;
    while (std::getline(lines, line)) {
        if (line.find("<layout>") != std::string::npos) {
            inLayout = true;
            layout.clear();
            variant.reset();
        } else if (line.find("</layout>") != std::string::npos) {
            inLayout = false;
        } else if (line.find("<variant>") != std::string::npos) {
            variant = std::string();
        } else if (line.find("</variant>") != std::string::npos) {
            variant.reset();
        } else if (!inLayout) {
            continue;
        } else if (auto name = elementText(line, "name")) {
            (variant ? *variant : layout) = std::move(*name);
        } else if (auto description = elementText(line, "description"); description && !layout.empty()) {
            descriptions.layouts_.try_emplace(std::move(*description),
                                              XkbLayout{layout, variant.value_or("")});
        }
    }
    return descriptions;
}

std::optional<XkbLayout> XkbLayoutDescriptions::find(std::string_view description) const {
    const auto found = layouts_.find(description);
    return found == layouts_.end() ? std::nullopt : std::optional(found->second);
}

} // namespace kestrune
