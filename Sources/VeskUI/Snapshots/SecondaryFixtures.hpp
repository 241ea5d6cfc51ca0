#pragma once

// What the design screens of the secondary surfaces (onboarding, settings, the tray panel) share
// with those of the main window: the statuses they are drawn in, the four battery readings, the
// backup a broken configuration can be restored from, and stores already in those states.

#include "VeskRules/Battery/BatteryReading.hpp"
#include "VeskRules/Configuration/ConfigurationLoadOutcome.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace kestrune {

class Clock;
struct SnapshotContext;

// A reading taken some time before the moment the screen is built.
struct SnapshotBattery {
    std::string_view name;
    std::int64_t percent = 0;
    bool isCharging = false;
    std::chrono::seconds age{0};

    KeyboardBatteryStatus status(const Clock& clock) const;
};

struct SecondaryFixtures {
    // How a screen makes its store when it is built.
    using StoreMaking = std::function<PreviewAppStore(SnapshotContext&)>;

    // Besides `allGoodAppStatus()`: both permissions granted, the keyboard connected, not paused.
    static constexpr AppStatus paused{PermissionStatus::granted, PermissionStatus::granted, true, true};
    static constexpr AppStatus accessibilityMissing{PermissionStatus::granted, PermissionStatus::denied, true,
                                                    false};
    static constexpr AppStatus bothMissing{PermissionStatus::denied, PermissionStatus::denied, true, false};
    static constexpr AppStatus disconnected{PermissionStatus::granted, PermissionStatus::granted, false,
                                            false};
    static constexpr AppStatus notAsked{};
    static constexpr AppStatus accessibilityNotAsked{PermissionStatus::granted, PermissionStatus::unknown,
                                                     false, false};

    // Full, low, charging, and one read 40 minutes ago, long enough to have gone stale.
    static std::span<const SnapshotBattery> batteries();

    // What the lighting says of a write that failed half way (as long as such messages come), of
    // one the keyboard did not answer, and of one held back by the write budget; in Portuguese, as
    // its own sentences are written.
    static constexpr std::string_view lastingFailure =
        "A gravação parou no meio: o envio do pacote 5 falhou. 4 de 10 pacotes já tinham sido aceitos, "
        "então o bloco pode ter ficado pela metade. Não tentei regravar o bloco de antes: o canal com o "
        "teclado travou ou foi fechado, e nada mais é enviado por ele.";
    static constexpr std::string_view writeFailure =
        "O teclado não respondeu à gravação. Tente de novo em alguns segundos.";
    static constexpr std::string_view writeLimit =
        "Muitas gravações seguidas: para poupar a memória do teclado, a mudança fica guardada e será gravada "
        "em cerca de 40 minutos.";
    // One of those sentences in the language the screen is drawn in, as the lighting would say it.
    static std::string lightingSentence(std::string_view sentence);

    // The keyboard's receiver, as the device that last produced input while detection ran.
    static ActiveDevice receiver();
    // Made on 14 November 2026, 15:30:45 UTC.
    static RestorableBackup sampleBackup();

    // A store over the sample (or factory) configuration in the status given.
    static PreviewAppStore sample(SnapshotContext& context, AppStatus status = allGoodAppStatus());
    static PreviewAppStore factory(SnapshotContext& context, AppStatus status = allGoodAppStatus());
    // The sample store in the status given, then whatever the screen changes in it.
    static StoreMaking sampleWith(AppStatus status, std::function<void(AppStore&)> change = {});
    // The sample store with the battery reading given, taken at the screen's moment.
    static StoreMaking sampleWithBattery(SnapshotBattery battery);
    // The sample configuration, found with the problem and offering the backup (or none).
    static PreviewAppStore withConfigurationProblem(SnapshotContext& context,
                                                    ConfigurationLoadProblem problem,
                                                    std::optional<RestorableBackup> backup, AppStatus status);
    // A first run (the factory configuration, nothing connected) that has just seen the receiver.
    static PreviewAppStore firstRunWithDetectedDevice(SnapshotContext& context);
};

} // namespace kestrune
