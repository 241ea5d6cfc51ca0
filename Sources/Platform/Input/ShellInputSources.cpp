/*
 * Asks the Shell for its input sources through the bridge and builds the list from two parallel
 * arrays, ids and kinds, matched by place. The place in the ids is also the number sent back to
 * select a source, so no entry may be dropped on the way.
 */
#include "Platform/Input/ShellInputSources.hpp"

#include "Platform/DBus/DesktopBridge.hpp"

namespace kestrune {

namespace {

constexpr auto shellAnswerPatience = std::chrono::seconds(2);

// A missing key or a value that is no array gives an empty list. An element that is not a string
// becomes an empty one, which keeps later elements at their places.
std::vector<std::string> textsIn(const DBusDictionary& answer, const std::string& key) {
    std::vector<std::string> texts;
    const auto found = answer.find(key);
    const auto* list = found == answer.end() ? nullptr : std::get_if<DBusArray>(&found->second);
    for (const DBusValue& element : list ? list->elements : std::vector<DBusValue>{}) {
        const auto* value = std::get_if<std::string>(&element);
        texts.push_back(value ? *value : std::string());
    }
    return texts;
}

std::optional<XkbLayout> xkbLayoutOf(const std::string& kind, const std::string& id) {
    if (kind != "xkb" || id.empty()) {
        return std::nullopt;
    }
    // Without a plus, substr takes the whole id: us gives layout us and no variant, while
    // us+dvorak is split into us and dvorak.
    const std::size_t plus = id.find('+');
    return XkbLayout{id.substr(0, plus), plus == std::string::npos ? std::string() : id.substr(plus + 1)};
}

} // namespace

ShellInputSources::ShellInputSources(std::shared_ptr<DesktopBridge> bridge)
    : bridge_(std::move(bridge)) {}

std::expected<DesktopInputSourceList, std::string> ShellInputSources::list() const {
    const auto answer = bridge_->request("input-sources", {}, shellAnswerPatience);
    if (!answer) {
        return std::unexpected("the Shell's input sources: " + answer.error());
    }
    const std::vector<std::string> ids = textsIn(*answer, "ids");
    const std::vector<std::string> kinds = textsIn(*answer, "kinds");
    DesktopInputSourceList list;
    for (std::size_t index = 0; index < ids.size(); ++index) {
        // A source whose kind is missing is still listed, but without a layout.
        list.sources.push_back(
            {ids[index], xkbLayoutOf(index < kinds.size() ? kinds[index] : "", ids[index])});
    }
    // The range is checked while the number is still a double, since converting a negative or
    // oversized one to an index is undefined.
    if (const auto current = numberIn(*answer, "current");
        current && *current >= 0 && *current < double(ids.size())) {
        list.current = std::size_t(*current);
    }
    return list;
}

std::expected<void, std::string> ShellInputSources::select(std::size_t index) {
    const auto answer =
        bridge_->request("select-input-source", {{"index", std::uint32_t(index)}}, shellAnswerPatience);
    if (!answer) {
        return std::unexpected("the Shell's input sources: " + answer.error());
    }
    return {};
}

} // namespace kestrune
