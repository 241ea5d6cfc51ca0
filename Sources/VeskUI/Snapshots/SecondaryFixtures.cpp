/*
 * Builds the stores that the secondary screens are drawn over, by making a preview store and then
 * changing its state. The two base builders differ only in the configuration they start from, and
 * the other store builders go through them. sampleWith and sampleWithBattery return a function
 * instead of a store, because the store needs the context passed in when the screen is built.
 * Battery readings are dated back from the store's own clock at that time, while the backup
 * carries a fixed date.
 */
#include "VeskUI/Snapshots/SecondaryFixtures.hpp"

#include "Platform/Time/Clock.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Snapshots/SnapshotScreen.hpp"

namespace kestrune {

namespace {

using namespace std::chrono_literals;

constexpr SnapshotBattery secondaryBatteries[] = {
    {"ok", 100, false, 0s},
    {"low", 15, false, 0s},
    {"charging", 63, true, 0s},
    {"stale", 60, false, 40min},
};

// The Portuguese constants are the keys, and each value holds English first, then Spanish. The
// figures (packet 5, 4 of 10, about 40 minutes) are written out in every language, so they must
// change together.
constexpr TranslationEntry lightingSentences[] = {
    {SecondaryFixtures::lastingFailure,
     {"The write stopped halfway: sending packet 5 failed. 4 of 10 packets had already been accepted, so the "
      "block may have been left half-written. I did not try to write the previous block back: the channel "
      "to the keyboard got stuck or was closed, and nothing more is sent through it.",
      "La escritura se detuvo a medias: falló el envío del paquete 5. 4 de 10 paquetes ya habían sido "
      "aceptados, así que el bloque puede haber quedado a medias. No intenté volver a escribir el bloque "
      "anterior: el canal con el teclado se atascó o se cerró, y ya no se envía nada por él."}},
    {SecondaryFixtures::writeFailure,
     {"The keyboard did not answer the write. Try again in a few seconds.",
      "El teclado no respondió a la escritura. Inténtalo de nuevo en unos segundos."}},
    {SecondaryFixtures::writeLimit,
     {"Too many writes in a row: to spare the keyboard's memory, the change is kept and will be written in "
      "about 40 minutes.",
      "Demasiadas escrituras seguidas: para cuidar la memoria del teclado, el cambio se guarda y se "
      "escribirá "
      "en unos 40 minutos."}},
};

} // namespace

std::string SecondaryFixtures::lightingSentence(std::string_view sentence) {
    return L10n::translate(sentence, L10n::language(), lightingSentences);
}

KeyboardBatteryStatus SnapshotBattery::status(const Clock& clock) const {
    // The age is taken off the clock's present time: with 40min, a clock at 12:00 gives a reading
    // from 11:20.
    return KeyboardBatteryStatus::reading({percent, isCharging, clock.wallNow() - age});
}

std::span<const SnapshotBattery> SecondaryFixtures::batteries() {
    return secondaryBatteries;
}

ActiveDevice SecondaryFixtures::receiver() {
    return {0x3554, 0xFA09, "2.4G Wireless Receiver"};
}

RestorableBackup SecondaryFixtures::sampleBackup() {
    // 20,771 whole days plus 55,845 seconds (15:30:45) after the epoch; being fixed, it does not
    // move with the day of rendering.
    return {std::chrono::system_clock::time_point(1'794'670'245s)};
}

PreviewAppStore SecondaryFixtures::sample(SnapshotContext& context, AppStatus status) {
    return PreviewAppStore::make(sampleConfiguration(context.ids), context.mainLoop, context.ids, status);
}

PreviewAppStore SecondaryFixtures::factory(SnapshotContext& context, AppStatus status) {
    return PreviewAppStore::make(Configuration::factory(context.ids), context.mainLoop, context.ids, status);
}

SecondaryFixtures::StoreMaking SecondaryFixtures::sampleWith(AppStatus status,
                                                             std::function<void(AppStore&)> change) {
    return [status, change = std::move(change)](SnapshotContext& context) {
        PreviewAppStore preview = sample(context, status);
        // An omitted change is an empty std::function, and calling one throws.
        if (change) {
            change(*preview.store);
        }
        return preview;
    };
}

SecondaryFixtures::StoreMaking SecondaryFixtures::sampleWithBattery(SnapshotBattery battery) {
    // The reading is computed inside the change, once the store exists, so its age counts from
    // that store's clock and not from when the list of screens was made.
    return sampleWith(allGoodAppStatus(),
                      [battery](AppStore& store) { store.battery.set(battery.status(store.clock())); });
}

PreviewAppStore SecondaryFixtures::withConfigurationProblem(SnapshotContext& context,
                                                            ConfigurationLoadProblem problem,
                                                            std::optional<RestorableBackup> backup,
                                                            AppStatus status) {
    PreviewAppStore preview = sample(context, status);
    preview.store->configurationProblem.set(std::move(problem));
    // Set even when empty, which is how a screen without a copy is made.
    preview.store->restorableBackup.set(backup);
    return preview;
}

PreviewAppStore SecondaryFixtures::firstRunWithDetectedDevice(SnapshotContext& context) {
    PreviewAppStore preview = factory(context, disconnected);
    preview.store->device().noteActivity(receiver());
    return preview;
}

} // namespace kestrune
