#include "VeskRules/Safety/TextProblems.hpp"

#include "Platform/Text.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

namespace {

constexpr std::string_view tooLong = "%@ passa de %d caracteres.";
constexpr std::string_view hasControls = "%@ tem caracteres de controle.";
constexpr std::string_view hasInvisibles = "%@ tem caracteres invisíveis ou que mudam a direção do texto.";
constexpr std::string_view hasStackedAccents = "%@ tem acentos demais empilhados numa letra.";

bool hasForbiddenControl(std::string_view text, TextSafety::Allowed allowed) {
    for (const char32_t scalar : text::codePoints(text)) {
        // Within ASCII the controls are the codes below the space and DEL.
        const bool isControl = scalar < 0x80
                                   ? scalar < 0x20 || scalar == 0x7F
                                   : text::generalCategory(scalar) == text::GeneralCategory::control;
        if (isControl && !(scalar == U'\n' && allowed.newline) && !(scalar == U'\t' && allowed.tab)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> TextProblems::list(std::string_view text, std::string_view field, std::size_t limit,
                                            TextSafety::Allowed allowed) {
    const std::string fieldName = L10n::tr(field);
    std::vector<std::string> problems;
    const std::size_t scalars = text::codePointCount(text);
    // Every character holds at least one scalar, so a text within the limit in scalars is within it
    // in characters too, and only a longer one needs segmenting.
    const bool isTooLong = scalars > limit && text::characterCount(text) > limit;
    if (isTooLong) {
        problems.push_back(L10n::tr(tooLong, fieldName, limit));
    }
    if (hasForbiddenControl(text, allowed)) {
        problems.push_back(L10n::tr(hasControls, fieldName));
    } else if (scalars > TextSafety::scalarsPerCharacter * limit) {
        if (!isTooLong) {
            problems.push_back(L10n::tr(tooLong, fieldName, limit));
        }
    } else if (TextSafety::hasInvisibleCharacter(text, allowed)) {
        problems.push_back(L10n::tr(hasInvisibles, fieldName));
    } else if (TextSafety::hasStackedMarks(text)) {
        problems.push_back(L10n::tr(hasStackedAccents, fieldName));
    }
    return problems;
}

} // namespace kestrune
