/*
 * Plays a USB receiver and its keyboard in memory behind the raw HID interface, so that a driver
 * can run without hardware. A packet written to an open node is logged, turned into reply reports
 * and queued in the inbox of every open node, from which reads take them once their time has come.
 * The configured faults bend this path at several points, from failing sends to dropped or
 * repeated replies. The receiver and its nodes share one state through a shared pointer, so a node
 * may outlive the receiver. One mutex guards that state; the state's own methods don't lock and
 * need the caller to hold it.
 */
#include "DeviceSimulator/SimulatedReceiver.hpp"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace kestrune {

namespace {

using SteadyClock = std::chrono::steady_clock;
using Report = std::vector<std::uint8_t>;

constexpr std::uint8_t reportID = 0x13;
constexpr std::size_t reportLength = 20;
// What a 20-byte report leaves for data after the 5 header bytes and the final checksum byte.
constexpr std::size_t chunkLength = 14;
// Set on the command byte of a refused packet's echo, so a refused 0x04 comes back as 0x84.
constexpr std::uint8_t errorMark = 0x80;

constexpr std::uint8_t readOnline = 0x07;
constexpr std::uint8_t readBlock = 0x44;
constexpr std::uint8_t readBattery = 0x4A;
constexpr std::uint8_t writeBlock = 0x04;
constexpr std::uint8_t readTable = 0x42;
constexpr std::uint8_t writeTable = 0x02;
// A vendor report of a command the application never sends, as the receiver's other traffic.
constexpr std::uint8_t foreignCommand = 0x7E;

constexpr int perKeyFlagOffset = 9;
constexpr std::uint8_t chargingMark = 0x10;

SimulatedReceiver::Block defaultBlock() {
    SimulatedReceiver::Block block{};
    block[10] = 1; // the fixed-colour effect runs
    // Each id owns two neighbouring bytes: id 1 has 58 and 59, id 18 has 92 and 93, so the loop
    // ends just short of byte 94.
    for (std::size_t id = 1; id <= 18; ++id) {
        block[56 + 2 * id] = 5;    // brightness 5
        block[57 + 2 * id] = 0x21; // speed 2, colour 1
    }
    block[94] = 5;
    // These last two values are what loseSignature() wipes.
    block[126] = 0x5A;
    block[127] = 0xA5;
    return block;
}

SimulatedReceiver::KeyColors defaultKeyColors() {
    SimulatedReceiver::KeyColors colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        colors[i] = static_cast<std::uint8_t>(i % 3 == 0 ? 0xFF : 0x00);
    }
    return colors;
}

// Lays out a report as ID, command, packet count, packet index, payload length, payload from byte
// 5 and checksum in byte 19. The payload must not exceed 14 bytes, since nothing here cuts it;
// unused bytes stay zero.
Report makeReport(std::uint8_t command, int total, int index, std::span<const std::uint8_t> payload) {
    Report report(reportLength, 0);
    report[0] = reportID;
    report[1] = command;
    report[2] = static_cast<std::uint8_t>(total);
    report[3] = static_cast<std::uint8_t>(index);
    report[4] = static_cast<std::uint8_t>(payload.size());
    std::ranges::copy(payload, report.begin() + 5);
    // Has to come last, as it sums all the bytes before it.
    report[19] = SimulatedReceiver::checksum(report);
    return report;
}

std::vector<Report> chunked(std::uint8_t command, std::span<const std::uint8_t> data) {
    // Rounds up, so that a remainder gets its own packet: 128 bytes would make 10 packets, nine of
    // 14 bytes and one of 2. Empty data makes none.
    const int total = static_cast<int>((data.size() + chunkLength - 1) / chunkLength);
    std::vector<Report> replies;
    for (int index = 0; index < total; ++index) {
        const std::size_t begin = static_cast<std::size_t>(index) * chunkLength;
        replies.push_back(makeReport(command, total, index,
                                     data.subspan(begin, std::min(chunkLength, data.size() - begin))));
    }
    return replies;
}

} // namespace

