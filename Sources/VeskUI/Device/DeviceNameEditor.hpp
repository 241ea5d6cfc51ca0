#pragma once

// Renaming the keyboard in place: the text being typed, and what confirming it asks of the
// configuration's nickname.

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// What confirming a name asks for.
struct DeviceNameEdit {
    enum class Kind { unchanged, clear, rename };

    Kind kind = Kind::unchanged;
    std::string name; // the normalised nickname, for `rename` only

    static DeviceNameEdit unchanged() { return {}; }
    static DeviceNameEdit clear() { return {Kind::clear, {}}; }
    static DeviceNameEdit rename(std::string name) { return {Kind::rename, std::move(name)}; }

    bool operator==(const DeviceNameEdit&) const = default;
};

// Not editing without a draft; each change makes a new value.
class DeviceNameEditor {
public:
    DeviceNameEditor() = default;
    explicit DeviceNameEditor(std::optional<std::string> draft)
        : draft_(std::move(draft)) {}

    const std::optional<std::string>& draft() const { return draft_; }
    bool isEditing() const { return draft_.has_value(); }

    // The draft after the field's text changed, cut to the nickname's length; while not editing
    // an edit changes nothing.
    DeviceNameEditor editing(std::string_view text) const;

    struct Confirmation;
    // Editing ends, whatever the draft was; the default name is never stored as a nickname.
    Confirmation confirming(const std::optional<std::string>& currentNickname,
                            std::string_view defaultName) const;

    bool operator==(const DeviceNameEditor&) const = default;

private:
    std::optional<std::string> draft_;
};

struct DeviceNameEditor::Confirmation {
    DeviceNameEditor editor;
    DeviceNameEdit edit;

    bool operator==(const Confirmation&) const = default;
};

} // namespace kestrune
