#pragma once

// The 2.4G receiver's lighting channel as raw HID nodes: it speaks the keyboard's 20-byte vendor
// protocol (report ID 0x13, checksum in the last byte) with the keyboard behind it, keeping its
// presence, its 128-byte lighting block, its 378-byte per-key colour table and its battery. Every
// reply goes to every open node, as the real receiver's do. Faults are scriptable, and every
// report in either direction is logged.
//
// Thread-safe: nodes are read and written from the channel's threads while a test scripts faults.

#include "Platform/HidRaw/HidRawBus.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kestrune {

class SimulatedReceiver final : public HidRawBus {
public:
    static constexpr int vendorID = 0x3554;
    static constexpr int productID = 0xFA09;
    static constexpr int vendorUsagePage = 0xFF02;
    static constexpr std::size_t blockLength = 128;
    static constexpr std::size_t keyColorsLength = 378;
    using Block = std::array<std::uint8_t, blockLength>;
    using KeyColors = std::array<std::uint8_t, keyColorsLength>;

    // A write packet the keyboard refuses: its echo carries the error mark and its data is dropped.
    struct RefusedPacket {
        std::uint8_t command;
        int index;
        // How many times it is refused; negative for always.
        int times = -1;
    };

    struct Faults {
        // Nothing is answered.
        bool silent = false;
        // Every reply arrives this late.
        std::chrono::milliseconds replyDelay{0};
        // Read replies with these indices are left out, for this many reads (negative: every read).
        std::set<int> missingChunks{};
        int missingChunkReads = -1;
        // Every read reply is sent twice.
        bool duplicateChunks = false;
        // Read replies come last index first.
        bool reversedChunks = false;
        // Replies carry a wrong checksum.
        bool badChecksums = false;
        // So many unrelated reports (a key report and a foreign vendor report, by turns) come before
        // every reply.
        int unrelatedBeforeEachReply = 0;
        std::vector<RefusedPacket> refusedPackets{};
        // The keyboard sleeps: the receiver says it is away and nothing else is answered.
        bool keyboardAsleep = false;
        // Writes fail with this error number, this many times (negative: always).
        int sendError = 0;
        int sendErrorTimes = -1;
        // Writes block until this is cleared (or the receiver is unplugged or destroyed).
        bool blockSends = false;
        // The receiver is pulled out after this many more writes.
        std::optional<int> unplugAfterWrites{};
        // Writes are echoed but not kept.
        bool forgetsWrites = false;
    };

    enum class Direction { out, in };
    struct LogEntry {
        Direction direction;
        // The node that wrote (out); 0 for a reply (in), which every open node is given.
        int node;
        std::vector<std::uint8_t> bytes;
    };

    SimulatedReceiver();
    ~SimulatedReceiver() override;

    SimulatedReceiver(const SimulatedReceiver&) = delete;
    SimulatedReceiver& operator=(const SimulatedReceiver&) = delete;

    // HidRawBus
    std::vector<HidRawInterfaceInfo> enumerate(int vendorID, int productID) override;
    std::expected<std::unique_ptr<HidRawHandle>, int> open(const std::string& path) override;

    // The receiver's three interfaces (keys, media keys, the vendor channel); replace them to show
    // another connection, such as the cable's, which has no vendor channel.
    static std::vector<HidRawInterfaceInfo> receiverInterfaces();
    void setInterfaces(std::vector<HidRawInterfaceInfo> interfaces);
    static std::string vendorPath();

    void setFaults(Faults faults);
    Faults faults() const;
    // Every open of a node fails with this error number from now on (0 undoes it).
    void refuseOpen(int error);
    void unplug();
    void plugIn();

    Block block() const;
    void setBlock(const Block& block);
    // Clears the block's last two bytes, as a corrupted block would have them.
    void loseSignature();
    KeyColors keyColors() const;
    void setKeyColors(const KeyColors& colors);
    void setOnline(bool online);
    // Without a charging state the reply carries the level alone.
    void setBattery(int percent, std::optional<bool> charging);
    // The keyboard keeps a written colour table only while per-key mode is on.
    void setStoresKeyColorsOnlyInPerKeyMode(bool value);

    std::vector<LogEntry> log() const;
    void clearLog();
    int openNodes() const;
    int opens() const;
    int closes() const;
    // True once two nodes wrote while the other was open: two conversations overlapped.
    bool overlapDetected() const;

    // Checksum of a report: bytes 0 to 18 added modulo 256.
    static std::uint8_t checksum(std::span<const std::uint8_t> report);

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace kestrune
