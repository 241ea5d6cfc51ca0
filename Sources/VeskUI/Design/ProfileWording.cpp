#include "VeskUI/Design/ProfileWording.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <array>

namespace kestrune {

namespace {

constexpr std::array<std::string_view, 2> profileWords = {"profile", "perfil"};

// Letters and digits, a byte of a letter beyond ASCII among them, make up a word.
bool isWordByte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x80 || (value >= '0' && value <= '9') || (value >= 'a' && value <= 'z');
}

} // namespace

bool ProfileWording::saysProfile(std::string_view name) {
    const std::string text = text::folded(name);
    std::size_t start = 0;
    while (start < text.size()) {
        const auto first =
            std::find_if(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), isWordByte);
        const auto last = std::find_if_not(first, text.end(), isWordByte);
        if (std::ranges::find(profileWords, std::string_view(first, last)) != profileWords.end()) {
            return true;
        }
        start = static_cast<std::size_t>(last - text.begin());
    }
    return false;
}

std::string ProfileWording::title(const std::string& name) {
    return saysProfile(name) ? name : L10n::tr("Perfil %@", name);
}

} // namespace kestrune
