// The packet exchange of the lighting client: whole requests and replies.

#include "Platform/Time/Clock.hpp"
#include "VeskLighting/Channel/HIDOutputReport.hpp"
#include "VeskLighting/Client/LightingClient.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskLighting/Protocol/LightingReply.hpp"

#include <fmt/format.h>

namespace kestrune {

namespace {

using Deadline = ContinuousClock::time_point;

// Goes to zero or below once the deadline has passed, so callers test it before using it as a
// timeout.
std::chrono::nanoseconds remainingUntil(Deadline deadline) {
    return deadline - ContinuousClock::now();
}

} // namespace

// The report is built before the trace, so a packet that cannot be framed leaves no Sent event.
// The trace comes before the transport call, so a Sent event does not prove that the send
// succeeded.
LightingClient::Result<void> LightingClient::send(const LightingPacket& packet) const {
    const LightingReport bytes = packet.bytes();
    auto report = HIDOutputReport::make(bytes, transport_->framing());
    if (!report) {
        return std::unexpected(std::move(report.error()));
    }
    trace_(LightingTraceEvent::Sent{bytes});
    return transport_->send(*report);
}

// Repeats the whole request until the assembly is complete or the attempts run out. Only missing
// packets lead to another attempt; an error from sending or collecting ends the read at once.
LightingClient::Result<BlockAssembly> LightingClient::readAssembly(LightingCommand command) const {
    if (!isRead(command)) {
        return std::unexpected(LightingError::NotAReadCommand{command});
    }
    const LightingPacket request = LightingPacket::readRequest(command).value();
    // Lives outside the loop so that packets gathered in one attempt carry over to the next.
    BlockAssembly assembly(command);
    bool heard = false;
    for (int attempt = 1; attempt <= timing_.readAttempts; ++attempt) {
        if (attempt > 1) {
            note(fmt::format("Resposta incompleta; repetindo o pedido (tentativa {} de {}).", attempt,
                             timing_.readAttempts));
            pause_(timing_.pauseBetweenReadAttempts);
        }
        // Leftover reports are dropped before the request goes out; doing it afterwards could
        // throw away the reply.
        transport_->discardPendingReports();
        if (auto sent = send(request); !sent) {
            return std::unexpected(std::move(sent.error()));
        }
        // The assembly is moved into collect and must be assigned back before it is used again.
        auto collected = collect(command, std::move(assembly));
        if (!collected) {
            return std::unexpected(std::move(collected.error()));
        }
        assembly = std::move(collected->first);
        heard = heard || collected->second;
        if (assembly.isComplete()) {
            return assembly;
        }
    }
    // Silence and a partial answer are different failures: one accepted packet in any attempt is
    // enough to report the missing indices instead of no reply.
    if (heard) {
        return std::unexpected(LightingClientError::ReadIncomplete{command, assembly.missingIndices()});
    }
    return std::unexpected(LightingClientError::NoReply{command});
}

// Running out of time, a quiet transport and too many ignored reports all end the loop without an
// error; the caller gets the assembly as far as it went and whether this attempt added to it.
LightingClient::Result<std::pair<BlockAssembly, bool>> LightingClient::collect(LightingCommand command,
                                                                               BlockAssembly assembly) const {
    const Deadline deadline = ContinuousClock::now() + timing_.readAttemptDeadline;
    int ignored = 0;
    bool heardCommand = false;
    while (!assembly.isComplete()) {
        const auto remaining = remainingUntil(deadline);
        if (remaining <= std::chrono::nanoseconds::zero()) {
            break;
        }
        // Two limits apply: the wait for one report and the deadline of the attempt. With 300 ms
        // left and a reply timeout of 500 ms, it waits 300 ms.
        auto report = transport_->nextReport(std::min(remaining, timing_.readReplyTimeout));
        if (!report) {
            return std::unexpected(std::move(report.error()));
        }
        if (!*report) {
            break;
        }
        trace_(LightingTraceEvent::Received{**report});
        const auto reply = decodeLightingReply(**report);
        if (!reply) {
            note("Relatório ignorado: " + LightingFailureText::text(reply.error(), AppLanguage::portuguese));
            ++ignored;
        } else if (reply->command != commandByte(command)) {
            ++ignored;
        } else {
            // A packet for this command that the assembly refuses ends the read with an error and
            // is not counted as ignored.
            auto added = assembly.adding(*reply);
            if (!added) {
                return std::unexpected(std::move(added.error()));
            }
            assembly = std::move(*added);
            heardCommand = true;
        }
        // The count covers undecodable reports and those of other commands, so a stream of them
        // cannot hold the loop until the deadline.
        if (ignored >= ignoredReportLimit) {
            break;
        }
    }
    return std::pair{std::move(assembly), heardCommand};
}

// Sends the packets in order and stops at the first failure. Entry i of the result is the number
// of tries packet i took, so its size is also the number of packets confirmed.
LightingClient::Result<std::vector<int>>
LightingClient::writeConfirmed(std::span<const LightingPacket> packets) const {
    std::vector<int> attempts;
    for (const LightingPacket& packet : packets) {
        auto confirmed = writeConfirmedPacket(packet);
        if (confirmed) {
            attempts.push_back(*confirmed);
            continue;
        }
        const int packetsConfirmed = static_cast<int>(attempts.size());
        const LightingFailure& failure = confirmed.error();
        if (const auto* client = failure.as<LightingClientError>()) {
            if (const auto* failed = client->as<LightingClientError::WriteFailed>()) {
                // writeConfirmedPacket knows only its own packet and reports 0 confirmed; the real
                // count is filled in on a copy here. The undo decision depends on it.
                auto again = *failed;
                again.packetsConfirmed = packetsConfirmed;
                return std::unexpected(LightingClientError(again));
            }
        }
        if (const auto* transport = failure.as<LightingTransportError>()) {
            // A bare transport error does not say where the write stopped, so the packet index and
            // the confirmed count are added.
            const LightingFailure wrapped(LightingClientError(LightingClientError::TransportFailedDuringWrite{
                packet.index(), packetsConfirmed, *transport}));
            return std::unexpected(wrapped);
        }
        return std::unexpected(failure);
    }
    return attempts;
}

// Returns the number of the try that was acknowledged, counting from 1. A rejection or a missing
// echo leads to a resend; a transport error does not.
LightingClient::Result<int> LightingClient::writeConfirmedPacket(const LightingPacket& packet) const {
    bool lastRejected = false;
    for (int attempt = 1; attempt <= timing_.writeAttempts; ++attempt) {
        // The pause also precedes the first try, which keeps successive packets apart as well as
        // resends.
        pause_(timing_.interPacketDelay);
        // A late echo of an earlier try could otherwise be taken for the answer to this one.
        transport_->discardPendingReports();
        if (auto sent = send(packet); !sent) {
            return std::unexpected(std::move(sent.error()));
        }
        const auto echo = awaitEcho(packet);
        if (!echo) {
            return std::unexpected(echo.error());
        }
        if (*echo == EchoOutcome::acknowledged) {
            return attempt;
        }
        // Overwritten on each try, so the final error describes the last one only: a rejection
        // followed by silence is reported as not rejected.
        lastRejected = *echo == EchoOutcome::rejected;
        if (lastRejected) {
            note(fmt::format("O teclado recusou o pacote {} (erro de soma); reenviando (tentativa {} de {}).",
                             packet.index() + 1, attempt, timing_.writeAttempts));
        } else {
            note(fmt::format(
                "Sem eco do pacote {} em {} s (tentativa {} de {}).", packet.index() + 1,
                std::chrono::duration_cast<std::chrono::seconds>(timing_.acknowledgementTimeout).count(),
                attempt, timing_.writeAttempts));
        }
    }
    return std::unexpected(
        LightingClientError::WriteFailed{packet.index(), 0, timing_.writeAttempts, lastRejected});
}

LightingClient::Result<LightingClient::EchoOutcome>
LightingClient::awaitEcho(const LightingPacket& packet) const {
    // One deadline covers the whole wait; ignored reports use up its time and do not extend it.
    const Deadline deadline = ContinuousClock::now() + timing_.acknowledgementTimeout;
    int ignored = 0;
    while (ignored < ignoredReportLimit) {
        const auto remaining = remainingUntil(deadline);
        if (remaining <= std::chrono::nanoseconds::zero()) {
            return EchoOutcome::noEcho;
        }
        auto report = transport_->nextReport(remaining);
        if (!report) {
            return std::unexpected(std::move(report.error()));
        }
        if (!*report) {
            return EchoOutcome::noEcho;
        }
        trace_(LightingTraceEvent::Received{**report});
        const auto reply = decodeLightingReply(**report);
        if (!reply) {
            note("Relatório ignorado: " + LightingFailureText::text(reply.error(), AppLanguage::portuguese));
            ++ignored;
            continue;
        }
        switch (reply->verdict(packet)) {
        case EchoVerdict::acknowledged:
            return EchoOutcome::acknowledged;
        case EchoVerdict::rejected:
            return EchoOutcome::rejected;
        case EchoVerdict::unrelated:
            note(fmt::format("Relatório de outro pedido ignorado enquanto esperava o eco do pacote {}.",
                             packet.index() + 1));
            ++ignored;
            // Leaves only the switch; the loop goes on waiting for the echo.
            break;
        }
    }
    // Reached when too many reports were ignored. It counts as a missing echo, so the packet may
    // be sent again.
    return EchoOutcome::noEcho;
}

} // namespace kestrune
