/*
 * Checks the random generator's sequence and seeding, and the choice of the decimal mark. Both
 * keep their state in global variables, RandomSeed and DecimalMark, so the tests save the old
 * value and put it back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "core/NumberText.h"
#include "core/Random.h"

namespace {

class RandomState : public ::testing::Test {
protected:
    void SetUp() override { saved_ = RandomSeed; }
    void TearDown() override { RandomSeed = saved_; }

private:
    std::uint32_t saved_ = 0;
};

TEST_F(RandomState, DrawsTheKnownSequenceFromSeedZero)
{
    RandomSeed = 0;
    // A draw sets the seed to seed * 134775813 + 1 and returns the top 32 bits of seed times
    // range. From 0 the seed becomes 1, which gives 0; then 134775814, and 134775814 * 1000 / 2^32
    // gives 31.
    for (std::int32_t expected : {0, 31, 861, 202, 272, 671})
        EXPECT_EQ(RandomBelow(1000), expected);
}

TEST_F(RandomState, EachDrawAdvancesOneStepWhateverTheRange)
{
    RandomSeed = 12345;
    RandomBelow(1);
    RandomBelow(2147483647);
    const std::uint32_t afterTwo = RandomSeed;
    RandomSeed = 12345;
    RandomBelow(1000);
    RandomBelow(1000);
    EXPECT_EQ(RandomSeed, afterTwo);

    // The largest seed makes the step wrap at 32 bits, while the product with the range needs 64.
    RandomSeed = 0xFFFFFFFFu;
    EXPECT_EQ(RandomBelow(2147483647), static_cast<std::int32_t>(
                  (std::uint64_t{0xFFFFFFFFu * 134775813u + 1u} * 2147483647u) >> 32));
}

TEST_F(RandomState, SeedsFromTheMillisecondsSinceMidnightUtc)
{
    using namespace std::chrono;
    auto sinceMidnight = [] {
        const auto now = floor<milliseconds>(system_clock::now());
        const std::time_t whole = system_clock::to_time_t(now);
        std::tm utc{};
        gmtime_r(&whole, &utc);
        const auto millisecond = (now.time_since_epoch() % seconds{1}).count();
        return static_cast<std::uint32_t>(((utc.tm_hour * 60 + utc.tm_min) * 60 + utc.tm_sec) * 1000 +
                                          millisecond);
    };
    // SeedRandom reads the clock itself, so the seed can only be bounded by readings taken before
    // and after it.
    const std::uint32_t before = sinceMidnight();
    SeedRandom();
    const std::uint32_t after = sinceMidnight();
    EXPECT_LT(RandomSeed, 86400000u);
    if (before <= after) {  // midnight did not pass in between
        EXPECT_GE(RandomSeed, before);
        EXPECT_LE(RandomSeed, after);
    }
}

TEST(DecimalMark, TakesOneSingleByteSeparatorElsePoint)
{
    const char saved = DecimalMark;
    // The separator must be exactly one byte: an empty text, a two-byte character and two points
    // all fall back to the point.
    const std::pair<std::string_view, char> cases[] = {
        {",", ','}, {".", '.'}, {"", '.'}, {"\xD9\xAB", '.'}, {"..", '.'},
    };
    for (const auto& [separator, mark] : cases) {
        SetDecimalMarkFrom(separator);
        EXPECT_EQ(DecimalMark, mark) << separator;
    }
    DecimalMark = saved;
}

}  // namespace
