#include "Platform/Values/UuidGenerator.hpp"

#include <gtest/gtest.h>
#include <set>
#include <unordered_set>

namespace kestrune {
namespace {

TEST(Uuid, TextRoundTripsInUpperCaseAndEitherCaseIsRead) {
    const std::string upper = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
    for (const std::string& text : {upper, std::string{"e621e1f8-c36c-495a-93fc-0c247a3e6e5f"},
                                    std::string{"e621E1F8-c36C-495a-93Fc-0C247a3e6E5f"}}) {
        const auto uuid = Uuid::fromString(text);
        ASSERT_TRUE(uuid) << text;
        EXPECT_EQ(uuid->text(), upper);
    }
    EXPECT_EQ(Uuid::fromString(upper)->bytes()[0], 0xE6);
    EXPECT_EQ(Uuid::fromString(upper)->bytes()[15], 0x5F);
    EXPECT_EQ(Uuid{}.text(), "00000000-0000-0000-0000-000000000000");
}

TEST(Uuid, MalformedTextIsRefused) {
    for (const char* text : {
             "",
             "E621E1F8-C36C-495A-93FC-0C247A3E6E5",        // short
             "E621E1F8-C36C-495A-93FC-0C247A3E6E5F0",      // long
             "E621E1F8C36C495A93FC0C247A3E6E5F",           // no dashes
             "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}",     // braces
             "E621E1F8-C36C-495A-93FC-0C247A3E6E5G",       // not hex
             "E621E1F-8C36C-495A-93FC-0C247A3E6E5F",       // dash out of place
             " E621E1F8-C36C-495A-93FC-0C247A3E6E5",       // leading space
             "E621E1F8-C36C-495A-93FC+0C247A3E6E5F",       // wrong separator
             "E621E1F8-C36C-495A-93FC-0C247A3E6E\xC3\xA9", // non-ASCII
         }) {
        EXPECT_EQ(Uuid::fromString(text), std::nullopt) << text;
    }
}

TEST(Uuid, RandomIdentifiersAreVersionFourRfcVariantAndDistinct) {
    RandomUuidGenerator generator;
    std::unordered_set<Uuid> seen;
    for (int count = 0; count < 200; ++count) {
        const Uuid uuid = generator.next();
        EXPECT_EQ(uuid.version(), 4);
        EXPECT_EQ(uuid.bytes()[8] & 0xC0, 0x80);
        EXPECT_EQ(uuid.text()[14], '4');
        EXPECT_TRUE(seen.insert(uuid).second);
    }
}

TEST(Uuid, OrderingAndEqualityFollowTheBytes) {
    const auto low = *Uuid::fromString("00000000-0000-4000-8000-000000000001");
    const auto high = *Uuid::fromString("00000000-0000-4000-8000-000000000002");
    EXPECT_LT(low, high);
    EXPECT_EQ(low, *Uuid::fromString("00000000-0000-4000-8000-000000000001"));
    EXPECT_NE(low, high);
    EXPECT_EQ(std::set<Uuid>({high, low, high}).size(), 2u);
}

TEST(SequenceUuidGenerator, CountsFromTheFirstNumber) {
    SequenceUuidGenerator generator{255};
    EXPECT_EQ(generator.next().text(), "00000000-0000-4000-8000-0000000000FF");
    EXPECT_EQ(generator.next().text(), "00000000-0000-4000-8000-000000000100");
    EXPECT_EQ(SequenceUuidGenerator{}.next().text(), "00000000-0000-4000-8000-000000000001");
}

} // namespace
} // namespace kestrune