struct SimulatedReceiver::State {
    struct Node {
        // Reports in order of delivery, each with the time from which a read may see it.
        std::deque<std::pair<SteadyClock::time_point, Report>> inbox;
    };

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<HidRawInterfaceInfo> interfaces = receiverInterfaces();
    bool plugged = true;
    bool destroyed = false;
    // Zero lets open() succeed; any other value is the error it returns.
    int openError = 0;
    Faults faults;
    Block block = defaultBlock();
    KeyColors keyColors = defaultKeyColors();
    bool online = true;
    int batteryPercent = 80;
    // Without a value, the battery reply leaves out its charging byte altogether.
    std::optional<bool> charging = false;
    bool keyColorsOnlyInPerKeyMode = false;
    // Packets of an unfinished write by index, one set per kind of write. They belong to the
    // receiver, not to a node, so writes from different nodes land in the same set.
    std::map<int, Report> blockChunks;
    std::map<int, Report> tableChunks;
    std::map<int, Node> nodes;
    // Starts at 1 because 0 stands for "no node" in lastWriter and in the log entries of incoming
    // reports.
    int nextNode = 1;
    int opens = 0;
    int closes = 0;
    std::vector<LogEntry> log;
    int lastWriter = 0;
    bool overlap = false;
    int unrelatedSent = 0;

    void broadcast(const std::vector<Report>& replies) {
        // One due time for the whole batch: the delay postpones the answer as a whole and doesn't
        // add up from packet to packet.
        const SteadyClock::time_point due = SteadyClock::now() + faults.replyDelay;
        for (Report reply : replies) {
            for (int i = 0; i < faults.unrelatedBeforeEachReply; ++i) {
                deliver(due, unrelatedReport());
            }
            if (faults.badChecksums) {
                // Adding one, with wrap-around from 255 to 0, is sure to differ from the right
                // checksum.
                reply[19] = static_cast<std::uint8_t>(reply[19] + 1);
            }
            deliver(due, reply);
        }
        // Wakes readers even when the replies are not due yet, because they must work out anew how
        // long to sleep.
        changed.notify_all();
    }

    // Every open node gets its own copy, whoever asked, as with real hidraw nodes. The log takes
    // the report at once, before its delay has passed and even if no node is open.
    void deliver(SteadyClock::time_point due, const Report& report) {
        log.push_back({Direction::in, 0, report});
        for (auto& [id, node] : nodes) {
            node.inbox.emplace_back(due, report);
        }
    }

    Report unrelatedReport() {
        // Alternates between a short report with another ID and a well-formed one with a foreign
        // command, so a reader has to check both ID and command to skip them.
        if (unrelatedSent++ % 2 == 0) {
            return Report{0x01, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00};
        }
        return makeReport(foreignCommand, 1, 0, {});
    }

    bool refuses(std::uint8_t command, int index) {
        for (RefusedPacket& refused : faults.refusedPackets) {
            // A positive count is used up by each refusal, zero means spent, and a negative count
            // refuses for ever.
            if (refused.command == command && refused.index == index && refused.times != 0) {
                if (refused.times > 0) {
                    --refused.times;
                }
                return true;
            }
        }
        return false;
    }

    std::vector<Report> readReplies(std::uint8_t command, std::span<const std::uint8_t> data) {
        std::vector<Report> replies = chunked(command, data);
        // The count is of read requests, not of packets: one request uses up one, however many of
        // its packets are dropped. A negative count never runs out.
        if (!faults.missingChunks.empty() && faults.missingChunkReads != 0) {
            std::erase_if(replies, [&](const Report& r) { return faults.missingChunks.contains(r[3]); });
            if (faults.missingChunkReads > 0) {
                --faults.missingChunkReads;
            }
        }
        if (faults.reversedChunks) {
            std::ranges::reverse(replies);
        }
        if (faults.duplicateChunks) {
            std::vector<Report> doubled;
            for (const Report& reply : replies) {
                doubled.push_back(reply);
                doubled.push_back(reply);
            }
            // Copies stay side by side, so packets 0, 1 become 0, 0, 1, 1; after a reversal, 1, 1,
            // 0, 0.
            replies = std::move(doubled);
        }
        return replies;
    }

    // Keeps one packet of a write transfer; the whole data once every packet of it came.
    template <std::size_t Length>
    std::optional<std::array<std::uint8_t, Length>> collect(std::map<int, Report>& chunks,
                                                            const Report& packet) {
        const int total = packet[2];
        const int index = packet[3];
        // Only the low four bits give the length. They can reach 15, so the cap at 14 keeps the
        // checksum byte out of the data.
        const std::size_t length = std::min<std::size_t>(packet[4] & 0x0F, chunkLength);
        // The first packet starts afresh and drops whatever an abandoned transfer left.
        if (index == 0) {
            chunks.clear();
        }
        chunks[index] = Report(packet.begin() + 5, packet.begin() + 5 + static_cast<long>(length));
        // The packet with the last index closes the transfer, so it must arrive after all the
        // others.
        if (index != total - 1) {
            return std::nullopt;
        }
        Report data;
        for (int i = 0; i < total; ++i) {
            const auto found = chunks.find(i);
            // A gap throws away the whole transfer; the sender has to begin again from packet 0.
            if (found == chunks.end()) {
                chunks.clear();
                return std::nullopt;
            }
            data.insert(data.end(), found->second.begin(), found->second.end());
        }
        chunks.clear();
        // The payloads must add up to exactly the wanted size; a shorter or longer transfer yields
        // nothing.
        if (data.size() != Length) {
            return std::nullopt;
        }
        std::array<std::uint8_t, Length> whole{};
        std::ranges::copy(data, whole.begin());
        return whole;
    }

