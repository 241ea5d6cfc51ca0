#include "VeskUI/Lights/LightThemeStrings.hpp"

namespace kestrune {

namespace {

// The themes section and its apply action. The names of the built-in themes are translated
// where the themes themselves are defined.
constexpr TranslationEntry lightThemeRows[] = {
    {"Temas", {"Themes", "Temas"}},
    {"Aplicar o tema %@", {"Apply the %@ theme", "Aplicar el tema %@"}},
};

} // namespace

TranslationTable LightThemeStrings::table() {
    return lightThemeRows;
}

} // namespace kestrune
