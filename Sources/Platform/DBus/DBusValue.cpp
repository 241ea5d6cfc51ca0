#include "Platform/DBus/DBusValue.hpp"

namespace kestrune {

DBusValue::DBusValue(const DBusValue& other) = default;
DBusValue::DBusValue(DBusValue&& other) noexcept = default;
DBusValue& DBusValue::operator=(const DBusValue& other) = default;
DBusValue& DBusValue::operator=(DBusValue&& other) noexcept = default;
DBusValue::~DBusValue() = default;
bool DBusValue::operator==(const DBusValue& other) const = default;

std::string DBusValue::signature() const {
    struct Signature {
        std::string operator()(bool) const { return "b"; }
        std::string operator()(std::int32_t) const { return "i"; }
        std::string operator()(std::uint32_t) const { return "u"; }
        std::string operator()(std::int64_t) const { return "x"; }
        std::string operator()(std::uint64_t) const { return "t"; }
        std::string operator()(double) const { return "d"; }
        std::string operator()(const std::string&) const { return "s"; }
        std::string operator()(const DBusObjectPath&) const { return "o"; }
        std::string operator()(const DBusUnixFd&) const { return "h"; }
        std::string operator()(const DBusArray& array) const { return "a" + array.elementSignature; }
        std::string operator()(const DBusStruct& fields) const {
            std::string signature = "(";
            for (const DBusValue& field : fields.fields) {
                signature += field.signature();
            }
            return signature + ")";
        }
        std::string operator()(const DBusDictionary&) const { return "a{sv}"; }
    };
    return std::visit(Signature{}, static_cast<const DBusValueBase&>(*this));
}

} // namespace kestrune
