#include "Platform/Values/TaggedValue.hpp"

#include <gtest/gtest.h>
#include <string>

namespace kestrune {
namespace {

enum class Shape { dot, line, area };
enum class Colour { red };
KESTRUNE_ENUM(Listed, first, second, third);

struct Dot {};
struct Line {
    int length = 0;
};

// Listed out of the enumeration's order on purpose: the pairing, not the position, decides.
using ShapeCases = TaggedCases<TaggedCase<Shape::line, Line>, TaggedCase<Shape::area, std::string>,
                               TaggedCase<Shape::dot, Dot>>;

TEST(TaggedValue, KindFollowsThePayloadHeldWhateverTheOrderOfTheList) {
    EXPECT_EQ(ShapeCases::kindOf(Dot{}), Shape::dot);
    EXPECT_EQ(ShapeCases::kindOf(Line{3}), Shape::line);
    EXPECT_EQ(ShapeCases::kindOf(std::string("square")), Shape::area);
    static_assert(std::is_same_v<ShapeCases::Variant, std::variant<Line, std::string, Dot>>);
}

TEST(TaggedValue, ListsThatDoNotPairEachKindOnceAreRefused) {
    static_assert(TaggedCaseList<TaggedCase<Shape::dot, Dot>, TaggedCase<Shape::line, Line>>);
    // A kind named twice.
    static_assert(!TaggedCaseList<TaggedCase<Shape::dot, Dot>, TaggedCase<Shape::dot, Line>>);
    // A gap: `line` has no payload.
    static_assert(!TaggedCaseList<TaggedCase<Shape::dot, Dot>, TaggedCase<Shape::area, Line>>);
    // Two enumerations.
    static_assert(!TaggedCaseList<TaggedCase<Shape::dot, Dot>, TaggedCase<Colour::red, Line>>);
    // Not an enumeration, and no cases at all.
    static_assert(!TaggedCaseList<TaggedCase<0, Dot>>);
    static_assert(!TaggedCaseList<>);
    // With a table, the last cases cannot be left out.
    static_assert(TaggedCaseList<TaggedCase<Listed::first, Dot>, TaggedCase<Listed::second, Line>,
                                 TaggedCase<Listed::third, int>>);
    static_assert(!TaggedCaseList<TaggedCase<Listed::first, Dot>, TaggedCase<Listed::second, Line>>);
}

} // namespace
} // namespace kestrune
