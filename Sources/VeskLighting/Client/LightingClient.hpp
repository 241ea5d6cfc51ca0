#pragma once

// The protocol client of the keyboard's lighting: a plain value over one transport, the snapshot
// store, the device written into a snapshot, the timing, a pause and a trace sink. Its operations
// block (they run on a worker thread, one at a time on a transport) and start every time from what
// the keyboard answers then; it keeps nothing between calls.
//
// The packet exchange (`readAssembly`, `writeConfirmed`) turns one read command into the keyboard's
// whole chunked answer, and writes a list of packets each confirmed by its echo. The reads check the
// link and read the block and the battery; the block writes read the block, plan the whole new
// block, save the snapshot before the first write, write ten confirmed packets, undo once when a
// write broke off half-way, and read the block back.

#include "VeskLighting/Block/LightingChange.hpp"
#include "VeskLighting/Block/WholeBlockReplacement.hpp"
#include "VeskLighting/Channel/LightingTransport.hpp"
#include "VeskLighting/Client/LightingResults.hpp"
#include "VeskLighting/Client/LightingSnapshotStore.hpp"
#include "VeskLighting/Client/PerKeyResults.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Keys/KeyColorPlan.hpp"
#include "VeskLighting/Protocol/BlockAssembly.hpp"
#include "VeskLighting/Protocol/LightingTiming.hpp"
#include "VeskLighting/State/BatteryStatus.hpp"

#include <chrono>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

namespace kestrune {

struct PendingLightingChanges;

class LightingClient {
public:
    using Pause = std::function<void(std::chrono::nanoseconds)>;
    using Trace = std::function<void(const LightingTraceEvent&)>;
    template <class T> using Result = std::expected<T, LightingFailure>;

    // A collection of read replies, and a wait for an echo, give up after so many useless reports.
    static constexpr int ignoredReportLimit = 32;

    // `pause` defaults to sleeping on the monotonic clock, `trace` to dropping the events.
    LightingClient(std::shared_ptr<LightingTransport> transport, LightingSnapshotStore snapshots,
                   std::optional<LightingDeviceID> device = std::nullopt, LightingTiming timing = {},
                   Pause pause = {}, Trace trace = {});

    const std::shared_ptr<LightingTransport>& transport() const { return transport_; }
    const LightingSnapshotStore& snapshots() const { return snapshots_; }
    const LightingTiming& timing() const { return timing_; }

    // An error means no usable reply came (and the operation may go on without the answer) when it
    // is the client's own or a refused protocol value; every other error is a real failure.
    static bool isUnusableReply(const LightingFailure& failure);

    // Reads.
    Result<std::optional<ReceiverLink>> checkedLink() const;
    Result<LightingReadout> readState() const;
    Result<LightingReadout> readLighting() const;
    // The battery alone, with no link check first.
    Result<BatteryStatus> readBatteryStatus() const;
    // A block read, with no link check first, that tolerates a lost signature: the signed block, or
    // the 128 raw bytes.
    using BlockRead = std::variant<LEDSettingsBlock, std::vector<std::uint8_t>>;
    Result<BlockRead> readBlockAllowingUnsigned() const;

    // Block writes.
    Result<LightingWriteResult> setBrightness(Brightness brightness) const;
    Result<LightingWriteResult> setSpeed(Speed speed) const;
    Result<LightingWriteResult> setColor(LightColor color) const;
    Result<LightingWriteResult> setEffect(LightEffect effect) const;
    Result<LightingWriteResult> apply(const std::vector<LightingChange>& changes) const;
    Result<LightingWriteResult> apply(const PendingLightingChanges& pending) const;
    Result<LightingWriteResult> restore(const LEDSettingsBlock& saved,
                                        const std::optional<WholeBlockReplacement>& replacement) const;
    Result<std::vector<int>> writeUndoingOnFailure(std::span<const LightingPacket> packets,
                                                   const std::optional<LEDSettingsBlock>& previous) const;
    LightingVerification verify(const LEDSettingsBlock& expected) const;

    // Per-key colours. A paint writes the table, checks that the keyboard kept it and then switches
    // per-key mode on; a reset puts the snapshot's lighting back and then its table.
    Result<KeyColorTable> readKeyColors() const;
    Result<KeyColorTable> readTable() const;
    Result<KeyPaintResult> paintKeys(const std::map<KeyLED, LEDColor>& colors, OtherKeysPolicy others,
                                     std::optional<Brightness> brightness) const;
    Result<LightingWriteResult> enablePerKeyMode(std::optional<Brightness> brightness) const;
    Result<LightingWriteResult> disablePerKeyMode(LightEffect returningTo) const;
    Result<KeyResetResult> resetKeyColors() const;

    // The packet exchange.
    Result<BlockAssembly> readAssembly(LightingCommand command) const;
    Result<std::vector<int>> writeConfirmed(std::span<const LightingPacket> packets) const;

private:
    // A plan: the packets that turn the block as read into the wanted one; none when it is so already.
    using Plan = std::function<Result<std::vector<LightingPacket>>(const LEDSettingsBlock&)>;
    // The road of every block write: link check, block read, then `commit`.
    Result<LightingWriteResult> writeBlock(bool savingSnapshot, const Plan& plan) const;
    Result<LightingWriteResult> commit(const LEDSettingsBlock& before, bool savingSnapshot,
                                       const Plan& plan) const;
    Result<LEDSettingsBlock> readBlock() const;
    // The two reads of the state: link and block, then the battery when it is asked for.
    Result<LightingReadout> readReadout(bool withBattery) const;
    void note(std::string text) const;

    enum class EchoOutcome { acknowledged, rejected, noEcho };

    Result<void> send(const LightingPacket& packet) const;
    Result<std::pair<BlockAssembly, bool>> collect(LightingCommand command, BlockAssembly assembly) const;
    Result<int> writeConfirmedPacket(const LightingPacket& packet) const;
    Result<EchoOutcome> awaitEcho(const LightingPacket& packet) const;
    Result<std::pair<std::optional<BatteryStatus>, std::optional<std::string>>> readBattery() const;
    WriteRecovery undo(const LightingClientError& error,
                       const std::optional<LEDSettingsBlock>& previous) const;
    Result<LightingWriteResult> replaceUnusableBlock(const LEDSettingsBlock& saved) const;
    // The block a list of block packets carries.
    static Result<LEDSettingsBlock> blockSentBy(std::span<const LightingPacket> packets);

    Result<KeyTableWrite> writeTable(std::span<const LightingPacket> packets,
                                     const KeyColorTable& previous) const;
    Result<std::vector<int>> writeTableUndoingOnFailure(std::span<const LightingPacket> packets,
                                                        const KeyColorTable& previous) const;
    WriteRecovery undoTable(const LightingClientError& error, const KeyColorTable& previous) const;
    std::pair<KeyColorVerification, std::optional<KeyColorTable>>
    verifyTable(const KeyColorTable& expected) const;
    static Result<void> requireStored(const KeyTableWrite& write);
    Result<LightingWriteResult> turnModeOn(std::optional<Brightness> brightness,
                                           std::optional<LEDSettingsBlock> block,
                                           std::optional<SnapshotSaveOutcome> snapshot) const;

    std::shared_ptr<LightingTransport> transport_;
    LightingSnapshotStore snapshots_;
    std::optional<LightingDeviceID> device_;
    LightingTiming timing_;
    Pause pause_;
    Trace trace_;
};

} // namespace kestrune
