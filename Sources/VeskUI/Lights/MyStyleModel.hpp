#pragma once

// What the custom tab shows and allows, apart from its widgets: the line that counts the lit keys
// picked, the name proposed for a new style, the name a shared style's file is offered under, and
// the identity of an imported file, which tells one import sheet from the next.

#include "VeskRules/KeyLights/KeyColor.hpp"

#include <cstddef>
#include <string>

namespace kestrune {

struct LightKeySelection;
struct LightStyle;
struct LightThemeDocument;

// The line above the colours: the number of lit keys picked, or how to start.
struct MyStyleSelectionLine {
    std::string text;
    std::string symbolName;
    // In the primary text colour once keys are picked; secondary before.
    bool isPrimary = false;

    // `litKeys` counts board keys only: picked ids without a light count for nothing.
    static MyStyleSelectionLine of(std::size_t litKeys);

    bool operator==(const MyStyleSelectionLine&) const = default;
};

struct MyStyleModel {
    // The first ready colour: the brush a new tab starts with.
    static KeyColor initialBrush();
    // "Sem cor" takes any picked id, lit or not; taking the colour of unlit ids then does nothing.
    static bool canRemoveColor(const LightKeySelection& selection);
    // "Meu estilo 3" while two styles exist, cleaned as a style's name is.
    static std::string suggestedStyleName(std::size_t savedStyles);
    // The style's name as a file of the style kind: "Noite.vesktheme".
    static std::string shareFileName(const LightStyle& style);
    // The document's name followed by the names of its keys in ascending order.
    static std::string importIdentity(const LightThemeDocument& document);
};

} // namespace kestrune
