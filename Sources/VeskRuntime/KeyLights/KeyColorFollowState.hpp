#pragma once

// The state of the per-app key-colour follower, which the lights panel and the menu word
// (`KeyColorFollowWords`).

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"

#include <optional>
#include <string>
#include <variant>

namespace kestrune {

KESTRUNE_ENUM(KeyColorFollowStateKind, following, waiting, applying, applied, limited, failed, off,
              deferredByTyping, asleep, notReady);

class KeyColorFollowState {
public:
    using Kind = KeyColorFollowStateKind;

    // The four states that name what the colours belong to: an app, or a scheme.
    template <Kind tag> struct Named {
        std::optional<std::string> appName;
        bool operator==(const Named&) const = default;
    };
    // The two that carry a finished sentence in the current language.
    template <Kind tag> struct Worded {
        std::string message;
        bool operator==(const Worded&) const = default;
    };
    template <Kind tag> struct Bare {
        bool operator==(const Bare&) const = default;
    };

    // On, and nothing to write, or an attempt ended without writing while another write kept running.
    static KeyColorFollowState following(std::optional<std::string> appName) {
        return {named<Kind::following>(std::move(appName))};
    }
    // An attempt is scheduled or running.
    static KeyColorFollowState waiting(std::optional<std::string> appName) {
        return {named<Kind::waiting>(std::move(appName))};
    }
    // The follower's own write runs.
    static KeyColorFollowState applying(std::optional<std::string> appName) {
        return {named<Kind::applying>(std::move(appName))};
    }
    // The colours in force are on the keyboard.
    static KeyColorFollowState applied(std::optional<std::string> appName) {
        return {named<Kind::applied>(std::move(appName))};
    }
    // A write budget refused the write, or the follower's own share is used up.
    static KeyColorFollowState limited(std::string message) {
        return {Worded<Kind::limited>{std::move(message)}};
    }
    static KeyColorFollowState failed(std::string message) {
        return {Worded<Kind::failed>{std::move(message)}};
    }
    // Following is off.
    static KeyColorFollowState off() { return {Bare<Kind::off>{}}; }
    // The keyboard was being typed on until the attempt gave up.
    static KeyColorFollowState deferredByTyping() { return {Bare<Kind::deferredByTyping>{}}; }
    // The keyboard did not answer the write.
    static KeyColorFollowState asleep() { return {Bare<Kind::asleep>{}}; }
    // No write can reach the keyboard now: paused, a permission or the keyboard missing, the keyboard
    // silent so far, or key colours not supported.
    static KeyColorFollowState notReady() { return {Bare<Kind::notReady>{}}; }

    Kind kind() const { return Cases::kindOf(value_); }
    // The name of the four named states; none for the others and for a state without a name.
    std::optional<std::string> appName() const;
    // The sentence of `limited` and `failed`; empty for the others.
    std::string message() const;

    // Out of line in KeyColorFollowState.cpp, as for every many-case value (CONTRIBUTING.md, "Code").
    KeyColorFollowState(const KeyColorFollowState& other);
    KeyColorFollowState(KeyColorFollowState&& other) noexcept;
    KeyColorFollowState& operator=(const KeyColorFollowState& other);
    KeyColorFollowState& operator=(KeyColorFollowState&& other) noexcept;
    ~KeyColorFollowState();
    bool operator==(const KeyColorFollowState& other) const;

private:
    using Cases = TaggedCases<
        TaggedCase<Kind::following, Named<Kind::following>>, TaggedCase<Kind::waiting, Named<Kind::waiting>>,
        TaggedCase<Kind::applying, Named<Kind::applying>>, TaggedCase<Kind::applied, Named<Kind::applied>>,
        TaggedCase<Kind::limited, Worded<Kind::limited>>, TaggedCase<Kind::failed, Worded<Kind::failed>>,
        TaggedCase<Kind::off, Bare<Kind::off>>,
        TaggedCase<Kind::deferredByTyping, Bare<Kind::deferredByTyping>>,
        TaggedCase<Kind::asleep, Bare<Kind::asleep>>, TaggedCase<Kind::notReady, Bare<Kind::notReady>>>;

    template <Kind tag> static Named<tag> named(std::optional<std::string> appName) {
        return Named<tag>{std::move(appName)};
    }

    KeyColorFollowState(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

} // namespace kestrune
