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
        if (text::generalCategory(scalar) == text::GeneralCategory::control &&
            !(scalar == U'\n' && allowed.newline) && !(scalar == U'\t' && allowed.tab)) {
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
    const bool isTooLong = text::characterCount(text) > limit;
    if (isTooLong) {
        problems.push_back(L10n::tr(tooLong, fieldName, limit));
    }
    if (hasForbiddenControl(text, allowed)) {
        problems.push_back(L10n::tr(hasControls, fieldName));
    } else if (text::codePointCount(text) > TextSafety::scalarsPerCharacter * limit) {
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
