#include "GuestNodes.hpp"

#include "Support/Eventually.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <ranges>
#include <regex>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace kestrune::testing {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view receiverHidName = "0003:3554:FA09";

std::string firstLine(const fs::path& file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

// The HID device's name among the folders of a node's sysfs path.
std::string hidDeviceIn(const fs::path& device) {
    // The whole folder name has to match, instance number included: "0003:3554:FA09.0004" does,
    // "hidraw2" does not.
    static const std::regex hidName("[0-9A-F]{4}:[0-9A-F]{4}:[0-9A-F]{4}\\.[0-9A-F]{4}");
    for (const auto& part : device) {
        if (std::regex_match(part.string(), hidName)) {
            return part.string();
        }
    }
    return {};
}

std::vector<GuestNode> nodesOfClass(const std::string& className, const std::string& prefix) {
    std::vector<GuestNode> nodes;
    std::error_code error;
    // With the error code passed, a class folder that cannot be opened gives an empty list instead
    // of an exception.
    for (const auto& entry : fs::directory_iterator("/sys/class/" + className, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        // The class entry is a link, and the HID device's folder shows only in the resolved path.
        // For an event node the folder above is the input device, whose name file is read below.
        const fs::path device = fs::canonical(entry.path(), error);
        GuestNode node{.path = (className == "input" ? fs::path("/dev/input") : fs::path("/dev")) / name,
                       .hidDevice = hidDeviceIn(device),
                       .inputName = className == "input" ? firstLine(device / ".." / "name") : ""};
        nodes.push_back(std::move(node));
    }
    // Paths compare as text, so event10 comes before event2.
    std::ranges::sort(nodes, {}, &GuestNode::path);
    return nodes;
}

// udev keeps this file while it has events waiting or in hand. A node's record alone does not say
// that udev has handled the node: a removed device's record stays until udev has handled its removal,
// and a node that the kernel has meanwhile given the same numbers (it hands them out again at once)
// reads as handled while udev has not applied a rule to it yet.
bool udevIdle() {
    return !fs::exists("/run/udev/queue");
}

} // namespace

void noteTime(const std::string& what, std::chrono::nanoseconds took) {
    fmt::print("[ time     ] {}: {} ms\n", what,
               std::chrono::duration_cast<std::chrono::milliseconds>(took).count());
}

// udev files its record of a character device under the device's numbers: major 13, minor 64 is
// looked up as c13:64. A node that is gone counts as not handled.
bool udevHandled(const fs::path& node) {
    struct stat info{};
    if (::stat(node.c_str(), &info) != 0) {
        return false;
    }
    return fs::exists(fmt::format("/run/udev/data/c{}:{}", major(info.st_rdev), minor(info.st_rdev)));
}

std::vector<GuestNode> hidrawNodes() {
    return nodesOfClass("hidraw", "hidraw");
}

std::vector<GuestNode> eventNodes() {
    return nodesOfClass("input", "event");
}

std::vector<fs::path> eventNodesOf(const std::string& identity) {
    std::vector<fs::path> paths;
    for (const GuestNode& node : eventNodes()) {
        // The dot closes the identity, so that it matches only as a whole, whatever instance
        // number follows.
        if (node.hidDevice.starts_with(identity + '.')) {
            paths.push_back(node.path);
        }
    }
    return paths;
}

// The first match in path order wins when several devices share the name; an empty path means
// there is none.
fs::path eventNodeNamed(const std::string& name) {
    for (const GuestNode& node : eventNodes()) {
        if (node.inputName == name) {
            return node.path;
        }
    }
    return {};
}

::testing::AssertionResult receiverNodesReady(std::chrono::milliseconds bound) {
    // What keeps the nodes from being ready; empty once they are.
    const auto missing = [] {
        std::vector<GuestNode> nodes;
        std::ranges::copy_if(hidrawNodes(), std::back_inserter(nodes), [](const GuestNode& node) {
            return node.hidDevice.starts_with(std::string(receiverHidName) + '.');
        });
        const auto events = eventNodesOf(std::string(receiverHidName));
        // The keys, and the consumer and system keys.
        if (nodes.size() != 3 || events.size() < 2) {
            return fmt::format("{} hidraw and {} event nodes of the receiver", nodes.size(), events.size());
        }
        if (!udevIdle()) {
            return std::string("udev has events waiting");
        }
        std::ranges::move(events | std::views::transform([](const fs::path& path) {
                              return GuestNode{.path = path, .hidDevice = {}, .inputName = {}};
                          }),
                          std::back_inserter(nodes));
        for (const GuestNode& node : nodes) {
            if (!udevHandled(node.path)) {
                return node.path.string() + " not handled by udev";
            }
        }
        return std::string();
    };
    std::string reason;
    if (eventually([&] { return (reason = missing()).empty(); }, [] {}, bound)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "after " << bound.count() << " ms, " << reason;
}

bool udevHandledEveryNode(std::chrono::milliseconds bound) {
    return eventually(
        [] {
            std::vector<GuestNode> nodes = hidrawNodes();
            std::ranges::move(eventNodes(), std::back_inserter(nodes));
            return udevIdle() &&
                   std::ranges::all_of(nodes, [](const GuestNode& node) { return udevHandled(node.path); });
        },
        [] {}, bound);
}

} // namespace kestrune::testing