    // Turns one packet into its replies, where an empty list means silence. The order of the
    // checks matters: a bad checksum is refused and the online query answered even while the
    // keyboard sleeps, but everything after them goes unanswered then.
    std::vector<Report> answer(const Report& packet) {
        if (packet.size() != reportLength || packet[0] != reportID || faults.silent) {
            return {};
        }
        if (packet[19] != checksum(packet)) {
            return {echo(packet, true)};
        }
        const std::uint8_t command = packet[1];
        if (command == readOnline) {
            const std::uint8_t linked = online && !faults.keyboardAsleep ? 1 : 0;
            return {makeReport(readOnline, 1, 0, std::array{linked})};
        }
        if (faults.keyboardAsleep) {
            return {};
        }
        switch (command) {
        case readBattery: {
            const std::array level{static_cast<std::uint8_t>(batteryPercent),
                                   std::uint8_t(charging == true ? chargingMark : 0)};
            // Tests whether the charging state is known, not whether it is true: a known "not
            // charging" still sends two bytes, the second being zero.
            return {makeReport(readBattery, 1, 0, std::span(level).first(charging ? 2 : 1))};
        }
        case readBlock:
            return readReplies(readBlock, block);
        case readTable:
            return readReplies(readTable, keyColors);
        case writeBlock:
        case writeTable: {
            // Comes before the packet is collected, so a refused packet leaves a gap until it is
            // sent again.
            if (refuses(command, packet[3])) {
                return {echo(packet, true)};
            }
            if (command == writeBlock) {
                // The transfer is put together even when writes are to be forgotten; only storing
                // it is skipped, and the sender sees the usual acknowledgement.
                if (auto written = collect<blockLength>(blockChunks, packet);
                    written && !faults.forgetsWrites) {
                    block = *written;
                }
            } else if (auto written = collect<keyColorsLength>(tableChunks, packet);
                       written && !faults.forgetsWrites) {
                // Judged by the block as stored when the last packet arrives, so the block with
                // the flag has to be written before the colours.
                if (!keyColorsOnlyInPerKeyMode || block[perKeyFlagOffset] != 0) {
                    keyColors = *written;
                }
            }
            // Acknowledges this one packet, not the transfer: the same echo follows when the data
            // was incomplete or not stored.
            return {echo(packet, false)};
        }
        default:
            return {};
        }
    }

    static Report echo(const Report& packet, bool refused) {
        Report reply = packet;
        if (refused) {
            reply[1] |= errorMark;
        }
        // Computed again because the mark changes the sum, and because a packet refused for its
        // bad checksum must still get a valid reply.
        reply[19] = checksum(reply);
        return reply;
    }

    // Undelivered replies are lost, while the nodes stay registered until their handles go. The
    // wake-up lets blocked reads and writes return ENODEV.
    void pullOut() {
        plugged = false;
        for (auto& [id, node] : nodes) {
            node.inbox.clear();
        }
        changed.notify_all();
    }
};

namespace {

class SimulatedNode final : public HidRawHandle {
public:
    SimulatedNode(std::shared_ptr<SimulatedReceiver::State> state, int id)
        : state_(std::move(state))
        , id_(id) {}

    ~SimulatedNode() override {
        const std::scoped_lock lock(state_->mutex);
        // Ends delivery to this node and also keeps a later writer from being counted as
        // overlapping with it.
        state_->nodes.erase(id_);
        ++state_->closes;
    }

