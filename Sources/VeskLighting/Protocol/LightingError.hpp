/*
 * Holds one refusal as a variant of small payload structs, each paired with a kind tag. A check
 * that fails builds the matching struct, which converts to the error by itself and travels to the
 * caller inside `std::expected`. The receiver then branches on `kind()`, asks `as` for one
 * payload, or hands `visit` a callable that accepts every payload.
 */
#pragma once

// The one error of the lighting protocol's values: every refusal of a packet, a reply, a block, a
// colour table or a small value. Each case carries the values its sentence needs;
// `LightingFailureText` words it.

#include "Platform/Values/EnumTable.hpp"
#include "Platform/Values/TaggedValue.hpp"
#include "VeskLighting/Protocol/LightingCommand.hpp"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kestrune {

// Declared here rather than included: its header words its own refusals with this error.
enum class LightEffect;

// A new refusal needs three things together: an enumerator here, a payload struct with its own
// equality, and a `TaggedCase` entry in `Cases`. Without the entry, `isCase` is false for the
// struct and the error cannot be built from it.
KESTRUNE_ENUM(LightingErrorKind, payloadTooLong, invalidSub, invalidTotal, indexOutOfRange, notAReadCommand,
              wrongReportLength, notAVendorReport, inconsistentTotal, incompleteBlock, malformedChunk,
              wrongBlockLength, wrongKeyColorTableLength, keyLEDOutOfRange, brightnessOutOfRange,
              speedOutOfRange, colorOutOfRange, unknownEffect, batteryOutOfRange, effectHasNoSettingsSlot,
              effectHasNoSpeed, effectHasNoColor, keyboardReportedError, missingSignature,
              batteryReplyTooShort, onlineReplyTooShort, perKeyNotSupported);

// The payloads own plain numbers, enums or a vector and never point into the refused input, so an
// error may outlive the bytes it describes.
class LightingError {
public:
    struct PayloadTooLong {
        std::size_t count;
        bool operator==(const PayloadTooLong&) const = default;
    };
    struct InvalidSub {
        int value;
        bool operator==(const InvalidSub&) const = default;
    };
    struct InvalidTotal {
        int value;
        bool operator==(const InvalidTotal&) const = default;
    };
    // Both numbers are kept because an index is only wrong in relation to its total: of 27
    // packets, the last index is 26.
    struct IndexOutOfRange {
        int index;
        int total;
        bool operator==(const IndexOutOfRange&) const = default;
    };
    struct NotAReadCommand {
        LightingCommand command;
        bool operator==(const NotAReadCommand&) const = default;
    };
    struct WrongReportLength {
        std::size_t count;
        bool operator==(const WrongReportLength&) const = default;
    };
    struct NotAVendorReport {
        std::uint8_t reportID;
        bool operator==(const NotAVendorReport&) const = default;
    };
    // `BlockAssembly` knows its total from the first accepted chunk. If that chunk announced 27
    // and a later one 9, `expected` is 27 and `got` is 9.
    struct InconsistentTotal {
        int expected;
        int got;
        bool operator==(const InconsistentTotal&) const = default;
    };
    // The one payload that owns heap memory, so copying an error of this case can allocate, and
    // throw if memory runs out.
    struct IncompleteBlock {
        std::vector<int> missing;
        bool operator==(const IncompleteBlock&) const = default;
    };
    struct MalformedChunk {
        int index;
        bool operator==(const MalformedChunk&) const = default;
    };
    struct WrongBlockLength {
        std::size_t count;
        bool operator==(const WrongBlockLength&) const = default;
    };
    struct WrongKeyColorTableLength {
        std::size_t count;
        bool operator==(const WrongKeyColorTableLength&) const = default;
    };
    // Signed and wider than a byte, so a refused -1 fits as well as 126, the first number past the
    // last LED.
    struct KeyLEDOutOfRange {
        int value;
        bool operator==(const KeyLEDOutOfRange&) const = default;
    };
    struct BrightnessOutOfRange {
        int value;
        bool operator==(const BrightnessOutOfRange&) const = default;
    };
    struct SpeedOutOfRange {
        int value;
        bool operator==(const SpeedOutOfRange&) const = default;
    };
    struct ColorOutOfRange {
        int value;
        bool operator==(const ColorOutOfRange&) const = default;
    };
    // An `int` because the lookup by hardware id accepts any integer; stored in a byte, 300 would
    // be reported as 44.
    struct UnknownEffect {
        int id;
        bool operator==(const UnknownEffect&) const = default;
    };
    struct BatteryOutOfRange {
        int value;
        bool operator==(const BatteryOutOfRange&) const = default;
    };
    // A slot is the id minus 1 and there are 18 of them, 0 to 17: id 0 would give -1 and id 21
    // would give 20.
    struct EffectHasNoSettingsSlot {
        std::uint8_t id; // 0 (off) or 21 (per-key mode)
        bool operator==(const EffectHasNoSettingsSlot&) const = default;
    };
    // The forward declaration of `LightEffect` is enough to store it by value, since a scoped enum
    // without a stated type is based on `int`. Giving the enum another underlying type means
    // changing that declaration too.
    struct EffectHasNoSpeed {
        LightEffect effect;
        bool operator==(const EffectHasNoSpeed&) const = default;
    };
    struct EffectHasNoColor {
        LightEffect effect;
        bool operator==(const EffectHasNoColor&) const = default;
    };
    // With no fields to compare, two errors of this case are always equal.
    struct KeyboardReportedError {
        bool operator==(const KeyboardReportedError&) const = default;
    };
    struct MissingSignature {
        bool operator==(const MissingSignature&) const = default;
    };
    struct BatteryReplyTooShort {
        bool operator==(const BatteryReplyTooShort&) const = default;
    };
    struct OnlineReplyTooShort {
        bool operator==(const OnlineReplyTooShort&) const = default;
    };
    // Kept apart from `UnknownEffect` because per-key mode is a known effect, id 21, that the user
    // may not choose.
    struct PerKeyNotSupported {
        bool operator==(const PerKeyNotSupported&) const = default;
    };

