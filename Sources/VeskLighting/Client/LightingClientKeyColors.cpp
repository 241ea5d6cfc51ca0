// The per-key colour operations of the lighting client.

#include "VeskLighting/Block/LightingPlan.hpp"
#include "VeskLighting/Client/LightingClient.hpp"
#include "VeskLighting/Protocol/LightingTransfer.hpp"

namespace kestrune {

namespace {

// Held as an int so it compares directly with the optional packet total of a reply; an absent
// total compares unequal and is refused.
constexpr int tablePacketTotal = static_cast<int>(KeyColorTable::packetCount);

// Rebuilds the table from the payload of the packets themselves, so the later comparison is with
// what was put on the wire, not with what the caller asked for.
LightingClient::Result<KeyColorTable> tableSentBy(std::span<const LightingPacket> packets) {
    const std::vector<std::uint8_t> bytes = transferData(packets);
    auto table = KeyColorTable::make(bytes);
    if (!table) {
        return std::unexpected(table.error());
    }
    return *table;
}

// A given brightness wins and the block is not consulted; without one the block's own default is
// used, and a failure to get that default is passed on.
LightingClient::Result<Brightness> brightnessFor(std::optional<Brightness> given,
                                                 const LEDSettingsBlock& block) {
    if (given) {
        return *given;
    }
    auto fallback = block.defaultPerKeyBrightness();
    if (!fallback) {
        return std::unexpected(fallback.error());
    }
    return *fallback;
}

// Result for a plan with no packets: the block as it was read, with no sent block, attempts,
// snapshot or verification.
LightingWriteResult nothingSent(const LEDSettingsBlock& block) {
    return LightingWriteResult{block, std::nullopt, {}, std::nullopt, std::nullopt, false};
}

// How many packets of the table the failed write had confirmed; none when it is not a write failure.
} // namespace

// Checks the link first because readTable does not; the other operations call readTable after a
// link check of their own.
LightingClient::Result<KeyColorTable> LightingClient::readKeyColors() const {
    if (auto link = checkedLink(); !link) {
        return std::unexpected(std::move(link.error()));
    }
    return readTable();
}

LightingClient::Result<KeyColorTable> LightingClient::readTable() const {
    auto assembly = readAssembly(LightingCommand::readKeyColors);
    if (!assembly) {
        return std::unexpected(std::move(assembly.error()));
    }
    // An optional is compared with an int here, so a reply that gave no total fails as well and is
    // reported as 0. The check comes before the data is joined.
    if (assembly->packetTotal() != tablePacketTotal) {
        return std::unexpected(
            LightingClientError::UnexpectedKeyColorReply{assembly->packetTotal().value_or(0)});
    }
    const auto bytes = assembly->data();
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    auto table = KeyColorTable::make(*bytes);
    if (!table) {
        return std::unexpected(table.error());
    }
    return *table;
}

// Reads the table and the block, plans, saves both snapshots, writes the table, and only then
// turns per-key mode on. A table write that fails or does not read back as sent therefore returns
// before the mode is touched.
LightingClient::Result<KeyPaintResult> LightingClient::paintKeys(const std::map<KeyLED, LEDColor>& colors,
                                                                 OtherKeysPolicy others,
                                                                 std::optional<Brightness> brightness) const {
    if (auto link = checkedLink(); !link) {
        return std::unexpected(std::move(link.error()));
    }
    auto table = readTable();
    if (!table) {
        return std::unexpected(std::move(table.error()));
    }
    auto block = readBlock();
    if (!block) {
        return std::unexpected(std::move(block.error()));
    }
    const std::vector<LightingPacket> tablePlan = KeyColorPlan::painting(colors, others, *table);
    std::vector<LightingPacket> modePlan;
    // With no colours and the other keys kept, nothing is asked for, so the mode is left out of
    // the plan too. This plan only decides whether there is work to do, since turnModeOn makes its
    // own; computing the level here also stops a brightness failure before anything is written.
    if (!colors.empty() || others != OtherKeysPolicy::keep) {
        auto level = brightnessFor(brightness, *block);
        if (!level) {
            return std::unexpected(std::move(level.error()));
        }
        modePlan = KeyColorPlan::enablingPerKeyMode(*level, *block);
    }
    if (tablePlan.empty() && modePlan.empty()) {
        note("Nada a enviar: o teclado já está assim.");
        return KeyPaintResult{KeyTableWrite{*table, std::nullopt, {}, std::nullopt, std::nullopt},
                              nothingSent(*block), std::nullopt, std::nullopt};
    }
    // Both saves must stay ahead of the first write: if either fails, the call returns with
    // nothing written to the keyboard.
    auto blockSnapshot = snapshots_.saveIfAbsent(*block, device_);
    if (!blockSnapshot) {
        return std::unexpected(std::move(blockSnapshot.error()));
    }
    auto tableSnapshot = snapshots_.saveKeyColorsIfAbsent(*table);
    if (!tableSnapshot) {
        return std::unexpected(std::move(tableSnapshot.error()));
    }
    // The table plan can be empty when only the mode has to change; writeTable then sends nothing
    // and the result carries no verification.
    auto written = writeTable(tablePlan, *table);
    if (!written) {
        return std::unexpected(std::move(written.error()));
    }
    if (auto stored = requireStored(*written); !stored) {
        return std::unexpected(std::move(stored.error()));
    }
    // After a table write turnModeOn gets no block and reads it again; when no table packet was
    // sent, the block read above still serves.
    const bool tableSent = !written->wasUnchanged();
    auto mode = turnModeOn(brightness, tableSent ? std::nullopt : std::optional(*block), *blockSnapshot);
    if (!mode) {
        // If the table was not sent, the mode failure is the whole story and is returned as it is.
        // Otherwise the caller must learn that the colours were already written, so it is wrapped
        // with the step that was reached.
        if (!tableSent) {
            return std::unexpected(std::move(mode.error()));
        }
        return std::unexpected(LightingClientError::KeyColorsPartlyDone{
            KeyColorStep::tableWritten, LightingCause(mode.error()), false,
            LightingClientError::leavesChannelUnusable(mode.error())});
    }
    return KeyPaintResult{std::move(*written), std::move(*mode), *tableSnapshot, *blockSnapshot};
}

// Sends the packets, then reads the table back. A read-back that differs or fails is not an error
// here: it travels in the result's verification, and paintKeys turns it into an error through
// requireStored.
LightingClient::Result<KeyTableWrite> LightingClient::writeTable(std::span<const LightingPacket> packets,
                                                                 const KeyColorTable& previous) const {
    if (packets.empty()) {
        return KeyTableWrite{previous, std::nullopt, {}, std::nullopt, std::nullopt};
    }
    auto attempts = writeTableUndoingOnFailure(packets, previous);
    if (!attempts) {
        return std::unexpected(std::move(attempts.error()));
    }
    auto sent = tableSentBy(packets);
    if (!sent) {
        return std::unexpected(std::move(sent.error()));
    }
    auto [verification, readBack] = verifyTable(*sent);
    return KeyTableWrite{previous, *sent, std::move(*attempts), std::move(verification), readBack};
}

// Passes on the attempts of a complete write. On failure, the number of confirmed packets decides
// between reporting that nothing was written and putting the previous table back.
LightingClient::Result<std::vector<int>>
LightingClient::writeTableUndoingOnFailure(std::span<const LightingPacket> packets,
                                           const KeyColorTable& previous) const {
    auto attempts = writeConfirmed(packets);
    if (attempts) {
        return attempts;
    }
    const auto* client = attempts.error().as<LightingClientError>();
    const auto stop = client ? client->writeStop() : std::nullopt;
    // Only a client error with a write stop tells how many packets were confirmed; any other
    // failure goes back unchanged, with no undo.
    if (!stop) {
        return attempts;
    }
    const int confirmed = std::visit([](const auto& e) { return e.packetsConfirmed; }, *stop);
    // With no packet confirmed there is no undo. If the fourth packet fails, confirmed is 3, so
    // the previous table is rewritten and the error carries both the count and the outcome of that
    // rewrite.
    if (confirmed == 0) {
        return std::unexpected(LightingClientError::KeyColorsNotWritten{
            *stop, LightingClientError::leavesChannelUnusable(attempts.error())});
    }
    WriteRecovery recovery = undoTable(*client, previous);
    return std::unexpected(
        LightingClientError::KeyColorWriteInterrupted{confirmed, *stop, std::move(recovery)});
}

// Tries to put the previous table back and describes the outcome as a value, so the original write
// error is still the one reported.
WriteRecovery LightingClient::undoTable(const LightingClientError& error,
                                        const KeyColorTable& previous) const {
    if (const auto* broken = error.as<LightingClientError::TransportFailedDuringWrite>()) {
        // The rewrite would use the same channel, so it is skipped when the cause has left that
        // channel unusable.
        if (LightingClientError::leavesChannelUnusable(LightingFailure(broken->cause))) {
            return WriteRecovery::NotAttempted{WriteRecovery::Skipped::channelStuck};
        }
    }
    note("Gravação das cores interrompida: regravando uma vez a tabela lida antes dela, para não deixá-la "
         "pela "
         "metade.");
    const KeyColorWritePackets packets = KeyColorPlan::writePackets(previous);
    // Calls writeConfirmed directly instead of writeTableUndoingOnFailure; a failed undo thus
    // cannot start another undo.
    if (auto rewritten = writeConfirmed(packets); !rewritten) {
        return WriteRecovery::Failed{LightingCause(rewritten.error())};
    }
    // Confirmed packets alone do not count as restored: the table is read again, and a difference
    // or a failed read gets its own outcome.
    const auto [verification, readBack] = verifyTable(previous);
    if (const auto* differs = verification.as<KeyColorVerification::Differs>()) {
        return WriteRecovery::RestoredButDiffers{differs->offsets};
    }
    if (const auto* unreadable = verification.as<KeyColorVerification::Unreadable>()) {
        return WriteRecovery::RestoredButUnreadable{unreadable->cause};
    }
    return WriteRecovery::Restored{};
}

// A failed read is a verdict here, not an error, because the write it follows has already taken
// place. The second member is the table read back, empty only in that case.
std::pair<KeyColorVerification, std::optional<KeyColorTable>>
LightingClient::verifyTable(const KeyColorTable& expected) const {
    auto read = readTable();
    if (!read) {
        return {KeyColorVerification::Unreadable{LightingCause(read.error())}, std::nullopt};
    }
    auto offsets = read->differingOffsets(expected);
    if (offsets.empty()) {
        return {KeyColorVerification::Matches{}, *read};
    }
    return {KeyColorVerification::Differs{std::move(offsets)}, *read};
}

LightingClient::Result<void> LightingClient::requireStored(const KeyTableWrite& write) {
    // No verification means that no packets were sent, so there is nothing to object to.
    if (!write.verification || write.verification->matches()) {
        return {};
    }
    if (const auto* unreadable = write.verification->as<KeyColorVerification::Unreadable>()) {
        return std::unexpected(LightingClientError::KeyColorsPartlyDone{KeyColorStep::tableWritten,
                                                                        unreadable->cause, true, false});
    }
    // verifyTable yields three verdicts and two are handled above, so this one must be Differs.
    // Adding a verdict requires a branch before this dereference.
    const auto* differs = write.verification->as<KeyColorVerification::Differs>();
    // Tells a keyboard that still holds the table from before the write from one that now holds
    // something else.
    const bool unchanged = write.readBack && *write.readBack == write.before;
    return std::unexpected(LightingClientError::KeyColorsNotStored{differs->offsets, unchanged});
}

// Plans against the given block, or against a fresh read when there is none. The snapshot is not
// saved here; it is only copied into the result.
LightingClient::Result<LightingWriteResult>
LightingClient::turnModeOn(std::optional<Brightness> brightness, std::optional<LEDSettingsBlock> block,
                           std::optional<SnapshotSaveOutcome> snapshot) const {
    if (!block) {
        auto read = readBlock();
        if (!read) {
            return std::unexpected(std::move(read.error()));
        }
        block = *read;
    }
    auto level = brightnessFor(brightness, *block);
    if (!level) {
        return std::unexpected(std::move(level.error()));
    }
    const std::vector<LightingPacket> packets = KeyColorPlan::enablingPerKeyMode(*level, *block);
    // An empty plan means the block needs no change, so the result omits even the snapshot
    // outcome.
    if (packets.empty()) {
        return nothingSent(*block);
    }
    auto attempts = writeUndoingOnFailure(packets, block);
    if (!attempts) {
        return std::unexpected(std::move(attempts.error()));
    }
    auto sent = blockSentBy(packets);
    if (!sent) {
        return std::unexpected(std::move(sent.error()));
    }
    return LightingWriteResult{*block, *sent, std::move(*attempts), snapshot, verify(*sent), false};
}

LightingClient::Result<LightingWriteResult>
LightingClient::enablePerKeyMode(std::optional<Brightness> brightness) const {
    // The brightness is resolved inside the callback because its default comes from the block,
    // which is known only once writeBlock passes it in.
    return writeBlock(true,
                      [brightness](const LEDSettingsBlock& before) -> Result<std::vector<LightingPacket>> {
                          auto level = brightnessFor(brightness, before);
                          if (!level) {
                              return std::unexpected(std::move(level.error()));
                          }
                          return KeyColorPlan::enablingPerKeyMode(*level, before);
                      });
}

LightingClient::Result<LightingWriteResult> LightingClient::disablePerKeyMode(LightEffect returningTo) const {
    // Only a failed load stops the call; having no snapshot is allowed here, unlike in
    // resetKeyColors.
    auto snapshot = snapshots_.load();
    if (!snapshot) {
        return std::unexpected(std::move(snapshot.error()));
    }
    // The per-key brightness of the snapshot's block, or -1 without a snapshot (byte 94 then stays).
    const int savedPerKeyBrightness =
        *snapshot ? int{(*snapshot)->block.bytes()[LEDSettingsBlock::perKeyBrightnessOffset]} : -1;
    return writeBlock(true,
                      [returningTo, savedPerKeyBrightness](
                          const LEDSettingsBlock& before) -> Result<std::vector<LightingPacket>> {
                          auto edited = before.replacingEffect(returningTo);
                          if (!edited) {
                              return std::unexpected(edited.error());
                          }
                          LEDSettingsBlock result = *edited;
                          // The value is an int because a byte covers 0 to 255, which leaves -1
                          // free to mean that nothing was saved. A saved 0 is therefore still
                          // written back.
                          if (savedPerKeyBrightness >= 0) {
                              result = result.replacing({{LEDSettingsBlock::perKeyBrightnessOffset,
                                                          static_cast<std::uint8_t>(savedPerKeyBrightness)}});
                          }
                          // An empty plan tells writeBlock that there is nothing to send when the
                          // edits leave the block as it was.
                          if (result == before) {
                              return std::vector<LightingPacket>{};
                          }
                          const BlockWritePackets packets = LightingPlan::writePackets(result);
                          return std::vector<LightingPacket>(packets.begin(), packets.end());
                      });
}

// Restores the saved block first and the saved table second. The snapshot and its colours are
// required before the link is checked, so a missing one fails without any exchange with the
// keyboard.
LightingClient::Result<KeyResetResult> LightingClient::resetKeyColors() const {
    auto loaded = snapshots_.load();
    if (!loaded) {
        return std::unexpected(std::move(loaded.error()));
    }
    if (!*loaded) {
        return std::unexpected(LightingClientError::NoSnapshot{});
    }
    const LightingSnapshot& snapshot = **loaded;
    auto savedTable = snapshot.requireKeyColors();
    if (!savedTable) {
        return std::unexpected(std::move(savedTable.error()));
    }
    if (auto link = checkedLink(); !link) {
        return std::unexpected(std::move(link.error()));
    }
    auto read = readBlockAllowingUnsigned();
    if (!read) {
        return std::unexpected(std::move(read.error()));
    }
    // The read accepts a block without the signature so that its raw bytes can be handed back in
    // the error; only a signed block goes on to be rewritten.
    const auto* current = std::get_if<LEDSettingsBlock>(&*read);
    if (current == nullptr) {
        return std::unexpected(
            LightingClientError::UnsignedBlock{std::get<std::vector<std::uint8_t>>(*read)});
    }
    auto effect = commit(*current, false,
                         [&snapshot](const LEDSettingsBlock& before) -> Result<std::vector<LightingPacket>> {
                             return LightingPlan::restoring(snapshot.block, before);
                         });
    if (!effect) {
        return std::unexpected(std::move(effect.error()));
    }
    // Run on the spot so that a failed read and a failed write of the table reach the same
    // handling below. The table just read is both the base of the plan and what an interrupted
    // write is undone to.
    const auto tableStep = [&]() -> Result<KeyTableWrite> {
        auto table = readTable();
        if (!table) {
            return std::unexpected(std::move(table.error()));
        }
        return writeTable(KeyColorPlan::restoring(*savedTable, *table), *table);
    }();
    if (!tableStep) {
        // If the effect step changed nothing, the table failure is returned alone; otherwise the
        // error also says that the effect was already restored.
        if (effect->wasUnchanged()) {
            return std::unexpected(tableStep.error());
        }
        return std::unexpected(LightingClientError::KeyColorsPartlyDone{
            KeyColorStep::effectRestored, LightingCause(tableStep.error()), false,
            LightingClientError::leavesChannelUnusable(tableStep.error())});
    }
    return KeyResetResult{std::move(*effect), *tableStep};
}

} // namespace kestrune
