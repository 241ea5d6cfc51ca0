#pragma once

// The machine's event nodes watched for openings: inotify on the folder of the nodes, which every
// user may read whoever may open the nodes, and on udev's records, and a timer for the bound, behind
// one descriptor. udev opens a new node itself while it handles it; the desktop learns of the node
// only once udev has written its record of it, so an opening counts once that record was written,
// told by the order in which the openings and the records came (what is read may be read late).

#include "Platform/Input/EventNodeOpenWatch.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kestrune {

struct EventNodePlaces {
    std::filesystem::path nodes = "/dev/input";
    std::filesystem::path inputDevices = "/sys/devices/virtual/input";
    std::filesystem::path udevRecords = "/run/udev/data";
};

class InotifyEventNodeOpenWatch final : public EventNodeOpenWatch {
public:
    // Why the nodes cannot be watched, when they cannot.
    static std::expected<std::unique_ptr<InotifyEventNodeOpenWatch>, std::string>
    start(EventNodePlaces places = {});

    void follow(const std::string& inputName, Bounds bounds) override;
    int pollDescriptor() const override { return ready_.get(); }
    Outcome outcome() override;

private:
    struct Descriptors {
        UniqueDescriptor ready;
        UniqueDescriptor openings;
        UniqueDescriptor timer;
    };
    InotifyEventNodeOpenWatch(EventNodePlaces places, Descriptors descriptors, int nodesWatch);
    // Reads the openings noticed so far; whether the node followed was opened among them.
    bool readOpenings();
    // The bound's timer runs out `bound` from now, in place of when it was to before.
    void runOutIn(std::chrono::milliseconds bound) const;

    EventNodePlaces places_;
    UniqueDescriptor ready_;
    UniqueDescriptor openings_;
    UniqueDescriptor timer_;
    // The watch of the folder of the nodes, told from that of udev's records.
    int nodesWatch_;
    // The node followed ("event7") and its udev record's name ("c13:71").
    std::optional<std::string> node_;
    std::string record_;
    // Counted from udev's record of the node.
    std::chrono::milliseconds openingBound_{};
    // An opening of the name before the node was made is of a device that had the name before; one
    // before udev wrote its record of the node is udev's own.
    bool made_ = false;
    bool recorded_ = false;
    Outcome outcome_ = Outcome::waiting;
};

} // namespace kestrune
