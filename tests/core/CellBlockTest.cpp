/*
 * Checks how SplitCellBlock cuts pasted text into rows and cells: which separator it picks, which
 * line breaks it takes, and what it trims or drops at the ends. A table of small texts runs
 * through one parameterized test, and two more tests use texts beyond the limits. Throughout, rows
 * and cols must give the size of the whole text, while cells holds no more than the limits allow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/CellBlock.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The largest system: 20 equations of 20 coefficients and a right-hand side.
constexpr BlockLimits Largest{20, 21};

// Builds owned strings, so that a block compares directly with the expected Rows.
Rows Kept(const CellBlock& block)
{
    Rows rows;
    for (const auto& row : block.cells)
        rows.emplace_back(row.begin(), row.end());
    return rows;
}

struct SplitCase {
    const char* name;
    std::string text;
    int rows;
    int cols;
    Rows cells;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase; failures then print the case's name.
void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.name;
}

class CellBlockSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CellBlockSplit, GivesTheTrueSizeAndTheTrimmedPieces)
{
    const SplitCase& c = GetParam();
    const CellBlock block = SplitCellBlock(c.text, Largest);
    EXPECT_EQ(block.rows, c.rows);
    EXPECT_EQ(block.cols, c.cols);
    EXPECT_EQ(Kept(block), c.cells);
}

// GoogleTest builds test names from these, so each must be unique and free of spaces.
std::string CaseName(const ::testing::TestParamInfo<SplitCase>& param)
{
    return param.param.name;
}

// A tab anywhere outranks semicolons, and semicolons outrank spaces. Short rows are filled with
// empty cells to the widest one. Empty cells and lines count at the start or in the middle but not
// at the end: the text of EmptyCellsAndRowsAtTheEndDoNotCount comes down to one row of an empty
// cell and 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, CellBlockSplit,
    ::testing::Values(
        SplitCase{"SpreadsheetRowsWithCrLf", "1\t-2,5\t3E-4\r\n4\t5\t6\r\n", 2, 3,
                  {{"1", "-2,5", "3E-4"}, {"4", "5", "6"}}},
        SplitCase{"OldMacLineBreaksAndEmptyLinesAtTheEnd", "1\t2\r3\t4\r\r\n\n", 2, 2, {{"1", "2"}, {"3", "4"}}},
        SplitCase{"SemicolonsWhenThereIsNoTab", " 1,5 ; 2 ;3\n4;5 6;", 2, 3, {{"1,5", "2", "3"}, {"4", "5 6", ""}}},
        SplitCase{"RunsOfSpacesOtherwise", "  1   2\n3 4    5  \n", 2, 3, {{"1", "2", ""}, {"3", "4", "5"}}},
        SplitCase{"OneTabAnywhereDecidesForTheWholeText", "1;2 3\n4\t5", 2, 2, {{"1;2 3", ""}, {"4", "5"}}},
        SplitCase{"RaggedRowsAndEmptyCellsKeepTheirPlaces", "1\n\t\t3\n\n4\t5", 4, 3,
                  {{"1", "", ""}, {"", "", "3"}, {"", "", ""}, {"4", "5", ""}}},
        SplitCase{"OneValue", "  7  \r\n", 1, 1, {{"7"}}},
        SplitCase{"ASeparatorAtEachLineEndOpensNoCell", "1;2;3;\r\n4;5;6;\r\n", 2, 3,
                  {{"1", "2", "3"}, {"4", "5", "6"}}},
        SplitCase{"EmptyCellsAndRowsAtTheEndDoNotCount", "\t1\t \t\n\t\t\n \n", 1, 2, {{"", "1"}}},
        SplitCase{"NothingButSeparators", "\t\t\r\n\t", 0, 0, {}},
        SplitCase{"NothingButLineBreaks", "\r\n\n\r", 0, 0, {}},
        SplitCase{"Empty", "", 0, 0, {}}),
    CaseName);

TEST(CellBlock, KeepsOnlyWhatTheLimitsAllowButCountsEverything)
{
    std::string text;
    // Each number tells its place, 100 · row + column, so the last kept cell must read 1920 under
    // Largest and 201 under 3 x 2. The tab that ends each line must not count as a 26th column.
    for (int r = 0; r < 30; ++r) {
        for (int c = 0; c < 25; ++c)
            text += std::to_string(100 * r + c) + '\t';
        text += "\n";
    }
    for (const BlockLimits limits : {Largest, BlockLimits{3, 2}}) {
        const CellBlock block = SplitCellBlock(text, limits);
        EXPECT_EQ(block.rows, 30);
        EXPECT_EQ(block.cols, 25);
        // An ASSERT, because the indexing below would run out of bounds on a shorter block.
        ASSERT_EQ(block.cells.size(), static_cast<std::size_t>(limits.rows));
        for (const auto& row : block.cells)
            EXPECT_EQ(row.size(), static_cast<std::size_t>(limits.cols));
        EXPECT_EQ(block.cells[limits.rows - 1][limits.cols - 1],
                  std::to_string(100 * (limits.rows - 1) + limits.cols - 1));
    }
}

// Texts a hostile clipboard may hold: the split stays linear and keeps the cap.
TEST(CellBlock, HostileTextsEndQuicklyWithinTheCap)
{
    // The limits cap the number of cells, not their length, so all 2^20 characters must survive.
    const std::string oneLongLine(1 << 20, '7');
    CellBlock block = SplitCellBlock(oneLongLine, Largest);
    EXPECT_EQ(block.rows, 1);
    EXPECT_EQ(block.cols, 1);
    EXPECT_EQ(block.cells[0][0].size(), oneLongLine.size());

    std::string manyColumns;
    for (int c = 0; c < 10000; ++c)
        manyColumns += "1 ";
    block = SplitCellBlock(manyColumns, Largest);
    EXPECT_EQ(block.rows, 1);
    EXPECT_EQ(block.cols, 10000);

    std::string manyLines;
    // Each piece is five bytes and ends in a lone carriage return, so the length divided by 5 is
    // the number of lines, 2^20 here.
    while (manyLines.size() < 5u << 20)
        manyLines += "\x01\x7f;\x1b\r";
    block = SplitCellBlock(manyLines, Largest);
    EXPECT_EQ(block.rows, static_cast<int>(manyLines.size() / 5));
    EXPECT_EQ(block.cols, 2);
    // Row 19 is the last one kept, and its control characters must not be trimmed as if they were
    // spaces.
    EXPECT_EQ(block.cells[19][0], "\x01\x7f");
    EXPECT_EQ(block.cells[19][1], "\x1b");
}

}  // namespace
