/*
 * Stores a text per place in a map, where a missing entry means the field matches what is in
 * force; typing back to that text erases the entry.
 */
#include "VeskUI/Actions/EditorDrafts.hpp"

namespace kestrune {

std::string EditorDrafts::opening(const Place& place, std::string inForce) const {
    if (const auto found = texts_.find(place); found != texts_.end()) {
        return found->second;
    }
    return inForce;
}

void EditorDrafts::edit(const Place& place, std::string text, const std::string& inForce) {
    if (text == inForce) {
        texts_.erase(place);
    } else {
        texts_.insert_or_assign(place, std::move(text));
    }
}

void EditorDrafts::applied(const Place& place) {
    texts_.erase(place);
}

} // namespace kestrune
