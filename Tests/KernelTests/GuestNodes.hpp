#pragma once

// The guest's hidraw and event nodes as sysfs shows them, each with the HID device it belongs to,
// and a wait for udev to have handled them: the nodes' access is what the rules made of it only
// once udev wrote its record of the node and has no event left to handle.

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune::testing {

// Prints how long something took, for the figures of a run.
void noteTime(const std::string& what, std::chrono::nanoseconds took);

struct GuestNode {
    std::filesystem::path path;
    // The kernel's name of the HID device above it ("0003:3554:FA09.0004"); empty for a node of no
    // HID device (a uinput device's).
    std::string hidDevice;
    // The input device's name, for an event node.
    std::string inputName;
};

std::vector<GuestNode> hidrawNodes();
std::vector<GuestNode> eventNodes();

// The event nodes of the HID devices with this identity ("0003:3554:FA09"), in order.
std::vector<std::filesystem::path> eventNodesOf(const std::string& identity);
// The event node of the input device of that name.
std::filesystem::path eventNodeNamed(const std::string& name);

// Whether udev has written its record of the node, as it does once it has handled it, before it
// tells the desktop of it.
bool udevHandled(const std::filesystem::path& node);
// Whether the emulated receiver's three hidraw nodes and its event nodes are there, and udev has
// handled them (the kernel makes a uhid device's nodes a moment after it is asked for it); waits up
// to `bound` for it, and says what was still missing when it was not.
::testing::AssertionResult receiverNodesReady(std::chrono::milliseconds bound = std::chrono::seconds(10));
// Whether udev has handled every node now present; waits up to `bound` for it.
bool udevHandledEveryNode(std::chrono::milliseconds bound = std::chrono::seconds(10));

} // namespace kestrune::testing
