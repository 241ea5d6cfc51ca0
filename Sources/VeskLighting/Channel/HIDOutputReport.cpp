/*
 * Turns a 20-byte lighting packet into an output report, or refuses it with a written reason. The
 * checks run as one chain that stops at the first failure: size, report ID, command, checksum,
 * shape of the command, and last the framing. The size check has to stay first, because the later
 * ones read fixed positions without looking at the length again. A packet that passes is copied
 * with or without its ID byte, and the ID can be put back for a caller that needs the full form.
 */
#include "VeskLighting/Channel/HIDOutputReport.hpp"

#include "VeskLighting/Protocol/LightingCommand.hpp"
#include "VeskLighting/Protocol/LightingPacket.hpp"
#include "VeskLighting/Protocol/WritePacketShape.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <string>

namespace kestrune {

namespace {

constexpr int keyColorPackets = 27;

bool allZero(std::span<const std::uint8_t> bytes) {
    return std::ranges::all_of(bytes, [](std::uint8_t b) { return b == 0; });
}

// The documented shape of the command; the reason of the refusal, or none.
std::optional<std::string> shapeRefusal(LightingCommand command, std::span<const std::uint8_t> packet) {
    // Byte 4 packs two fields: 0x0E gives sub 0 and length 14. The payload area is bytes 5 to 18,
    // right before the checksum in byte 19.
    const int total = packet[2];
    const int index = packet[3];
    const int sub = packet[4] >> 4;
    const int length = packet[4] & 0x0F;
    const auto payloadArea = packet.subspan(5, LightingPacket::maxPayload);
    if (isRead(command)) {
        if (total != 1 || index != 0 || packet[4] != 0 || !allZero(payloadArea)) {
            return "pedido de leitura fora da forma documentada (total 1, índice 0, sub 0, sem dados)";
        }
        return std::nullopt;
    }
    if (command == LightingCommand::writeKeyColors) {
        // Here the last packet must be as full as the others, unlike in the block writes below.
        // Index 26 passes and 27 is refused.
        if (total != keyColorPackets || index >= keyColorPackets || sub != 0 ||
            length != static_cast<int>(LightingPacket::maxPayload)) {
            return "pacote 0x02 fora da forma confirmada no teclado (total 27, índice 0 a 26, sub 0, 14 "
                   "bytes "
                   "em todos)";
        }
        return std::nullopt;
    }
    // Every command that is neither a read nor the key colors is held to this one shape.
    const WritePacketShape& shape = WritePacketShape::ledBlock();
    const bool last = index == shape.total - 1;
    // Only the last packet has a length of its own. Once it matches, the payload can be cut to
    // that length and compared with the documented endings.
    const int expectedLength = last ? shape.lastPayloadLength : static_cast<int>(LightingPacket::maxPayload);
    if (total != shape.total || index >= shape.total || sub != 0 || length != expectedLength) {
        return std::string(shape.message);
    }
    if (last) {
        const auto payload = payloadArea.first(static_cast<std::size_t>(length));
        const bool documented = std::ranges::any_of(
            shape.finalPayloads, [&](const auto& final) { return std::ranges::equal(final, payload); });
        if (!documented) {
            return fmt::format("o último pacote 0x{:x} não termina num final documentado", packet[1]);
        }
        // Bytes past the declared length are part of the report as well, so leftovers there are
        // refused.
        if (!allZero(payloadArea.subspan(static_cast<std::size_t>(length)))) {
            return fmt::format("o último pacote 0x{:x} tem bytes diferentes de zero depois do final",
                               packet[1]);
        }
    }
    return std::nullopt;
}

std::optional<std::string> refusal(std::span<const std::uint8_t> packet, ReportIDFraming framing) {
    if (packet.size() != LightingPacket::length) {
        return fmt::format("tamanho {}, esperado {}", packet.size(), LightingPacket::length);
    }
    if (packet[0] != HIDOutputReport::reportID) {
        return fmt::format("ID de relatório 0x{:x} em vez de 0x13", packet[0]);
    }
    const std::optional<LightingCommand> command = lightingCommand(packet[1]);
    if (!command) {
        return fmt::format("comando 0x{:x} fora da lista permitida", packet[1]);
    }
    // The sum covers bytes 0 to 18, the report ID included, even when the ID is stripped
    // afterwards.
    if (packet[19] != LightingChecksum::sum(packet.first(19))) {
        return "soma de verificação incorreta";
    }
    if (auto shape = shapeRefusal(*command, packet)) {
        return shape;
    }
    if (framing == ReportIDFraming::stripped && !isRead(*command)) {
        return "o enquadramento sem o byte do ID só vale para leituras";
    }
    return std::nullopt;
}

} // namespace

std::expected<HIDOutputReport, LightingTransportError>
HIDOutputReport::make(std::span<const std::uint8_t> packet, ReportIDFraming framing) {
    if (auto reason = refusal(packet, framing)) {
        return std::unexpected(LightingTransportError::InvalidReport{std::move(*reason)});
    }
    // Stripping drops byte 0 and keeps 19. The bytes are copied, so the report does not depend on
    // the caller's buffer.
    const auto kept = framing == ReportIDFraming::stripped ? packet.subspan(1) : packet;
    return HIDOutputReport(std::vector<std::uint8_t>(kept.begin(), kept.end()), framing);
}

std::vector<std::uint8_t> HIDOutputReport::withReportID() const {
    // These bytes already start with the ID; adding it again would make 21.
    if (framing_ == ReportIDFraming::included) {
        return bytes_;
    }
    std::vector<std::uint8_t> report;
    report.reserve(bytes_.size() + 1);
    report.push_back(reportID);
    report.insert(report.end(), bytes_.begin(), bytes_.end());
    return report;
}

} // namespace kestrune
