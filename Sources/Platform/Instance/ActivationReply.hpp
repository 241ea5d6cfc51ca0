#pragma once

// The way back from the running instance to the launch that handed it files: each request brings
// one end of a socket pair of the launch's own, on which the instance says, once it is done with
// the files, whether it kept them and, when not, why. A launch whose request is answered "kept"
// knows the files are on disk; one that hears nothing (the instance ended first) knows they may
// not be.
//
// An answer is one message: "kept", or "not kept\n" and the sentence that says why, in the
// instance's language.

#include "Platform/Unix/UniqueDescriptor.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

struct ActivationAnswer {
    static constexpr std::size_t largestSize = 4096;

    bool kept = true;
    // Why the files were not kept; empty when they were.
    std::string sentence;

    std::string encoded() const;
    // None unless `bytes` is an answer as `encoded` makes them.
    static std::optional<ActivationAnswer> decode(std::string_view bytes);

    bool operator==(const ActivationAnswer&) const = default;
};

class ActivationReply {
public:
    // No way back: a request that brought none (an older launch's) is answered into nothing.
    ActivationReply() = default;
    explicit ActivationReply(UniqueDescriptor descriptor)
        : descriptor_(std::move(descriptor)) {}

    // Says it once, without waiting, and closes the way back. A reply that goes unanswered closes
    // with its owner, which the launch hears as no answer.
    void answer(const ActivationAnswer& answer);

    // The launch's side: the answer that comes on `descriptor` within `patience`; none when the
    // other end closed without one, or took longer.
    static std::optional<ActivationAnswer> await(const UniqueDescriptor& descriptor,
                                                 std::chrono::milliseconds patience);

private:
    UniqueDescriptor descriptor_;
};

} // namespace kestrune
