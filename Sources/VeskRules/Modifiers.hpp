#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

namespace kestrune {

// A set of modifier keys over one integer. Bits beyond the five named ones are kept unchanged by
// every operation, so a file written by a newer version round-trips.
class Modifiers {
public:
    constexpr Modifiers() = default;
    constexpr explicit Modifiers(std::int64_t rawValue)
        : rawValue_(rawValue) {}
    constexpr Modifiers(std::initializer_list<Modifiers> members) {
        for (Modifiers member : members) {
            rawValue_ |= member.rawValue_;
        }
    }

    static constexpr Modifiers command() { return Modifiers(1); }
    static constexpr Modifiers option() { return Modifiers(2); }
    static constexpr Modifiers control() { return Modifiers(4); }
    static constexpr Modifiers shift() { return Modifiers(8); }
    static constexpr Modifiers function() { return Modifiers(16); }

    constexpr std::int64_t rawValue() const { return rawValue_; }
    constexpr bool isEmpty() const { return rawValue_ == 0; }

    constexpr Modifiers unioned(Modifiers other) const { return Modifiers(rawValue_ | other.rawValue_); }
    constexpr Modifiers intersection(Modifiers other) const { return Modifiers(rawValue_ & other.rawValue_); }
    constexpr Modifiers symmetricDifference(Modifiers other) const {
        return Modifiers(rawValue_ ^ other.rawValue_);
    }
    constexpr Modifiers subtracting(Modifiers other) const { return Modifiers(rawValue_ & ~other.rawValue_); }

    constexpr void formUnion(Modifiers other) { rawValue_ |= other.rawValue_; }
    constexpr void formIntersection(Modifiers other) { rawValue_ &= other.rawValue_; }
    constexpr void formSymmetricDifference(Modifiers other) { rawValue_ ^= other.rawValue_; }
    constexpr void subtract(Modifiers other) { rawValue_ &= ~other.rawValue_; }

    // Every bit of `member` is in the set.
    constexpr bool contains(Modifiers member) const {
        return (rawValue_ & member.rawValue_) == member.rawValue_;
    }
    constexpr bool isSubset(Modifiers other) const { return other.contains(*this); }
    constexpr bool isSuperset(Modifiers other) const { return contains(other); }
    constexpr bool isDisjoint(Modifiers other) const { return (rawValue_ & other.rawValue_) == 0; }

    struct InsertResult;
    // Adds the member; `inserted` is false when the set already held all of it.
    constexpr InsertResult insert(Modifiers member);
    // Clears the member's bits; the part of it that was present, or none when nothing was.
    constexpr std::optional<Modifiers> remove(Modifiers member) {
        const Modifiers present = intersection(member);
        subtract(member);
        return present.isEmpty() ? std::nullopt : std::optional(present);
    }
    // Adds the member's bits; the part of it that was already present, or none.
    constexpr std::optional<Modifiers> update(Modifiers member) {
        const Modifiers present = intersection(member);
        formUnion(member);
        return present.isEmpty() ? std::nullopt : std::optional(present);
    }

    constexpr bool operator==(const Modifiers&) const = default;

private:
    std::int64_t rawValue_ = 0;
};

struct Modifiers::InsertResult {
    bool inserted;
    Modifiers memberAfterInsert;
};

constexpr Modifiers::InsertResult Modifiers::insert(Modifiers member) {
    const bool inserted = !contains(member);
    formUnion(member);
    return {inserted, member};
}

} // namespace kestrune

template <> struct std::hash<kestrune::Modifiers> {
    std::size_t operator()(const kestrune::Modifiers& value) const noexcept {
        return std::hash<std::int64_t>{}(value.rawValue());
    }
};
