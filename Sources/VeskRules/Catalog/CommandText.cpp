#include "VeskRules/Catalog/CommandText.hpp"

#include "VeskRules/L10n.hpp"

namespace kestrune {

std::string CommandText::localized() const {
    return L10n::tr(pt);
}

} // namespace kestrune
