#pragma once

// The snapshot tool's command line: where the images go, which screens (by name), in which looks and
// in which language.
//     vesk-snapshots [output-dir] [name-filter] [--look=name[,name…]] [--language=pt|en|es]

#include "VeskRules/AppLanguage.hpp"
#include "VeskUI/Snapshots/SnapshotLook.hpp"

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct SnapshotRequest {
    class ParseError;

    static constexpr std::string_view usage =
        "vesk-snapshots [output-dir] [name-filter] [--look=name[,name…]] [--language=pt|en|es]";

    std::string directory = "snapshots";
    // None renders every screen.
    std::optional<std::string> nameFilter;
    // In the order of `SnapshotLook::all()`, each once; never empty.
    std::vector<SnapshotLook> looks;
    // The language the screens are drawn in; none keeps the process's own (KESTRUNE_LANGUAGE, else
    // Portuguese). Never `system`: the environment's locale says nothing about a design screen.
    std::optional<AppLanguage> language;

    // The arguments after the tool's own name. Options (two leading hyphens) are judged first: any
    // but a look or language option refuses the whole line; of two language options the last holds. The first
    // two other arguments are the directory and the filter; more are ignored.
    static std::expected<SnapshotRequest, ParseError> parse(std::span<const std::string> arguments);

    // Whether a screen of that name is rendered: its name contains the filter.
    bool selects(std::string_view screenName) const;

    bool operator==(const SnapshotRequest&) const = default;
};

class SnapshotRequest::ParseError {
public:
    enum class Kind { unknownLook, unknownLanguage, unknownOption };

    static ParseError unknownLook(std::string name) { return {Kind::unknownLook, std::move(name)}; }
    static ParseError unknownLanguage(std::string code) { return {Kind::unknownLanguage, std::move(code)}; }
    static ParseError unknownOption(std::string argument) {
        return {Kind::unknownOption, std::move(argument)};
    }

    Kind kind() const { return kind_; }
    // The look name, the language code or the argument, as given.
    const std::string& text() const { return text_; }
    // The sentence for whoever ran the tool.
    std::string message() const;

    bool operator==(const ParseError&) const = default;

private:
    ParseError(Kind kind, std::string text)
        : kind_(kind)
        , text_(std::move(text)) {}

    Kind kind_;
    std::string text_;
};

} // namespace kestrune
