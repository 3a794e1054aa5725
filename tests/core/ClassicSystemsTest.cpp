/*
 * Checks the generated classic matrices against cells written by hand and, at order 20, against
 * integers too long for 64 bits. A system comes back as one flat list of texts, row after row,
 * with a row's n coefficients followed by its right-hand side. The hand-written texts use a
 * decimal comma, so that mark is set before the first system is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ClassicSystems.h"
#include "core/DecimalMarkScope.h"

namespace {

struct CellsCase {
    ClassicMatrix matrix;
    // The order asked for. The system may settle on another one, held in order: Wilson turns 7
    // into 4 and Hadamard turns 3 into 2.
    int n;
    int order;
    // Row by row, n + 1 texts each: for Hilbert, "6" and "3" are coefficients and "10,2" is 6·1.1
    // + 3·1.2.
    std::vector<std::string> cells;
};

// Every item at a small order, written out by hand: the cells, and right-hand sides A·x for
// x = (1.1, 1.2, …) in the current decimal mark.
TEST(ClassicSystems, CellsOfEachItem)
{
    const DecimalMarkScope comma(',');
    const std::vector<CellsCase> cases{
        {ClassicMatrix::Hilbert, 2, 2, {"6", "3", "10,2", "3", "2", "5,7"}},
        {ClassicMatrix::Lotkin, 2, 2, {"6", "6", "13,8", "3", "2", "5,7"}},
        {ClassicMatrix::Pascal, 3, 3, {"1", "1", "1", "3,6", "1", "2", "3", "7,4", "1", "3", "6", "12,5"}},
        {ClassicMatrix::Frank, 3, 3, {"3", "2", "1", "7", "2", "2", "1", "5,9", "0", "1", "1", "2,5"}},
        {ClassicMatrix::Moler, 2, 2, {"1", "-1", "-0,1", "-1", "2", "1,3"}},
        {ClassicMatrix::Vandermonde, 2, 2, {"1", "1", "2,3", "1", "2", "3,5"}},
        {ClassicMatrix::Growth, 3, 3, {"1", "0", "1", "2,4", "-1", "1", "1", "1,4", "-1", "-1", "1", "-1"}},
        {ClassicMatrix::Wilson, 7, 4, {"5", "7", "6", "5", "23", "7", "10", "8", "7", "32",
                                       "6", "8", "10", "9", "33", "5", "7", "9", "10", "31"}},
        {ClassicMatrix::Hadamard, 3, 2, {"1", "1", "2,3", "1", "-1", "-0,1"}},
    };
    for (const CellsCase& c : cases) {
        SCOPED_TRACE(ClassicName(c.matrix));
        const ClassicSystem system = MakeClassicSystem(c.matrix, c.n);
        EXPECT_EQ(system.n, c.order);
        EXPECT_EQ(system.cells, c.cells);
        EXPECT_NE(system.description.find(std::to_string(c.order)), std::string::npos);
    }
}

// At the largest order the numbers outgrow 64 bits and are still written whole.
TEST(ClassicSystems, LargestOrderWrittenWhole)
{
    const ClassicSystem hilbert = MakeClassicSystem(ClassicMatrix::Hilbert, 20);
    EXPECT_EQ(hilbert.cells[0], "5342931457063200");  // lcm(1, …, 39)
    // A row takes 21 cells, so the last coefficient, row 20 and column 20, stands just before the
    // final right-hand side.
    EXPECT_EQ(hilbert.cells[20 * 21 - 2], "136998242488800");  // L / 39
    const ClassicSystem vandermonde = MakeClassicSystem(ClassicMatrix::Vandermonde, 20);
    EXPECT_EQ(vandermonde.cells[19 * 21 + 19], "5242880000000000000000000");  // 20^19
    const ClassicSystem hadamard = MakeClassicSystem(ClassicMatrix::Hadamard, 20);
    EXPECT_EQ(hadamard.n, 16);
    for (const std::string& cell : vandermonde.cells)
        EXPECT_EQ(cell.find('E'), std::string::npos);
}

}  // namespace
