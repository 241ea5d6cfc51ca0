#pragma once

// Another program reading an event node, as the desktop's input stack would: it reads on a thread of
// its own from the moment it opens the node and keeps every event, in order.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <future>
#include <linux/input.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestrune::testing {

// One key event with the scan code of its frame (0 when the frame carried none).
struct KeyStroke {
    std::uint32_t scan = 0;
    std::uint16_t code = 0;
    std::int32_t value = 0;
    // Seconds on the continuous clock the application stamps with.
    double time = 0;

    bool operator==(const KeyStroke& other) const {
        return scan == other.scan && code == other.code && value == other.value;
    }
};

class NodeReader {
public:
    static std::expected<std::unique_ptr<NodeReader>, std::string> open(const std::filesystem::path& node);
    ~NodeReader();

    NodeReader(const NodeReader&) = delete;
    NodeReader& operator=(const NodeReader&) = delete;

    std::vector<input_event> events() const;
    // The key events, repeats included, each with its frame's scan code.
    std::vector<KeyStroke> strokes() const;
    // Whether the kernel said events were lost (SYN_DROPPED).
    bool droppedAny() const;
    int descriptor() const { return descriptor_; }

private:
    explicit NodeReader(const std::filesystem::path& node);
    void read(const std::filesystem::path& node, std::stop_token stop);

    // Set by the reading thread before `opening_` says how the opening went: "", or why it failed.
    int descriptor_ = -1;
    std::promise<std::string> opening_;
    mutable std::mutex mutex_;
    std::vector<input_event> events_;
    std::jthread thread_;
};

// A reader of the node of the input device of that name that sends letters (a keys interface's, not
// a consumer interface's); null when there is none, or udev has not handled it yet: the desktop
// learns of a node from udev once it did, and only then opens it.
std::unique_ptr<NodeReader> readLetterNodeNamed(const std::string& name);
// The same, waiting up to `bound` for udev to handle such a node: woken by udev's records as the
// desktop is by udev's word, not looking again and again, which in a guest as busy as a burst makes
// it would take the processor the readers need.
std::unique_ptr<NodeReader> readLetterNodeNamed(const std::string& name, std::chrono::milliseconds bound);

} // namespace kestrune::testing