    // Returns 0 or a positive error number, whereas read() returns its errors negated.
    int write(std::span<const std::uint8_t> bytes) override {
        auto& state = *state_;
        std::unique_lock lock(state.mutex);
        // A blocked send sleeps until the fault is lifted, the receiver is pulled out or it is
        // destroyed; the last two are told apart from the first just below.
        state.changed.wait(lock,
                           [&] { return !state.faults.blockSends || !state.plugged || state.destroyed; });
        if (!state.plugged || state.destroyed) {
            return ENODEV;
        }
        const Report packet(bytes.begin(), bytes.end());
        // Logged ahead of the faults below, so the log also holds packets whose write then fails.
        state.log.push_back({SimulatedReceiver::Direction::out, id_, packet});
        // Overlap means that two nodes wrote while the earlier writer was still open. If node 1
        // closes before node 2 writes, nothing is flagged.
        if (state.lastWriter != 0 && state.lastWriter != id_ && state.nodes.contains(state.lastWriter)) {
            state.overlap = true;
        }
        state.lastWriter = id_;
        if (state.faults.unplugAfterWrites) {
            // With a value of 2, two writes pass and the third pulls the receiver out. The reset
            // keeps the fault from striking again after plugIn().
            if (*state.faults.unplugAfterWrites <= 0) {
                state.faults.unplugAfterWrites.reset();
                state.pullOut();
                return ENODEV;
            }
            --*state.faults.unplugAfterWrites;
        }
        // A negative count makes every send fail; a positive one runs down to zero, after which
        // sends work again.
        if (state.faults.sendError != 0 && state.faults.sendErrorTimes != 0) {
            if (state.faults.sendErrorTimes > 0) {
                --state.faults.sendErrorTimes;
            }
            return state.faults.sendError;
        }
        state.broadcast(state.answer(packet));
        return 0;
    }

    int read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override {
        auto& state = *state_;
        // Fixed once, so that wake-ups for other nodes or early ones don't lengthen the wait.
        const SteadyClock::time_point deadline = SteadyClock::now() + timeout;
        std::unique_lock lock(state.mutex);
        while (true) {
            if (!state.plugged || state.destroyed) {
                return -ENODEV;
            }
            auto& inbox = state.nodes[id_].inbox;
            const SteadyClock::time_point now = SteadyClock::now();
            // Only the front is looked at, so reports keep their order even if a later one was
            // queued with a shorter delay.
            if (!inbox.empty() && inbox.front().first <= now) {
                const Report report = std::move(inbox.front().second);
                inbox.pop_front();
                // A buffer shorter than the report gets its beginning; the rest is lost with the
                // report.
                const std::size_t count = std::min(report.size(), buffer.size());
                std::copy_n(report.begin(), count, buffer.begin());
                return static_cast<int>(count);
            }
            // Checked after the inbox, so a zero timeout still fetches a report that is already
            // due. Zero as the result means that none came in time.
            if (now >= deadline) {
                return 0;
            }
            // Sleeps until the front report is due or time runs out, whichever is sooner: with 50
            // ms left and a report due in 20, it wakes after 20.
            const SteadyClock::time_point wake =
                inbox.empty() ? deadline : std::min(deadline, inbox.front().first);
            state.changed.wait_until(lock, wake);
        }
    }

private:
    std::shared_ptr<SimulatedReceiver::State> state_;
    int id_;
};

} // namespace

SimulatedReceiver::SimulatedReceiver()
    : state_(std::make_shared<State>()) {}

SimulatedReceiver::~SimulatedReceiver() {
    const std::scoped_lock lock(state_->mutex);
    // Nodes still open keep the state alive; this flag makes their reads and writes fail with
    // ENODEV, including those now waiting.
    state_->destroyed = true;
    state_->changed.notify_all();
}

std::uint8_t SimulatedReceiver::checksum(std::span<const std::uint8_t> report) {
    std::uint8_t sum = 0;
    // Stops before byte 19, so the result is the same whether or not a checksum is already stored
    // there. The sum wraps at 256.
    for (std::size_t i = 0; i < std::min<std::size_t>(report.size(), reportLength - 1); ++i) {
        sum = static_cast<std::uint8_t>(sum + report[i]);
    }
    return sum;
}

std::string SimulatedReceiver::vendorPath() {
    return "simulated-receiver/vendor";
}

std::vector<HidRawInterfaceInfo> SimulatedReceiver::receiverInterfaces() {
    const auto node = [](std::string path, int number, HidRawUsage usage) {
        return HidRawInterfaceInfo{.path = std::move(path),
                                   .vendorID = vendorID,
                                   .productID = productID,
                                   .productName = "Vesk R38 Receiver",
                                   .interfaceNumber = number,
                                   .usages = {usage}};
    };
    // A keyboard, a media-control and a vendor interface under the same IDs, so a caller has to
    // pick by usage or path.
    return {node("simulated-receiver/keys", 0, {0x01, 0x06}),
            node("simulated-receiver/media", 1, {0x0C, 0x01}),
            node(vendorPath(), 2, {vendorUsagePage, 0x01})};
}

