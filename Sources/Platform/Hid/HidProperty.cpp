/*
 * Looks a key up by scanning a dictionary property in order, so the first of duplicate keys wins;
 * the result points into this property.
 */
#include "Platform/Hid/HidProperty.hpp"

#include <algorithm>

namespace kestrune {

const HidProperty* HidProperty::field(std::string_view key) const {
    const Dictionary* fields = dictionary();
    if (fields == nullptr) {
        return nullptr;
    }
    const auto found =
        std::ranges::find_if(*fields, [key](const HidPropertyField& entry) { return entry.key == key; });
    return found == fields->end() ? nullptr : &found->value;
}

} // namespace kestrune
