/*
 * Turns a load problem and an optional backup into finished texts for display. The helpers choose
 * Portuguese sentences by the kind of problem, and the constructor translates them and adds the
 * backup's date when there is one. Nothing is kept of the problem, the backup or the calendar, so
 * a later change to them needs a new presentation.
 */
#include "VeskUI/Settings/ConfigurationProblemPresentation.hpp"

#include "Platform/Time/CalendarStyles.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

namespace {

// The returned sentence is a translation key, not yet the text to show. A problem that is none of
// the three kinds tested gets the newer version's title.
std::string_view titleOf(const ConfigurationLoadProblem& problem) {
    if (problem.as<ConfigurationLoadProblem::Unreadable>() != nullptr) {
        return "Não consegui ler sua configuração";
    }
    if (problem.as<ConfigurationLoadProblem::Unsavable>() != nullptr) {
        return "Não consigo salvar sua configuração";
    }
    if (problem.as<ConfigurationLoadProblem::OwnedByAnotherUser>() != nullptr) {
        return "Sua configuração é de outro usuário";
    }
    return "Sua configuração é de uma versão mais nova do Kestrune";
}

// An unreadable file and one from a newer version share the last sentence, since the session runs
// on the default configuration in both cases. An unsavable one differs: the user's own
// configuration is in use.
std::string_view detailOf(const ConfigurationLoadProblem& problem) {
    if (problem.as<ConfigurationLoadProblem::Unsavable>() != nullptr) {
        return "Estou usando sua configuração, mas a pasta dela não aceita gravações agora; suas "
               "mudanças não serão salvas.";
    }
    if (problem.as<ConfigurationLoadProblem::OwnedByAnotherUser>() != nullptr) {
        return "O arquivo config.json pertence a outro usuário deste computador, então não o uso. Estou "
               "usando a configuração padrão só nesta sessão; suas mudanças não serão salvas.";
    }
    return "Estou usando a configuração padrão só nesta sessão; suas mudanças não serão salvas.";
}

// Which file, and why it could not be used or saved, before what that means for the session.
std::string detailWithReason(const ConfigurationLoadProblem& problem) {
    // The sentence is translated before the reason is joined to it, since the combined text would
    // match no translation key.
    std::string detail = L10n::tr(detailOf(problem));
    const std::string* reason = nullptr;
    if (const auto* unreadable = problem.as<ConfigurationLoadProblem::Unreadable>()) {
        reason = &unreadable->reason;
    } else if (const auto* unsavable = problem.as<ConfigurationLoadProblem::Unsavable>()) {
        reason = &unsavable->reason;
    }
    // A reason "X." gives "X. " followed by the detail. An empty reason, or a problem that carries
    // none, gives the detail alone, with no leading space.
    return reason != nullptr && !reason->empty() ? *reason + " " + detail : detail;
}

} // namespace

ConfigurationProblemPresentation::ConfigurationProblemPresentation(
    const ConfigurationLoadProblem& problem, const std::optional<RestorableBackup>& backup,
    const Calendar& calendar)
    : title(L10n::tr(titleOf(problem)))
    , detail(detailWithReason(problem))
    , canRestore(backup.has_value()) {
    // A backup without a date can still be restored, so it skips this branch but keeps canRestore
    // true and gets its own line below.
    if (backup && backup->date) {
        const std::string date = formattedInStyles(calendar, *backup->date, DateTimeStyle::mediumForm,
                                                   DateTimeStyle::shortForm, L10n::locale());
        backupLine = L10n::tr("Cópia mais recente: %@", date);
        restoreLabel = L10n::tr("Restaurar cópia de %@", date);
        return;
    }
    backupLine = L10n::tr(backup ? "Há uma cópia que dá para restaurar."
                                 : "Não há nenhuma cópia que esta versão consiga ler.");
    restoreLabel = L10n::tr("Restaurar cópia");
}

} // namespace kestrune
