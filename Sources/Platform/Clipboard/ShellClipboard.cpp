/*
 * Carries out each clipboard operation as one request over the desktop bridge, naming the
 * selection as a string and waiting for the answer within a time limit. Reads check the shape of
 * the answer before handing it on, and turn a failed request into a ReadFailure; taking a
 * selection over has no result, so its failure is only logged. Forms travel as two parallel lists,
 * types and data, paired by index. Their bytes are encoded by bridgeTextOf on the way out and
 * decoded by bytesOfBridgeText on the way in.
 */
#include "Platform/Clipboard/ShellClipboard.hpp"

#include "Platform/DBus/DesktopBridge.hpp"
#include "Platform/Logging/Log.hpp"

#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

// How long the Shell has to take a selection over.
constexpr auto owningPatience = std::chrono::seconds(2);

std::string shellSelectionName(SelectionClipboard::Selection selection) {
    return selection == SelectionClipboard::Selection::primary ? "primary" : "clipboard";
}

// None means that the key is missing, is not an array, or holds an element that is not a string.
// An empty array gives an empty list instead, which readAll() takes for an empty selection.
std::optional<std::vector<std::string>> shellTextsIn(const DBusDictionary& answer, const std::string& key) {
    const auto found = answer.find(key);
    const auto* list = found == answer.end() ? nullptr : std::get_if<DBusArray>(&found->second);
    if (!list) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (const DBusValue& element : list->elements) {
        const auto* text = std::get_if<std::string>(&element);
        if (!text) {
            return std::nullopt;
        }
        texts.push_back(*text);
    }
    return texts;
}

// The element type "s" is given apart from the elements, so that an empty list, sent when a
// selection is cleared, still has a type.
DBusArray shellTextArray(std::vector<std::string> texts) {
    DBusArray array{"s", {}};
    for (std::string& text : texts) {
        array.elements.emplace_back(std::move(text));
    }
    return array;
}

} // namespace

ShellClipboard::ShellClipboard(std::shared_ptr<DesktopBridge> bridge)
    : bridge_(std::move(bridge)) {}

std::expected<std::optional<std::string>, SelectionClipboard::ReadFailure>
ShellClipboard::readText(Selection selection, std::chrono::milliseconds patience) {
    const auto answer =
        bridge_->request("clipboard-text", {{"selection", shellSelectionName(selection)}}, patience);
    if (!answer) {
        return std::unexpected(ReadFailure{"text", "from GNOME Shell: " + answer.error()});
    }
    return textIn(*answer, "text");
}

std::expected<std::vector<SelectionClipboard::Format>, SelectionClipboard::ReadFailure>
ShellClipboard::readAll(Selection selection, std::chrono::milliseconds patience) {
    const auto answer =
        bridge_->request("clipboard-contents", {{"selection", shellSelectionName(selection)}}, patience);
    if (!answer) {
        return std::unexpected(ReadFailure{"", "from GNOME Shell: " + answer.error()});
    }
    const auto types = shellTextsIn(*answer, "types");
    const auto data = shellTextsIn(*answer, "data");
    // The lists are paired by index below, so a difference in length would read past the end of
    // the shorter one.
    if (!types || !data || types->size() != data->size()) {
        return std::unexpected(ReadFailure{"", "from GNOME Shell: an answer without its forms"});
    }
    std::vector<Format> formats;
    std::size_t size = 0;
    for (std::size_t index = 0; index < types->size(); ++index) {
        std::string bytes = bytesOfBridgeText((*data)[index]);
        // The limit applies to the decoded bytes of all forms together: with two forms of 300 MiB,
        // the first fits within 512 MiB, the second brings the sum to 600 MiB, and the whole read
        // fails under the second form's type.
        size += bytes.size();
        if (size > maxSelectionBytes) {
            return std::unexpected(ReadFailure{(*types)[index], "is too large"});
        }
        formats.push_back({(*types)[index], std::move(bytes)});
    }
    return formats;
}

void ShellClipboard::own(Selection selection, std::vector<Format> formats) {
    std::vector<std::string> types;
    std::vector<std::string> data;
    for (Format& format : formats) {
        types.push_back(std::move(format.type));
        data.push_back(bridgeTextOf(format.data));
    }
    const auto answer = bridge_->request("set-clipboard",
                                         {{"selection", shellSelectionName(selection)},
                                          {"types", shellTextArray(std::move(types))},
                                          {"data", shellTextArray(std::move(data))}},
                                         owningPatience);
    if (!answer) {
        logger(LogCategory::desktop)
            .warn("GNOME Shell did not take the {}: {}", shellSelectionName(selection), answer.error());
    }
}

std::vector<SelectionClipboard::Format> ShellClipboard::textFormats(const std::string& text) const {
    return {{"text/plain;charset=utf-8", text}};
}

std::uint64_t ShellClipboard::changeCount() const {
    return bridge_->clipboardChanges();
}

} // namespace kestrune