    using Cases =
        TaggedCases<TaggedCase<LightingErrorKind::payloadTooLong, PayloadTooLong>,
                    TaggedCase<LightingErrorKind::invalidSub, InvalidSub>,
                    TaggedCase<LightingErrorKind::invalidTotal, InvalidTotal>,
                    TaggedCase<LightingErrorKind::indexOutOfRange, IndexOutOfRange>,
                    TaggedCase<LightingErrorKind::notAReadCommand, NotAReadCommand>,
                    TaggedCase<LightingErrorKind::wrongReportLength, WrongReportLength>,
                    TaggedCase<LightingErrorKind::notAVendorReport, NotAVendorReport>,
                    TaggedCase<LightingErrorKind::inconsistentTotal, InconsistentTotal>,
                    TaggedCase<LightingErrorKind::incompleteBlock, IncompleteBlock>,
                    TaggedCase<LightingErrorKind::malformedChunk, MalformedChunk>,
                    TaggedCase<LightingErrorKind::wrongBlockLength, WrongBlockLength>,
                    TaggedCase<LightingErrorKind::wrongKeyColorTableLength, WrongKeyColorTableLength>,
                    TaggedCase<LightingErrorKind::keyLEDOutOfRange, KeyLEDOutOfRange>,
                    TaggedCase<LightingErrorKind::brightnessOutOfRange, BrightnessOutOfRange>,
                    TaggedCase<LightingErrorKind::speedOutOfRange, SpeedOutOfRange>,
                    TaggedCase<LightingErrorKind::colorOutOfRange, ColorOutOfRange>,
                    TaggedCase<LightingErrorKind::unknownEffect, UnknownEffect>,
                    TaggedCase<LightingErrorKind::batteryOutOfRange, BatteryOutOfRange>,
                    TaggedCase<LightingErrorKind::effectHasNoSettingsSlot, EffectHasNoSettingsSlot>,
                    TaggedCase<LightingErrorKind::effectHasNoSpeed, EffectHasNoSpeed>,
                    TaggedCase<LightingErrorKind::effectHasNoColor, EffectHasNoColor>,
                    TaggedCase<LightingErrorKind::keyboardReportedError, KeyboardReportedError>,
                    TaggedCase<LightingErrorKind::missingSignature, MissingSignature>,
                    TaggedCase<LightingErrorKind::batteryReplyTooShort, BatteryReplyTooShort>,
                    TaggedCase<LightingErrorKind::onlineReplyTooShort, OnlineReplyTooShort>,
                    TaggedCase<LightingErrorKind::perKeyNotSupported, PerKeyNotSupported>>;
    using Case = Cases::Variant;

    // Asks for an exact alternative, not for something convertible to one, so a bare number never
    // turns into an error. `LightingError` itself is no alternative either, which keeps the
    // converting constructor out of ordinary copies and moves.
    template <class C>
    static constexpr bool isCase = [] {
        // The null pointer only lets the compiler deduce the variant's alternatives and is never
        // dereferenced. The fold then compares `C` with each of them.
        return []<class... Cases>(std::variant<Cases...>*) {
            return (std::is_same_v<C, Cases> || ...);
        }(static_cast<Case*>(nullptr));
    }();

    // Implicit, so that `std::unexpected(LightingError::MissingSignature{})` fails any lighting result.
    template <class C>
        requires isCase<C>
    LightingError(C errorCase)
        : case_(std::move(errorCase)) {}
    // Out of line in LightingError.cpp, as for every many-case value (CONTRIBUTING.md, "Code").
    LightingError(const LightingError& other);
    // `noexcept` lets a growing `std::vector` move errors instead of copying them. The source
    // keeps its case, but an `IncompleteBlock` may have lost its list.
    LightingError(LightingError&& other) noexcept;
    LightingError& operator=(const LightingError& other);
    LightingError& operator=(LightingError&& other) noexcept;
    ~LightingError();

    // Read from the active alternative, so there is no separate tag field to keep in step with the
    // payload.
    LightingErrorKind kind() const { return Cases::kindOf(case_); }

    // The case's payload, or null when the error is another case.
    template <class C> const C* as() const { return std::get_if<C>(&case_); }
    // Calls `visitor` with the case's payload.
    template <class Visitor> decltype(auto) visit(Visitor&& visitor) const {
        // The callable must accept each payload type and return the same type for all of them, or
        // the call does not compile. It receives a const reference into this error, which must not
        // be kept longer than the error lives.
        return std::visit(std::forward<Visitor>(visitor), case_);
    }

    // The case counts as well as the values: `InvalidSub{3}` and `InvalidTotal{3}` differ,
    // although both carry 3.
    bool operator==(const LightingError& other) const;

private:
    // There is no default constructor, so an error starts out with a definite case.
    Case case_;
};

} // namespace kestrune
