/*
 * Parses the command line, reads its two texts with LiteralReader and hands the mapping to the
 * matching services. The first text gives the vendor and product to look for, the second the list
 * of mappings, which is passed on as it was read. Arguments, folder and texts are checked in that
 * order before the store is opened, so a malformed call changes no record. The exit code tells the
 * failures apart: 64 for a wrong call, 65 for texts that cannot be read, 1 for a missing folder or
 * a refused write.
 */
#include "DeviceSimulator/KeyMappingTool.hpp"

#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"

#include <charconv>
#include <optional>
#include <string_view>

namespace kestrune {

namespace {

// Reads the tool's texts: JSON objects, arrays, strings without escapes, and unsigned numbers in
// decimal or as 0x literals. Anything else is refused.
class LiteralReader {
public:
    // Keeps a view, not a copy: the text must outlive the reader.
    explicit LiteralReader(std::string_view text)
        : rest_(text) {}

    // One value with nothing but spaces after it: "{} 1" parses as an empty object but leaves "1"
    // behind, so the whole text is refused.
    std::optional<HidProperty> document() {
        auto value = parse(0);
        skipSpace();
        return rest_.empty() ? value : std::nullopt;
    }

private:
    // Bounds the recursion of parse(). The outermost value has depth 0, so an array inside eight
    // others is still read, but an element within it, at depth 9, is refused.
    static constexpr int maximumDepth = 8;

    void skipSpace() {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\n' || rest_.front() == '\t')) {
            rest_.remove_prefix(1);
        }
    }
    // Consumes the character only when it matches, so a caller can try one bracket after another.
    // Leading spaces are dropped either way.
    bool take(char expected) {
        skipSpace();
        if (rest_.empty() || rest_.front() != expected) {
            return false;
        }
        rest_.remove_prefix(1);
        return true;
    }

    std::optional<std::string> string() {
        if (!take('"')) {
            return std::nullopt;
        }
        // The first quote ends the string. That holds only because a backslash before it is
        // refused; an escaped quote would otherwise cut the string short.
        const auto end = rest_.find('"');
        if (end == std::string_view::npos || rest_.substr(0, end).find('\\') != std::string_view::npos) {
            return std::nullopt;
        }
        std::string text(rest_.substr(0, end));
        rest_.remove_prefix(end + 1);
        return text;
    }

    std::optional<HidProperty> number() {
        int base = 10;
        // from_chars does not accept the prefix in base 16, so it is removed first: "0x1F" is read
        // from "1F" as 31.
        if (rest_.starts_with("0x") || rest_.starts_with("0X")) {
            base = 16;
            rest_.remove_prefix(2);
        }
        std::uint64_t value = 0;
        // The unsigned type makes from_chars refuse a minus sign, and a number beyond 64 bits is
        // an error. Reading stops at the first non-digit: "1.5" gives 1 and leaves ".5", which the
        // callers then refuse.
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value, base);
        if (error != std::errc() || end == rest_.data()) {
            return std::nullopt;
        }
        rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
        // Values from 2^63 up wrap to negative: 0xFFFFFFFFFFFFFFFF becomes -1. The simulated
        // service casts back to unsigned, which restores the bits.
        return HidProperty(static_cast<std::int64_t>(value));
    }

    std::optional<HidProperty> parse(int depth) {
        skipSpace();
        if (rest_.empty() || depth > maximumDepth) {
            return std::nullopt;
        }
        if (rest_.front() == '"') {
            auto text = string();
            return text ? std::optional<HidProperty>(HidProperty(std::move(*text))) : std::nullopt;
        }
        if (take('[')) {
            HidProperty::List list;
            // The empty list is handled first because the loop below demands an element after the
            // bracket and after each comma; "[1,]" is refused.
            if (take(']')) {
                return HidProperty(std::move(list));
            }
            do {
                auto element = parse(depth + 1);
                if (!element) {
                    return std::nullopt;
                }
                list.push_back(std::move(*element));
            } while (take(','));
            return take(']') ? std::optional<HidProperty>(HidProperty(std::move(list))) : std::nullopt;
        }
        if (take('{')) {
            HidProperty::Dictionary fields;
            if (take('}')) {
                return HidProperty(std::move(fields));
            }
            do {
                auto key = string();
                if (!key || !take(':')) {
                    return std::nullopt;
                }
                auto value = parse(depth + 1);
                if (!value) {
                    return std::nullopt;
                }
                // Duplicate keys are all kept, in the order of the text.
                fields.push_back({std::move(*key), std::move(*value)});
            } while (take(','));
            return take('}') ? std::optional<HidProperty>(HidProperty(std::move(fields))) : std::nullopt;
        }
        return number();
    }

    std::string_view rest_;
};

std::optional<std::int64_t> numberField(const HidProperty& object, std::string_view key) {
    const HidProperty* field = object.field(key);
    return field != nullptr && field->number() != nullptr ? std::optional(*field->number()) : std::nullopt;
}

} // namespace

int runKeyMappingTool(const std::vector<std::string>& arguments, const Environment& environment,
                      std::ostream& errors) {
    std::vector<std::string> rest = arguments;
    std::optional<std::filesystem::path> folder;
    // Removing the pair leaves the rest at fixed positions: the matching text at index 2, the
    // mapping at index 4.
    if (rest.size() >= 2 && rest[0] == "--store") {
        folder = rest[1];
        rest.erase(rest.begin(), rest.begin() + 2);
    } else {
        folder = SimulatedKeyMappingStore::defaultFolder(environment);
    }
    if (rest.size() != 5 || rest[0] != "property" || rest[1] != "--matching" || rest[3] != "--set") {
        errors << "usage: kestrune-key-mapping [--store <folder>] property --matching <matching> --set "
                  "<mapping>\n";
        return 64;
    }
    if (!folder) {
        errors << "kestrune-key-mapping: the simulated keyboard's folder cannot be found.\n";
        return 1;
    }
    const auto matching = LiteralReader(rest[2]).document();
    const auto setting = LiteralReader(rest[4]).document();
    const auto vendor = matching ? numberField(*matching, hid_key::vendorID) : std::nullopt;
    const auto product = matching ? numberField(*matching, hid_key::productID) : std::nullopt;
    const HidProperty* mapping = setting ? setting->field("UserKeyMapping") : nullptr;
    if (!vendor || !product || mapping == nullptr || mapping->list() == nullptr) {
        errors << "kestrune-key-mapping: the matching or the mapping cannot be read.\n";
        return 65;
    }

    SimulatedKeyMappingStore store(*folder);
    // Stays true when no service matches, so that case also ends with 0.
    bool allWritten = true;
    for (const auto& service : store.copyServices()) {
        const auto serviceVendor = service->property(hid_key::vendorID);
        const auto serviceProduct = service->property(hid_key::productID);
        if (serviceVendor && serviceProduct && *serviceVendor->number() == *vendor &&
            *serviceProduct->number() == *product) {
            // The call stands before "&& allWritten" so that one refusal does not keep the later
            // services from getting the mapping.
            allWritten =
                service->setProperty("UserKeyMapping", *mapping) == hid_return::success && allWritten;
        }
    }
    if (!allWritten) {
        errors << "kestrune-key-mapping: a service refused the mapping.\n";
        return 1;
    }
    return 0;
}

} // namespace kestrune
