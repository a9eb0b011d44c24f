// The skill grade: each decision classed by the expected points it gave up,
// at the bounds the README states, and the grade of a game the mean of the
// weighed decisions only.

#include "gamerecord.h"
#include "skillgrade.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kwintessa::advisor {
namespace {

struct ClassCase
{
    double givenUp;
    DecisionClass expected;
};

void PrintTo(const ClassCase &c, std::ostream *out)
{
    *out << c.givenUp;
}

class Classify : public ::testing::TestWithParam<ClassCase>
{
};

// Each class runs from its bound up to, but not including, the next.
TEST_P(Classify, PutsEachLossInItsClass)
{
    EXPECT_EQ(classify(GetParam().givenUp), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bounds, Classify,
                         ::testing::Values(ClassCase{0, DecisionClass::Best},
                                           ClassCase{0.0049, DecisionClass::Best},
                                           ClassCase{0.005, DecisionClass::Inaccuracy},
                                           ClassCase{0.99, DecisionClass::Inaccuracy},
                                           ClassCase{1.0, DecisionClass::Mistake},
                                           ClassCase{4.99, DecisionClass::Mistake},
                                           ClassCase{5.0, DecisionClass::Blunder},
                                           ClassCase{40, DecisionClass::Blunder}));

Rating weighed(double givenUp)
{
    Rating r;
    r.rated = true;
    r.reached = true;
    r.givenUp = givenUp;
    return r;
}

// A decision that could not be weighed counts neither in the mean nor in a
// class, whatever figure it carries.
TEST(SkillGrade, CountsOnlyTheWeighedDecisions)
{
    Rating unweighed;
    unweighed.givenUp = 100;
    const SkillGrade grade =
        gradeOf({weighed(0), weighed(0.5), unweighed, weighed(2), weighed(7.5), weighed(0)});
    EXPECT_EQ(grade.decisions, 5);
    EXPECT_DOUBLE_EQ(grade.meanGivenUp, 10.0 / 5);
    EXPECT_EQ(grade.count(DecisionClass::Best), 2);
    EXPECT_EQ(grade.count(DecisionClass::Inaccuracy), 1);
    EXPECT_EQ(grade.count(DecisionClass::Mistake), 1);
    EXPECT_EQ(grade.count(DecisionClass::Blunder), 1);

    const SkillGrade none = gradeOf({unweighed});
    EXPECT_EQ(none.decisions, 0);
    EXPECT_EQ(none.meanGivenUp, 0);
}

} // namespace
} // namespace kwintessa::advisor
