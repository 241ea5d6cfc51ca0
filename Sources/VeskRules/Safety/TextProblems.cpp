#include "VeskRules/Safety/TextProblems.hpp"

#include "Platform/Text/Text.hpp"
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
    std::vector<std::string> problems;
    // Most texts have no problem, so the field is translated only for a message that names it.
    const auto report = [&](std::string_view message, const auto&... arguments) {
        problems.push_back(L10n::tr(message, L10n::tr(field), arguments...));
    };
    const std::size_t scalars = text::codePointCount(text);
    // Every character holds at least one scalar, so a text within the limit in scalars is within it
    // in characters too, and only a longer one needs segmenting.
    const bool isTooLong = scalars > limit && text::characterCount(text) > limit;
    if (isTooLong) {
        report(tooLong, limit);
    }
    // A plain text, as most are, has none of what the checks below look for.
    const bool isPlain = TextSafety::isPlain(text, allowed);
    if (!isPlain && hasForbiddenControl(text, allowed)) {
        report(hasControls);
    } else if (scalars > TextSafety::scalarsPerCharacter * limit) {
        if (!isTooLong) {
            report(tooLong, limit);
        }
    } else if (!isPlain && TextSafety::hasInvisibleCharacter(text, allowed)) {
        report(hasInvisibles);
    } else if (!isPlain && TextSafety::hasStackedMarks(text)) {
        report(hasStackedAccents);
    }
    return problems;
}

} // namespace kestrune
