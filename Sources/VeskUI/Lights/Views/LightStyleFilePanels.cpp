/*
 * Fills in the texts, name, filter and suffix for the panels that open and save a style file,
 * without opening any panel itself.
 */
#include "VeskUI/Lights/Views/LightStyleFilePanels.hpp"

#include "VeskRules/KeyLights/LightThemeDocument.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

namespace kestrune {

namespace {

// The filter and the export suffix come from the same constant, so a name saved with that suffix
// also matches the import filter.
QString styleFileFilter() {
    return QStringLiteral("*.") + qText(LightThemeDocument::fileExtension);
}

} // namespace

OpenItemRequest LightStyleFilePanels::importRequest() {
    return {.prompt = qTranslated("Importar"),
            .message = qTranslated("Escolha um arquivo .vesktheme que um amigo mandou."),
            .startFolder = std::nullopt,
            .title = qTranslated("Importar estilo"),
            .fileFilter = styleFileFilter()};
}

SaveFileRequest LightStyleFilePanels::exportRequest(const std::string& fileName) {
    return {.title = qTranslated("Compartilhar estilo"),
            .message = {},
            .prompt = qTranslated("Salvar"),
            .proposedName = qText(fileName),
            .fileFilter = styleFileFilter(),
            .suffix = qText(LightThemeDocument::fileExtension)};
}

} // namespace kestrune
