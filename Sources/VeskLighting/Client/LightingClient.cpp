#include "VeskLighting/Client/LightingClient.hpp"

#include "VeskLighting/Block/LightingPlan.hpp"
#include "VeskLighting/Block/PendingLightingChanges.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskLighting/Protocol/LightingTransfer.hpp"

#include <thread>

namespace kestrune {

namespace {

// The new block as the packets that write it, or none when it equals the block as read.
std::vector<LightingPacket> packetsChanging(const LEDSettingsBlock& edited, const LEDSettingsBlock& before) {
    if (edited == before) {
        return {};
    }
    const BlockWritePackets packets = LightingPlan::writePackets(edited);
    return {packets.begin(), packets.end()};
}

template <class T>
LightingClient::Result<std::vector<LightingPacket>> planOf(const std::expected<T, LightingError>& packets) {
    if (!packets) {
        return std::unexpected(packets.error());
    }
    return *packets;
}

std::vector<int> differingOffsets(const LEDSettingsBlock& read, const LEDSettingsBlock& expected) {
    std::vector<int> offsets;
    for (std::size_t i = 0; i < LEDSettingsBlock::length; ++i) {
        if (read.bytes()[i] != expected.bytes()[i]) {
            offsets.push_back(static_cast<int>(i));
        }
    }
    return offsets;
}

} // namespace

// The payloads of the packets joined in order, as a block.
LightingClient::Result<LEDSettingsBlock>
LightingClient::blockSentBy(std::span<const LightingPacket> packets) {
    const std::vector<std::uint8_t> bytes = transferData(packets);
    auto block = LEDSettingsBlock::make(bytes);
    if (!block) {
        return std::unexpected(block.error());
    }
    return *block;
}

LightingClient::LightingClient(std::shared_ptr<LightingTransport> transport, LightingSnapshotStore snapshots,
                               std::optional<LightingDeviceID> device, LightingTiming timing, Pause pause,
                               Trace trace)
    : transport_(std::move(transport))
    , snapshots_(std::move(snapshots))
    , device_(device)
    , timing_(timing)
    , pause_(pause ? std::move(pause)
                   : Pause([](std::chrono::nanoseconds d) { std::this_thread::sleep_for(d); }))
    , trace_(trace ? std::move(trace) : Trace([](const LightingTraceEvent&) {})) {}

bool LightingClient::isUnusableReply(const LightingFailure& failure) {
    return failure.is<LightingClientError>() || failure.is<LightingError>();
}

void LightingClient::note(std::string text) const {
    trace_(LightingTraceEvent::Note{std::move(text)});
}

// Reads.

LightingClient::Result<std::optional<ReceiverLink>> LightingClient::checkedLink() const {
    const auto link = [this]() -> Result<ReceiverLink> {
        auto assembly = readAssembly(LightingCommand::readOnline);
        if (!assembly) {
            return std::unexpected(std::move(assembly.error()));
        }
        const auto bytes = assembly->data();
        if (!bytes) {
            return std::unexpected(bytes.error());
        }
        auto decoded = decodeReceiverLink(*bytes);
        if (!decoded) {
            return std::unexpected(decoded.error());
        }
        return *decoded;
    }();
    if (!link) {
        if (!isUnusableReply(link.error())) {
            return std::unexpected(link.error());
        }
        note("Sem resposta útil sobre a presença do teclado (" +
             LightingFailureText::text(link.error(), AppLanguage::portuguese) +
             "); seguindo para a leitura do bloco.");
        return std::nullopt;
    }
    if (*link == ReceiverLink::keyboardAway) {
        return std::unexpected(LightingClientError::KeyboardAway{});
    }
    return *link;
}

LightingClient::Result<LEDSettingsBlock> LightingClient::readBlock() const {
    auto read = readBlockAllowingUnsigned();
    if (!read) {
        return std::unexpected(std::move(read.error()));
    }
    if (const auto* block = std::get_if<LEDSettingsBlock>(&*read)) {
        return *block;
    }
    return std::unexpected(LightingError::MissingSignature{});
}

LightingClient::Result<LightingClient::BlockRead> LightingClient::readBlockAllowingUnsigned() const {
    auto assembly = readAssembly(LightingCommand::readLEDBlock);
    if (!assembly) {
        return std::unexpected(std::move(assembly.error()));
    }
    auto bytes = assembly->data();
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    auto block = LEDSettingsBlock::make(*bytes);
    if (block) {
        return BlockRead(*block);
    }
    if (block.error().kind() == LightingErrorKind::missingSignature) {
        return BlockRead(std::move(*bytes));
    }
    return std::unexpected(block.error());
}

LightingClient::Result<BatteryStatus> LightingClient::readBatteryStatus() const {
    auto assembly = readAssembly(LightingCommand::readProfile);
    if (!assembly) {
        return std::unexpected(std::move(assembly.error()));
    }
    const auto bytes = assembly->data();
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    auto status = decodeBatteryStatus(*bytes);
    if (!status) {
        return std::unexpected(status.error());
    }
    return *status;
}

LightingClient::Result<std::pair<std::optional<BatteryStatus>, std::optional<std::string>>>
LightingClient::readBattery() const {
    const auto battery = readBatteryStatus();
    if (battery) {
        return std::pair{std::optional<BatteryStatus>(*battery), std::optional<std::string>()};
    }
    if (!isUnusableReply(battery.error())) {
        return std::unexpected(battery.error());
    }
    return std::pair{std::optional<BatteryStatus>(), std::optional<std::string>(LightingFailureText::text(
                                                         battery.error(), AppLanguage::portuguese))};
}

LightingClient::Result<LightingReadout> LightingClient::readState() const {
    return readReadout(true);
}

LightingClient::Result<LightingReadout> LightingClient::readLighting() const {
    return readReadout(false);
}

LightingClient::Result<LightingReadout> LightingClient::readReadout(bool withBattery) const {
    auto link = checkedLink();
    if (!link) {
        return std::unexpected(std::move(link.error()));
    }
    auto block = readBlock();
    if (!block) {
        return std::unexpected(std::move(block.error()));
    }
    std::pair<std::optional<BatteryStatus>, std::optional<std::string>> battery;
    if (withBattery) {
        auto read = readBattery();
        if (!read) {
            return std::unexpected(std::move(read.error()));
        }
        battery = std::move(*read);
    }
    auto state = decodeLightingState(*block, battery.first);
    if (!state) {
        return std::unexpected(state.error());
    }
    return LightingReadout{*link, *block, *state, std::move(battery.second)};
}

// Block writes.

LightingClient::Result<LightingWriteResult> LightingClient::setBrightness(Brightness brightness) const {
    return writeBlock(true, [brightness](const LEDSettingsBlock& before) {
        return planOf(LightingPlan::settingBrightness(brightness, before));
    });
}

LightingClient::Result<LightingWriteResult> LightingClient::setSpeed(Speed speed) const {
    return writeBlock(true, [speed](const LEDSettingsBlock& before) {
        return planOf(LightingPlan::settingSpeed(speed, before));
    });
}

LightingClient::Result<LightingWriteResult> LightingClient::setColor(LightColor color) const {
    return writeBlock(true, [color](const LEDSettingsBlock& before) {
        return planOf(LightingPlan::settingColor(color, before));
    });
}

LightingClient::Result<LightingWriteResult> LightingClient::setEffect(LightEffect effect) const {
    return writeBlock(true, [effect](const LEDSettingsBlock& before) {
        return planOf(LightingPlan::settingEffect(effect, before));
    });
}

LightingClient::Result<LightingWriteResult>
LightingClient::apply(const std::vector<LightingChange>& changes) const {
    PendingLightingChanges pending;
    for (const LightingChange& change : changes) {
        pending = pending.merging(change);
    }
    return apply(pending);
}

LightingClient::Result<LightingWriteResult>
LightingClient::apply(const PendingLightingChanges& pending) const {
    return writeBlock(true, [pending](const LEDSettingsBlock& before) -> Result<std::vector<LightingPacket>> {
        if (const auto effect = before.activeEffect(); !effect) {
            return std::unexpected(effect.error());
        }
        const auto edited = pending.edit(before);
        if (!edited) {
            return std::unexpected(edited.error());
        }
        return packetsChanging(*edited, before);
    });
}

LightingClient::Result<LightingWriteResult> LightingClient::writeBlock(bool savingSnapshot,
                                                                       const Plan& plan) const {
    if (auto link = checkedLink(); !link) {
        return std::unexpected(std::move(link.error()));
    }
    auto before = readBlock();
    if (!before) {
        return std::unexpected(std::move(before.error()));
    }
    return commit(*before, savingSnapshot, plan);
}

LightingClient::Result<LightingWriteResult>
LightingClient::commit(const LEDSettingsBlock& before, bool savingSnapshot, const Plan& plan) const {
    auto packets = plan(before);
    if (!packets) {
        return std::unexpected(std::move(packets.error()));
    }
    if (packets->empty()) {
        note("Nada a enviar: o teclado já está assim.");
        return LightingWriteResult{before, std::nullopt, {}, std::nullopt, std::nullopt, false};
    }
    std::optional<SnapshotSaveOutcome> outcome;
    if (savingSnapshot) {
        auto saved = snapshots_.saveIfAbsent(before, device_);
        if (!saved) {
            return std::unexpected(std::move(saved.error()));
        }
        outcome = *saved;
    }
    auto attempts = writeUndoingOnFailure(*packets, before);
    if (!attempts) {
        return std::unexpected(std::move(attempts.error()));
    }
    auto sent = blockSentBy(*packets);
    if (!sent) {
        return std::unexpected(std::move(sent.error()));
    }
    return LightingWriteResult{before, *sent, std::move(*attempts), outcome, verify(*sent), false};
}

LightingClient::Result<std::vector<int>>
LightingClient::writeUndoingOnFailure(std::span<const LightingPacket> packets,
                                      const std::optional<LEDSettingsBlock>& previous) const {
    auto attempts = writeConfirmed(packets);
    if (attempts) {
        return attempts;
    }
    const auto* client = attempts.error().as<LightingClientError>();
    if (client == nullptr) {
        return attempts;
    }
    const auto stop = client->writeStop();
    const int confirmed = stop ? std::visit([](const auto& e) { return e.packetsConfirmed; }, *stop) : 0;
    if (confirmed == 0) {
        return attempts;
    }
    WriteRecovery recovery = undo(*client, previous);
    return std::unexpected(LightingClientError::WriteInterrupted{confirmed, *stop, std::move(recovery)});
}

WriteRecovery LightingClient::undo(const LightingClientError& error,
                                   const std::optional<LEDSettingsBlock>& previous) const {
    if (const auto* broken = error.as<LightingClientError::TransportFailedDuringWrite>()) {
        if (LightingClientError::leavesChannelUnusable(LightingFailure(broken->cause))) {
            return WriteRecovery::NotAttempted{WriteRecovery::Skipped::channelStuck};
        }
    }
    if (!previous) {
        return WriteRecovery::NotAttempted{WriteRecovery::Skipped::alreadyTheSnapshot};
    }
    note("Gravação interrompida: regravando uma vez o bloco lido antes dela, para não deixar o teclado pela "
         "metade.");
    const BlockWritePackets packets = LightingPlan::writePackets(*previous);
    if (auto rewritten = writeConfirmed(packets); !rewritten) {
        return WriteRecovery::Failed{LightingCause(rewritten.error())};
    }
    const LightingVerification verification = verify(*previous);
    if (const auto* differs = verification.as<LightingVerification::Differs>()) {
        return WriteRecovery::RestoredButDiffers{differs->offsets};
    }
    if (const auto* unreadable = verification.as<LightingVerification::Unreadable>()) {
        return WriteRecovery::RestoredButUnreadable{unreadable->cause};
    }
    return WriteRecovery::Restored{};
}

LightingVerification LightingClient::verify(const LEDSettingsBlock& expected) const {
    const auto read = readBlock();
    if (!read) {
        return LightingVerification::Unreadable{LightingCause(read.error())};
    }
    auto offsets = differingOffsets(*read, expected);
    if (offsets.empty()) {
        return LightingVerification::Matches{};
    }
    return LightingVerification::Differs{std::move(offsets)};
}

LightingClient::Result<LightingWriteResult>
LightingClient::restore(const LEDSettingsBlock& saved,
                        const std::optional<WholeBlockReplacement>& replacement) const {
    if (replacement) {
        if (auto valid = replacement->validate(saved); !valid) {
            return std::unexpected(LightingClientError::WholeBlockReplacementRefused{valid.error()});
        }
    }
    if (auto link = checkedLink(); !link) {
        return std::unexpected(std::move(link.error()));
    }
    auto read = readBlockAllowingUnsigned();
    if (!read) {
        return std::unexpected(std::move(read.error()));
    }
    if (const auto* current = std::get_if<LEDSettingsBlock>(&*read)) {
        return commit(*current, false,
                      [&saved](const LEDSettingsBlock& before) -> Result<std::vector<LightingPacket>> {
                          return LightingPlan::restoring(saved, before);
                      });
    }
    if (!replacement) {
        return std::unexpected(
            LightingClientError::UnsignedBlock{std::get<std::vector<std::uint8_t>>(*read)});
    }
    return replaceUnusableBlock(saved);
}

LightingClient::Result<LightingWriteResult>
LightingClient::replaceUnusableBlock(const LEDSettingsBlock& saved) const {
    note("O bloco lido não tem a assinatura 5A A5: regravando o retrato inteiro, a única cópia válida "
         "conhecida.");
    const BlockWritePackets packets = LightingPlan::writePackets(saved);
    auto attempts = writeUndoingOnFailure(packets, std::nullopt);
    if (!attempts) {
        return std::unexpected(std::move(attempts.error()));
    }
    return LightingWriteResult{saved, saved, std::move(*attempts), std::nullopt, verify(saved), true};
}

} // namespace kestrune
