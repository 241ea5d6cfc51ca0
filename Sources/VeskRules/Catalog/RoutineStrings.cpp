#include "VeskRules/Catalog/RoutineStrings.hpp"

namespace kestrune {

TranslationTable RoutineStrings::table() {
    return {};
}

} // namespace kestrune