std::vector<HidRawInterfaceInfo> SimulatedReceiver::enumerate(int vendor, int product) {
    const std::scoped_lock lock(state_->mutex);
    std::vector<HidRawInterfaceInfo> found;
    if (state_->plugged) {
        std::ranges::copy_if(state_->interfaces, std::back_inserter(found),
                             [&](const HidRawInterfaceInfo& info) {
                                 return info.vendorID == vendor && info.productID == product;
                             });
    }
    return found;
}

std::expected<std::unique_ptr<HidRawHandle>, int> SimulatedReceiver::open(const std::string& path) {
    const std::scoped_lock lock(state_->mutex);
    // An absent receiver and an unknown path look alike, and both take precedence over the error
    // set by refuseOpen().
    if (!state_->plugged ||
        std::ranges::find(state_->interfaces, path, &HidRawInterfaceInfo::path) == state_->interfaces.end()) {
        return std::unexpected(ENOENT);
    }
    if (state_->openError != 0) {
        return std::unexpected(state_->openError);
    }
    const int id = state_->nextNode++;
    // Creates the empty inbox at once, so that replies sent before the first read are not missed.
    state_->nodes[id];
    ++state_->opens;
    return std::make_unique<SimulatedNode>(state_, id);
}

void SimulatedReceiver::setInterfaces(std::vector<HidRawInterfaceInfo> interfaces) {
    const std::scoped_lock lock(state_->mutex);
    state_->interfaces = std::move(interfaces);
}

void SimulatedReceiver::setFaults(Faults faults) {
    const std::scoped_lock lock(state_->mutex);
    // Replaces all faults together with their remaining counts; the wake-up after it frees writers
    // held by blockSends.
    state_->faults = std::move(faults);
    state_->changed.notify_all();
}

SimulatedReceiver::Faults SimulatedReceiver::faults() const {
    const std::scoped_lock lock(state_->mutex);
    // A copy whose counts show what is left after the faults used so far.
    return state_->faults;
}

void SimulatedReceiver::refuseOpen(int error) {
    const std::scoped_lock lock(state_->mutex);
    state_->openError = error;
}

void SimulatedReceiver::unplug() {
    const std::scoped_lock lock(state_->mutex);
    state_->pullOut();
}

void SimulatedReceiver::plugIn() {
    const std::scoped_lock lock(state_->mutex);
    // Stored block and key colours are as before, since pulling out empties only the inboxes.
    state_->plugged = true;
}

SimulatedReceiver::Block SimulatedReceiver::block() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->block;
}

void SimulatedReceiver::setBlock(const Block& block) {
    const std::scoped_lock lock(state_->mutex);
    state_->block = block;
}

void SimulatedReceiver::loseSignature() {
    const std::scoped_lock lock(state_->mutex);
    state_->block[126] = 0;
    state_->block[127] = 0;
}

SimulatedReceiver::KeyColors SimulatedReceiver::keyColors() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->keyColors;
}

void SimulatedReceiver::setKeyColors(const KeyColors& colors) {
    const std::scoped_lock lock(state_->mutex);
    state_->keyColors = colors;
}

void SimulatedReceiver::setOnline(bool online) {
    const std::scoped_lock lock(state_->mutex);
    state_->online = online;
}

void SimulatedReceiver::setBattery(int percent, std::optional<bool> charging) {
    const std::scoped_lock lock(state_->mutex);
    state_->batteryPercent = percent;
    state_->charging = charging;
}

void SimulatedReceiver::setStoresKeyColorsOnlyInPerKeyMode(bool value) {
    const std::scoped_lock lock(state_->mutex);
    state_->keyColorsOnlyInPerKeyMode = value;
}

std::vector<SimulatedReceiver::LogEntry> SimulatedReceiver::log() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->log;
}

void SimulatedReceiver::clearLog() {
    const std::scoped_lock lock(state_->mutex);
    // Leaves the open and close counts and the overlap flag as they are.
    state_->log.clear();
}

int SimulatedReceiver::openNodes() const {
    const std::scoped_lock lock(state_->mutex);
    return static_cast<int>(state_->nodes.size());
}

int SimulatedReceiver::opens() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->opens;
}

int SimulatedReceiver::closes() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->closes;
}

bool SimulatedReceiver::overlapDetected() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->overlap;
}

} // namespace kestrune
