/*
 * Holds the English and Spanish texts of the smooth-scrolling switch and its explanation, keyed by
 * their Portuguese text.
 */
#include "VeskUI/Settings/ScrollStrings.hpp"

namespace kestrune {

namespace {

constexpr TranslationEntry scrollRows[] = {
    {"Scroll suave", {"Smooth scrolling", "Scroll suave"}},
    {"Vale só para o scroll do knob.",
     {"Applies only to the knob's scroll.", "Vale solo para el scroll del knob."}},
};

} // namespace

TranslationTable ScrollStrings::table() {
    return scrollRows;
}

} // namespace kestrune
