/*
 * Checks how key mappings are read, planned, written out as a command and sent to HID services. A
 * mapping entry holds a source and a destination key, and a destination of 0 silences the source.
 * Planning combines the mapping now in force with the user's remaps remembered from before, so
 * that silenced keys can later be given back. The command tests fix the exact text of the
 * arguments, and the last test uses a fake service list that refuses writes.
 */
#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"
#include "Platform/Files/InstallPrefix.hpp"
#include "VeskDevice/Suppression/HIDServiceAccess.hpp"
#include "VeskDevice/Suppression/KeyMappingCommand.hpp"
#include "VeskDevice/Suppression/UserKeyMapping.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Entries = std::vector<UserKeyMappingEntry>;

// Packs usage page 7 into the upper 32 bits and the usage into the lower ones: f(1) is 0x70000003A
// and f(2) is 0x70000003B. The 64-bit operand matters, since shifting a 32-bit 7 by 32 would be
// undefined.
constexpr std::uint64_t f(int number) {
    return (std::uint64_t{7} << 32) | static_cast<std::uint64_t>(0x3A + number - 1);
}
// The same key as f(number), in the form the planner takes for the keys to silence.
constexpr HIDUsage fUsage(int number) {
    return HIDUsage::keyboard(static_cast<std::uint32_t>(0x3A + number - 1));
}
// Page 12 in the upper half makes this 0xC000000E2, larger than the page 7 values, so it sorts
// after them.
constexpr std::uint64_t knobPress = (std::uint64_t{12} << 32) | 0xE2;

// Takes properties instead of numbers so that a test can put text where a number belongs.
HidProperty entryProperty(HidProperty source, HidProperty destination) {
    return HidProperty::Dictionary{{"HIDKeyboardModifierMappingSrc", std::move(source)},
                                   {"HIDKeyboardModifierMappingDst", std::move(destination)}};
}

TEST(UserKeyMappingTest, ReadsOnlyWellFormedEntries) {
    const HidProperty dictionary = HidProperty::Dictionary{{"HIDKeyboardModifierMappingSrc", 1}};
    const HidProperty numbers = HidProperty::List{1, 2};
    // A null pointer, a value that is not a list and a list without dictionaries all read as no
    // entries, not as an error.
    EXPECT_THAT(UserKeyMapping::entries(nullptr), IsEmpty());
    EXPECT_THAT(UserKeyMapping::entries(&dictionary), IsEmpty());
    EXPECT_THAT(UserKeyMapping::entries(&numbers), IsEmpty());

    const HidProperty mixed = HidProperty::List{
        entryProperty(static_cast<std::int64_t>(f(1)), static_cast<std::int64_t>(f(2))),
        HidProperty::Dictionary{{"HIDKeyboardModifierMappingSrc", static_cast<std::int64_t>(f(3))}},
        entryProperty(static_cast<std::int64_t>(f(4)), "F5"),
        entryProperty(static_cast<std::int64_t>(f(6)), 0),
    };
    // The entry without a destination and the one with text as destination are skipped, and the
    // good ones around them survive in order. A destination of 0 is a real value and is kept.
    EXPECT_EQ(UserKeyMapping::entries(&mixed), (Entries{{f(1), f(2)}, {f(6), 0}}));
    // Written back, the entries read the same.
    const HidProperty written = UserKeyMapping::propertyValue({{f(1), f(2)}, {f(6), 0}});
    EXPECT_EQ(UserKeyMapping::entries(&written), (Entries{{f(1), f(2)}, {f(6), 0}}));
}

TEST(UserKeyMappingTest, SuppressionEntriesSortBySource) {
    // An unordered set has no fixed iteration order, so without sorting the same keys could be
    // written differently from run to run.
    const std::unordered_set<HIDUsage> usages = {fUsage(3), HIDUsage::consumer(0xE2), fUsage(1)};
    EXPECT_EQ(UserKeyMapping::suppressionEntries(usages), (Entries{{f(1), 0}, {f(3), 0}, {knobPress, 0}}));
    EXPECT_EQ((UserKeyMappingEntry{f(1), 0}.sourceUsage()), fUsage(1));
}

