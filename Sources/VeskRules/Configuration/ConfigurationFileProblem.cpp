#include "VeskRules/Configuration/ConfigurationFileProblem.hpp"

#include "VeskRules/L10n.hpp"

#include <cerrno>
#include <string_view>
#include <system_error>

namespace kestrune {

namespace {

using Kind = ConfigurationFileProblem::Kind;

// The sentence of each kind, for the file itself and for a link and what it leads to.
struct ProblemSentences {
    Kind kind;
    std::string_view direct;
    std::string_view throughLink;
};

constexpr ProblemSentences problemSentenceRows[] = {
    {Kind::notRegularFile, "%@ não é um arquivo comum (é uma pasta, um pipe ou um dispositivo).",
     "%@ leva a %@, que não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)."},
    {Kind::tooLarge, "%@ é grande demais para ser uma configuração.",
     "%@ leva a %@, que é grande demais para ser uma configuração."},
    {Kind::readDenied, "Não tenho permissão para ler %@.", "%@ leva a %@, que não tenho permissão para ler."},
    {Kind::unreadable, "Não consigo ler %@ (%@).", "%@ leva a %@, que não consigo ler (%@)."},
    {Kind::ownedByAnotherUser, "%@ pertence a outro usuário.", "%@ leva a %@, que pertence a outro usuário."},
    {Kind::notAConfiguration, "%@ não é uma configuração do Kestrune.",
     "%@ leva a %@, que não é uma configuração do Kestrune."},
    {Kind::diskFull, "Não há espaço no disco para gravar %@.", "Não há espaço no disco para gravar %@."},
    {Kind::readOnly, "A pasta de %@ só aceita leitura.", "A pasta de %@ só aceita leitura."},
    {Kind::writeDenied, "Não tenho permissão para gravar %@.", "Não tenho permissão para gravar %@."},
    {Kind::writeFailed, "Não consegui gravar %@ (%@).", "Não consegui gravar %@ (%@)."},
};

const ProblemSentences& sentencesOf(Kind kind) {
    for (const ProblemSentences& row : problemSentenceRows) {
        if (row.kind == kind) {
            return row;
        }
    }
    return problemSentenceRows[0];
}

std::string systemReason(int code) {
    return std::generic_category().message(code);
}

// What the person can do, by kind; none where nothing they do would mend it.
std::string_view remedyOf(Kind kind) {
    switch (kind) {
    case Kind::notRegularFile:
    case Kind::tooLarge:
    case Kind::readDenied:
    case Kind::unreadable:
    case Kind::ownedByAnotherUser:
    case Kind::notAConfiguration:
        return "Tire esse arquivo do lugar ou ponha uma configuração no lugar dele; nada foi gravado por "
               "cima "
               "dele.";
    case Kind::diskFull:
        return "Libere espaço no disco.";
    case Kind::readOnly:
    case Kind::writeDenied:
        return "Deixe a pasta aceitar gravações do seu usuário.";
    case Kind::writeFailed:
        return {};
    }
    return {};
}

} // namespace

ConfigurationFileProblem ConfigurationFileProblem::ofRead(const FileError& error,
                                                          std::optional<std::filesystem::path> linkTarget) {
    Kind kind = Kind::unreadable;
    if (error.isNotRegularFile()) {
        kind = Kind::notRegularFile;
    } else if (error.isTooLarge()) {
        kind = Kind::tooLarge;
    } else if (error.code == EACCES || error.code == EPERM) {
        kind = Kind::readDenied;
    }
    return {kind, error.path, std::move(linkTarget), error.code};
}

ConfigurationFileProblem ConfigurationFileProblem::ofWrite(const FileError& error) {
    Kind kind = Kind::writeFailed;
    if (error.code == ENOSPC || error.code == EDQUOT) {
        kind = Kind::diskFull;
    } else if (error.code == EROFS) {
        kind = Kind::readOnly;
    } else if (error.code == EACCES || error.code == EPERM) {
        kind = Kind::writeDenied;
    }
    return {kind, error.path, std::nullopt, error.code};
}

std::string ConfigurationFileProblem::sentence() const {
    const ProblemSentences& row = sentencesOf(kind);
    const std::string file = path.string();
    const bool namesSystemReason = kind == Kind::unreadable || kind == Kind::writeFailed;
    if (linkTarget && row.direct != row.throughLink) {
        const std::string target = linkTarget->string();
        return namesSystemReason ? L10n::tr(row.throughLink, file, target, systemReason(code))
                                 : L10n::tr(row.throughLink, file, target);
    }
    return namesSystemReason ? L10n::tr(row.direct, file, systemReason(code)) : L10n::tr(row.direct, file);
}

std::string ConfigurationFileProblem::explanation() const {
    const std::string_view remedy = remedyOf(kind);
    return remedy.empty() ? sentence() : sentence() + " " + L10n::tr(remedy);
}

} // namespace kestrune
