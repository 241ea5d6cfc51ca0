/*
 * Turns a failed read or write of the configuration file into a kind of problem, and that into a
 * sentence for the user. ofRead and ofWrite sort a FileError into a kind and keep its path and
 * code; sentence() finds the template for the kind and fills it through L10n::tr, and
 * explanation() adds a remedy where there is one. The Portuguese templates and remedies also key
 * the rows in ConfigurationFileStrings, so both wordings must change together. Neither factory
 * yields ownedByAnotherUser or notAConfiguration; a problem of those kinds has to be built
 * directly.
 */
#include "VeskRules/Configuration/ConfigurationFileProblem.hpp"

#include "VeskRules/L10n.hpp"

#include <cerrno>
#include <string_view>
#include <system_error>

namespace kestrune {

namespace {

using ProblemKind = ConfigurationFileProblem::Kind;

// The sentence of each kind, for the file itself and for a link and what it leads to.
struct ProblemSentences {
    ProblemKind kind;
    // The first placeholder is the file; a second one, in the unreadable and writeFailed rows, is
    // the system's reason.
    std::string_view direct;
    // Names the file, then the link's target, then the reason if there is one. Where it equals
    // direct, the target is not mentioned.
    std::string_view throughLink;
};

// The four write kinds repeat the same text in both columns, which sentence() takes as the sign to
// pass no target. Placeholders must agree in number and order with the arguments passed there.
constexpr ProblemSentences problemSentenceRows[] = {
    {ProblemKind::notRegularFile, "%@ não é um arquivo comum (é uma pasta, um pipe ou um dispositivo).",
     "%@ leva a %@, que não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)."},
    {ProblemKind::tooLarge, "%@ é grande demais para ser uma configuração.",
     "%@ leva a %@, que é grande demais para ser uma configuração."},
    {ProblemKind::readDenied, "Não tenho permissão para ler %@.",
     "%@ leva a %@, que não tenho permissão para ler."},
    {ProblemKind::unreadable, "Não consigo ler %@ (%@).", "%@ leva a %@, que não consigo ler (%@)."},
    {ProblemKind::ownedByAnotherUser, "%@ pertence a outro usuário.",
     "%@ leva a %@, que pertence a outro usuário."},
    {ProblemKind::notAConfiguration, "%@ não é uma configuração do Kestrune.",
     "%@ leva a %@, que não é uma configuração do Kestrune."},
    {ProblemKind::diskFull, "Não há espaço no disco para gravar %@.",
     "Não há espaço no disco para gravar %@."},
    {ProblemKind::readOnly, "A pasta de %@ só aceita leitura.", "A pasta de %@ só aceita leitura."},
    {ProblemKind::writeDenied, "Não tenho permissão para gravar %@.", "Não tenho permissão para gravar %@."},
    {ProblemKind::writeFailed, "Não consegui gravar %@ (%@).", "Não consegui gravar %@ (%@)."},
};

// Each kind has a row, so the first row is only a fallback that gives the function something to
// refer to for a value outside the table.
const ProblemSentences& sentencesOf(ProblemKind kind) {
    for (const ProblemSentences& row : problemSentenceRows) {
        if (row.kind == kind) {
            return row;
        }
    }
    return problemSentenceRows[0];
}

std::string systemReason(int code) {
    // The generic category reads the code as a POSIX errno value. Its message comes from the
    // standard library and not from the translation tables.
    return std::generic_category().message(code);
}

// What the person can do, by kind; none where nothing they do would mend it.
std::string_view remedyOf(ProblemKind kind) {
    // Without a default label, compilers can warn when a new kind is not handled here.
    switch (kind) {
    case ProblemKind::notRegularFile:
    case ProblemKind::tooLarge:
    case ProblemKind::readDenied:
    case ProblemKind::unreadable:
    case ProblemKind::ownedByAnotherUser:
    case ProblemKind::notAConfiguration:
        // The adjacent literals join into one text, which has to equal its key in the translation
        // table.
        return "Tire esse arquivo do lugar ou ponha uma configuração no lugar dele; nada foi gravado por "
               "cima "
               "dele.";
    case ProblemKind::diskFull:
        return "Libere espaço no disco.";
    case ProblemKind::readOnly:
    case ProblemKind::writeDenied:
        return "Deixe a pasta aceitar gravações do seu usuário.";
    case ProblemKind::writeFailed:
        return {};
    }
    return {};
}

} // namespace

ConfigurationFileProblem ConfigurationFileProblem::ofRead(const FileError& error,
                                                          std::optional<std::filesystem::path> linkTarget) {
    ProblemKind kind = ProblemKind::unreadable;
    // The error's own predicates are asked first; the errno code decides only when neither
    // applies, and any code not listed stays unreadable.
    if (error.isNotRegularFile()) {
        kind = ProblemKind::notRegularFile;
    } else if (error.isTooLarge()) {
        kind = ProblemKind::tooLarge;
    } else if (error.code == EACCES || error.code == EPERM) {
        kind = ProblemKind::readDenied;
    }
    return {kind, error.path, std::move(linkTarget), error.code};
}

ConfigurationFileProblem ConfigurationFileProblem::ofWrite(const FileError& error) {
    ProblemKind kind = ProblemKind::writeFailed;
    // An exhausted quota (EDQUOT) is told as a full disk, since freeing room helps in both cases.
    if (error.code == ENOSPC || error.code == EDQUOT) {
        kind = ProblemKind::diskFull;
    } else if (error.code == EROFS) {
        kind = ProblemKind::readOnly;
    } else if (error.code == EACCES || error.code == EPERM) {
        kind = ProblemKind::writeDenied;
    }
    // With no link target, sentence() uses the direct wording for problems made here.
    return {kind, error.path, std::nullopt, error.code};
}

std::string ConfigurationFileProblem::sentence() const {
    const ProblemSentences& row = sentencesOf(kind);
    const std::string file = path.string();
    const bool namesSystemReason = kind == ProblemKind::unreadable || kind == ProblemKind::writeFailed;
    // A readDenied problem with a target names both paths, while diskFull with a target still
    // names only the file, because its two templates are equal.
    if (linkTarget && row.direct != row.throughLink) {
        const std::string target = linkTarget->string();
        return namesSystemReason ? L10n::tr(row.throughLink, file, target, systemReason(code))
                                 : L10n::tr(row.throughLink, file, target);
    }
    return namesSystemReason ? L10n::tr(row.direct, file, systemReason(code)) : L10n::tr(row.direct, file);
}

std::string ConfigurationFileProblem::explanation() const {
    const std::string_view remedy = remedyOf(kind);
    // An empty remedy is tested first, so writeFailed ends with its sentence and no trailing
    // space.
    return remedy.empty() ? sentence() : sentence() + " " + L10n::tr(remedy);
}

} // namespace kestrune
