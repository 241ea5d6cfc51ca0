#pragma once

// How one bad item is kept from failing a whole document. Decoders are callables taking a
// `const JsonReader&` and returning the item (for example `decodeKeyLightScheme`).
//
//   damage in one item                | bare item          | decodeTolerant       | decodeSkippable
//   unknown kind (UnknownValueError)  | the list fails     | left out, logged     | left out, logged
//   missing field, wrong type, …      | the list fails     | the list fails       | left out, logged
//
// Tolerant items are for values whose real damage should still fail what holds them (actions,
// knob modes, profiles, routine steps); skippable ones for lists of independent items (time bands,
// colour schemes, light styles, a preset's apps).

#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"
#include "VeskRules/Decoding/UnknownValueError.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kestrune {

namespace decoding_detail {

template <class T> constexpr std::string_view qualifiedTypeName() {
    // "… [with T = kestrune::ScheduleRule; std::string_view = …]" under GCC.
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t start = signature.find(marker) + marker.size();
    constexpr std::size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}

} // namespace decoding_detail

// The name of T without namespaces ("ScheduleRule"), as the skipped-item sentence names it.
template <class T> constexpr std::string_view bareTypeName() {
    constexpr std::string_view qualified = decoding_detail::qualifiedTypeName<T>();
    constexpr std::size_t templateStart = qualified.find('<');
    constexpr std::size_t lastScope = qualified.substr(0, templateStart).rfind("::");
    return lastScope == std::string_view::npos ? qualified : qualified.substr(lastScope + 2);
}

template <class Decode>
using DecodedType = std::remove_cvref_t<std::invoke_result_t<Decode&, const JsonReader&>>;

// The item, or none when it names an unknown kind (the error's description is logged). Any other
// error passes on.
template <class Decode>
std::optional<DecodedType<Decode>> decodeTolerant(const JsonReader& reader, Decode&& decode) {
    try {
        return decode(reader);
    } catch (const UnknownValueError& error) {
        DecodingIssueLog::record(error.description(), reader);
        return std::nullopt;
    }
}

// The item, or none when its data is damaged in any way ("Ignorei um item que não consegui ler (T)."
// is logged). Only decoding errors cost the item: anything else (memory running out, a library
// failing) passes on and fails the whole load, so that a save never rewrites the file without an
// item that was sound.
template <class Decode>
std::optional<DecodedType<Decode>> decodeSkippable(const JsonReader& reader, Decode&& decode) {
    const auto skip = [&reader] {
        DecodingIssueLog::record("Ignorei um item que não consegui ler (" +
                                     std::string(bareTypeName<DecodedType<Decode>>()) + ").",
                                 reader);
        return std::optional<DecodedType<Decode>>{};
    };
    try {
        return decode(reader);
    } catch (const JsonDecodeError&) {
        return skip();
    } catch (const UnknownValueError&) {
        return skip();
    }
}

// The items of a list read with decodeTolerant, in order; a value that is not a list fails.
template <class Decode>
std::vector<DecodedType<Decode>> decodeTolerantItems(const JsonReader& list, Decode&& decode) {
    std::vector<DecodedType<Decode>> values;
    const std::size_t count = list.size();
    values.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        if (auto value = decodeTolerant(list.item(index), decode)) {
            values.push_back(std::move(*value));
        }
    }
    return values;
}

// The readable items of the list under `key` of an object. No entry gives an empty list silently;
// an entry that is not a list (null included) gives an empty list and "A lista de <what> está num
// formato que não entendi; ignorei tudo."; each unreadable item is left out with its own sentence.
template <class Decode>
std::vector<DecodedType<Decode>> decodeSkippingBadItems(const JsonReader& object, std::string_view key,
                                                        std::string_view what, Decode&& decode) {
    std::vector<DecodedType<Decode>> values;
    if (!object.contains(key)) {
        return values;
    }
    const std::optional<JsonReader> list = object.optionalMember(key); // none for null
    if (!list || !list->isArray()) {
        DecodingIssueLog::record(
            "A lista de " + std::string(what) + " está num formato que não entendi; ignorei tudo.", object);
        return values;
    }
    const std::size_t count = list->size();
    values.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        if (auto value = decodeSkippable(list->item(index), decode)) {
            values.push_back(std::move(*value));
        }
    }
    return values;
}

} // namespace kestrune
