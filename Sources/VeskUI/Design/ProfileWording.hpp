#pragma once

#include <string>
#include <string_view>

namespace kestrune {

// How the window names a profile in a title or a sentence. Most names take the word ("Writing
// profile"), but a name that already says it (the default "New profile", a "Perfil de trabajo"
// kept from a Spanish window) is not given it twice: "New profile profile" reads as a stutter to
// the eye and to a screen reader alike. The word counts in any of the three languages, since a
// name stays as it was typed while the window's language changes.
struct ProfileWording {
    // Whether one of the name's words is "profile" or "perfil", whatever its case and accents.
    static bool saysProfile(std::string_view name);
    // "Perfil %@" with the name, or the name alone where it says the word itself.
    static std::string title(const std::string& name);
};

} // namespace kestrune
