/*
 * Limits a nickname draft while it is edited and, on confirming, turns it into a rename, a clear
 * or no change.
 */
#include "VeskUI/Device/DeviceNameEditor.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"

namespace kestrune {

DeviceNameEditor DeviceNameEditor::editing(std::string_view text) const {
    if (!isEditing()) {
        return *this;
    }
    // Cut by characters, not bytes.
    return DeviceNameEditor(text::characterPrefix(text, maxDeviceNicknameLength));
}

DeviceNameEditor::Confirmation DeviceNameEditor::confirming(const std::optional<std::string>& currentNickname,
                                                            std::string_view defaultName) const {
    if (!isEditing()) {
        return {{}, DeviceNameEdit::unchanged()};
    }
    const std::optional<std::string> name = normalizedNickname(draft_);
    if (name && *name != defaultName) {
        return {{}, currentNickname == name ? DeviceNameEdit::unchanged() : DeviceNameEdit::rename(*name)};
    }
    // Reached when no usable name is left or the default name was typed: an existing nickname is
    // cleared, and without one nothing changes.
    return {{}, currentNickname ? DeviceNameEdit::clear() : DeviceNameEdit::unchanged()};
}

} // namespace kestrune
