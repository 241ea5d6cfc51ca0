/*
 * Picks an error's text by its kind; the pointers dereferenced are non-null because kind and
 * stored alternative match.
 */
#include "VeskEngine/ActionError.hpp"

namespace kestrune {

std::string ActionError::description() const {
    switch (kind()) {
    case Kind::failure:
        return failure()->message();
    case Kind::posting:
        return postingError()->description();
    case Kind::cancelled:
        break;
    }
    return "the work was cancelled";
}

} // namespace kestrune
