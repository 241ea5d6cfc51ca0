#pragma once

// The texts typed into the key editors' fields and not applied yet, one for each profile, key and
// editor, kept while the window is open: opening another key's panel and coming back shows the
// text as it was left. A text that reads as the one in force is no draft. Pure.

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskUI/Actions/CatalogItem.hpp"

#include <compare>
#include <map>
#include <string>

namespace kestrune {

class EditorDrafts {
public:
    struct Place {
        Uuid profile;
        KeyControl control;
        CatalogPlainItem editor;

        auto operator<=>(const Place&) const = default;
    };

    // What the editor's field shows first: the text left there, else the one in force.
    std::string opening(const Place& place, std::string inForce) const;
    // The field now reads `text`.
    void edit(const Place& place, std::string text, const std::string& inForce);
    // The field's text was applied: nothing is left to keep.
    void applied(const Place& place);
    bool holds(const Place& place) const { return texts_.contains(place); }

private:
    std::map<Place, std::string> texts_;
};

} // namespace kestrune