TEST(UserKeyMappingTest, Plans) {
    // wanted is the mapping to write now, displaced holds the user's remaps that the silenced keys
    // push aside, and restorable is the mapping to return to once the keys are given back.
    struct Case {
        const char* name;
        Entries existing;
        Entries displaced;
        std::unordered_set<HIDUsage> taking;
        UserKeyMapping::Plan plan;
    };
    // In the second case f(1) was silenced earlier but is no longer taken, so its zero entry goes;
    // f(5) keeps its remap, and the new zero entry for f(2) follows it. Zero entries never reach
    // restorable, or giving back would leave keys silent. In the last case nothing is taken, so
    // the remembered f(1) to f(2) returns to wanted and displaced becomes empty.
    const std::vector<Case> cases = {
        {"the user's remap of a taken key is displaced",
         {{f(1), f(2)}},
         {},
         {fUsage(1)},
         {.wanted = {{f(1), 0}}, .displaced = {{f(1), f(2)}}, .restorable = {{f(1), f(2)}}}},
        {"an old silencing entry goes, the user's remap stays",
         {{f(5), f(6)}, {f(1), 0}},
         {},
         {fUsage(2)},
         {.wanted = {{f(5), f(6)}, {f(2), 0}}, .displaced = {}, .restorable = {{f(5), f(6)}}}},
        {"the current mapping wins over a remembered one",
         {{f(1), f(2)}},
         {{f(1), f(4)}},
         {fUsage(1)},
         {.wanted = {{f(1), 0}}, .displaced = {{f(1), f(2)}}, .restorable = {{f(1), f(2)}}}},
        {"giving back restores the remembered remap",
         {{f(1), 0}},
         {{f(1), f(2)}},
         {},
         {.wanted = {{f(1), f(2)}}, .displaced = {}, .restorable = {{f(1), f(2)}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserKeyMapping::plan(c.existing, c.displaced, c.taking), c.plan) << c.name;
    }
    // Planning again against what was written changes nothing.
    const auto first = UserKeyMapping::plan({{f(1), f(2)}, {f(7), f(8)}}, {}, {fUsage(1), fUsage(3)});
    // The first plan displaces the remap of f(1) and writes zero entries for f(1) and f(3) beside
    // the untouched f(7). Those zero entries must not be mistaken for the user's own remaps the
    // second time.
    EXPECT_EQ(UserKeyMapping::plan(first.wanted, first.displaced, {fUsage(1), fUsage(3)}).wanted,
              first.wanted);
}

TEST(KeyMappingCommandTest, RestoreCommandWritesUpperCaseHexLiterals) {
    EXPECT_THAT(
        KeyMappingCommand::setMapping({{f(1), f(2)}, {knobPress, 0}}, 0x3554, 0xFA09, "/opt/tool"),
        ElementsAre(
            "/opt/tool", "property", "--matching", R"({"VendorID":0x3554,"ProductID":0xFA09})", "--set",
            R"({"UserKeyMapping":[{"HIDKeyboardModifierMappingSrc":0x70000003A,)"
            R"("HIDKeyboardModifierMappingDst":0x70000003B},)"
            R"({"HIDKeyboardModifierMappingSrc":0xC000000E2,"HIDKeyboardModifierMappingDst":0x0}]})"));
    // Without entries the list is still written, only empty, so the property is set to an empty
    // mapping.
    EXPECT_EQ(KeyMappingCommand::mappingJSON({}), R"({"UserKeyMapping":[]})");
    // The watchdog runs with PATH alone: the installed tool is named by its path, beside the program.
    EXPECT_EQ(KeyMappingCommand::installedTool(), runningProgram()->parent_path() / "kestrune-key-mapping");
    // Messages use lower case hex, unlike the literals in the command.
    EXPECT_EQ(SystemHIDServiceAccess::refusalMessage(0xABCDEF),
              "The HID service 0xabcdef refused the UserKeyMapping property.");
}

// Services listed out of order, one without a vendor ID.
class ListedServices final : public HidEventServices {
public:
    // Answers from a fixed set of properties and refuses every write, which gives the error path
    // below something to report.
    struct Service final : HidEventService {
        Service(std::uint64_t id, HidProperties properties)
            : id(id)
            , properties(std::move(properties)) {}
        std::uint64_t registryID() const override { return id; }
        // A missing key gives an empty optional, which is how service 3 below shows that it has no
        // vendor ID.
        std::optional<HidProperty> property(std::string_view key) const override {
            const auto found = properties.find(key);
            return found == properties.end() ? std::nullopt : std::optional(found->second);
        }
        HidReturn setProperty(std::string_view, const HidProperty&) override { return hid_return::error; }
        std::uint64_t id;
        HidProperties properties;
    };

    std::vector<std::shared_ptr<HidEventService>> copyServices() override {
        // Services 9 and 5 fit the keyboard but are listed in the wrong order. Service 3 lacks the
        // vendor and service 4 has another product number, so both must be left out.
        return {std::make_shared<Service>(9, HidProperties{{"VendorID", 0x3554}, {"ProductID", 0xFA09}}),
                std::make_shared<Service>(3, HidProperties{{"ProductID", 0xFA09}}),
                std::make_shared<Service>(5, HidProperties{{"VendorID", 0x3554}, {"ProductID", 0xFA09}}),
                std::make_shared<Service>(4, HidProperties{{"VendorID", 0x3554}, {"ProductID", 0xFA0A}})};
    }
};

TEST(SystemHIDServiceAccessTest, FindsTheKeyboardsServicesByRegistryID) {
    ListedServices listed;
    SystemHIDServiceAccess access(listed);
    const auto services = access.services(0x3554, 0xFA09);
    ASSERT_EQ(services.size(), 2U);
    EXPECT_EQ(services[0]->registryID(), 5U);
    EXPECT_EQ(services[1]->registryID(), 9U);
    // The refusal comes back as an error naming the service by its registry ID, here 5 written as
    // 0x5.
    EXPECT_EQ(services[0]->setKeyMapping({}).error().message(),
              "The HID service 0x5 refused the UserKeyMapping property.");
}

} // namespace
} // namespace kestrune
