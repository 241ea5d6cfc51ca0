/*
 * Passes text to the engine's poster, which is held by reference and must outlive the inserter,
 * and turns a refusal into cannotType.
 */
#include "VeskDictation/PostedTextInserter.hpp"

#include "VeskEngine/EventPosting.hpp"

namespace kestrune {

PostedTextInserter::PostedTextInserter(EventPosting& poster)
    : poster_(poster) {}

DictationServiceResult PostedTextInserter::insert(std::string_view text) {
    if (!poster_.postText(text)) {
        return std::unexpected(DictationServiceError{DictationFailure::cannotType()});
    }
    return {};
}

} // namespace kestrune
