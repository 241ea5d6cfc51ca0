// The lights' diagnostic command; see LightingDiagnostics and `man vesk-diag`.
//
//   vesk-diag list | lighting status | lighting reset [--yes]
//   vesk-diag lighting keys status | lighting keys reset [--yes] | lighting keys mode on|off
//
// Exits 0 when the command was carried out, 1 with a sentence when it was not (or found the lights
// wrong), 2 for a wrong command line.

#include "Platform/Instance/InstanceLock.hpp"
#include "Platform/Session/Environment.hpp"
#include "VeskLighting/Channel/HIDLightingTransport.hpp"
#include "VeskLightsBridge/Diagnostics/DiagnosticCommand.hpp"
#include "VeskLightsBridge/Diagnostics/DiagnosticText.hpp"
#include "VeskLightsBridge/Diagnostics/LightingDiagnostics.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/LanguageEnvironment.hpp"

#include <fmt/format.h>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    using namespace kestrune;
    const TranslationTable tables[] = {DiagnosticText::table()};
    L10n::registerTables(tables);
    L10n::setLanguage(AppLanguage::system,
                      LanguageEnvironment::preferredLanguages(LanguageEnvironment::current()));

    const std::vector<std::string_view> words(argv + 1, argv + argc);
    const auto command = DiagnosticCommand::parse(words);
    if (!command) {
        fmt::print(stderr, "vesk-diag: {}\n", command.error());
        return 2;
    }
    if (command->action == DiagnosticCommand::Action::help) {
        fmt::print("{}", DiagnosticCommand::usage());
        return 0;
    }

    const ProcessEnvironment environment;
    const auto supportFolder = ConfigurationStore::defaultDirectory(environment);
    if (!supportFolder) {
        fmt::print(stderr, "vesk-diag: {}\n",
                   L10n::tr(DiagnosticText::noConfigurationFolder, supportFolder.error()));
        return 1;
    }
    // Kestrune's own lock on its support folder: while it is held here, no Kestrune runs on this
    // configuration, so no other conversation with the receiver's lighting channel can overlap ours,
    // and none starts before we are done.
    const auto lock = InstanceLock::acquireBeside(*supportFolder);
    if (!lock) {
        fmt::print(stderr, "vesk-diag: {}\n",
                   lock.error().kind == InstanceError::Kind::alreadyRunning
                       ? L10n::tr(DiagnosticText::kestruneRunning)
                       : L10n::tr(DiagnosticText::runningUnknown, lock.error().message()));
        return 1;
    }

    const LightingDiagnostics diagnostics(HIDChannelEnvironment::live(),
                                          LightingSnapshotStore(*supportFolder));
    const LightingDiagnostics::Outcome outcome = diagnostics.run(*command);
    fmt::print("{}", outcome.output);
    if (!outcome.succeeded()) {
        fmt::print(stderr, "vesk-diag: {}\n", outcome.problem);
        return 1;
    }
    return 0;
}
