/*
 * Measures whole systems and reads the results back from the ladder's tab-separated copy text, so
 * wording, number formatting and numerical outcome are tested together. CopiedLines splits the
 * text, LineOf finds a row by rung and strategy, and the Field enumerators pick its columns. A
 * DecimalMarkScope has to be set before measuring, because the expected strings carry its mark.
 * The last test leaves the text aside and compares SolveAsTheProgram with the program's own solver
 * on random systems.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/ClassicSystems.h"
#include "core/DecimalMarkScope.h"
#include "core/Errors.h"
#include "core/GaussLib.h"
#include "core/StoredNumber.h"
#include "exact/ExactNumber.h"
#include "ladder/MeasureLadder.h"
#include "ladder/RungSolve.h"

namespace {

using Fields = std::vector<std::string>;

// An empty field between two tabs is kept, but getline yields nothing after a final tab, so a row
// whose last field is empty comes out one field short.
std::vector<Fields> CopiedLines(const ladder::Ladder& ladder)
{
    std::vector<Fields> lines;
    std::istringstream text(ladder.copy);
    std::string line;
    while (std::getline(text, line)) {
        Fields fields;
        std::istringstream cells(line);
        std::string field;
        while (std::getline(cells, field, '\t'))
            fields.push_back(field);
        lines.push_back(fields);
    }
    return lines;
}

// The copied line of a rung and a strategy, by their names on screen.
const Fields& LineOf(const std::vector<Fields>& lines, const std::string& rung, const std::string& strategy)
{
    // The size test passes over the two-field condition number line and keeps line[0] and line[1]
    // in range. The result refers into lines, so callers hold that vector in a variable.
    for (const Fields& line : lines)
        if (line.size() == 12 && line[0] == rung && line[1] == strategy)
            return line;
    static const Fields none;
    ADD_FAILURE() << "no line for " << rung << ", " << strategy;
    return none;
}

// Column positions from 0 to 11, in the order of the copied heading line. The enum is unscoped so
// that its names can index a row directly.
enum Field { Format, Strategy, FormatDigits, RightDigits, Prediction, Error, Storing, Elimination, Units, Growth, Backward, Outcome };

// The cells run row by row with the right-hand side last, n(n + 1) in all: 12 for a 3 × 3 system.
ladder::Ladder Measured(int n, const std::vector<std::string>& cells)
{
    return ladder::MeasureLadder(n, cells);
}

TEST(Ladder, CopyLayout)
{
    const DecimalMarkScope comma(',');
    const ClassicSystem wilson = MakeClassicSystem(ClassicMatrix::Wilson, 4);
    const ladder::Ladder ladder = Measured(wilson.n, wilson.cells);
    ASSERT_TRUE(ladder.failure.empty());
    const std::vector<Fields> lines = CopiedLines(ladder);
    // The condition number line, the headings, then 7 rungs of 4 strategies: 30 lines. This stops
    // the test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 2u + 7 * 4);
    EXPECT_EQ(lines[0], (Fields{"Число обусловленности κ∞", "4488"}));
    EXPECT_EQ(lines[1], (Fields{"Формат", "Выбор ведущего", "Знаков в формате", "Верных цифр", "Прогноз", "Погрешность",
                                "Хранение", "Исключение", "Ед. последнего разряда", "Рост", "Обратная погрешность, u",
                                "Итог"}));
    const char* rungs[] = {"binary16 (половинная)", "bfloat16", "binary32 (одинарная)", "шестибайтовый, как в программе",
                           "шестибайтовый, каждое действие", "binary64 (двойная)", "расширенный 80-битный"};
    const char* strategies[] = {"без выбора", "по столбцу", "ладейный", "полный"};
    // These agree with significand bits times lg 2: 11 bits give 3.31, 8 give 2.41, 24 give 7.22,
    // 53 give 15.95 and 64 give 19.27.
    const char* digits[] = {"3,3", "2,4", "7,2", "12,0", "12,0", "16,0", "19,3"};
    for (int r = 0; r < 7; ++r)
        for (int s = 0; s < 4; ++s) {
            // Strategies vary fastest: binary64 is r = 5 and complete pivoting s = 3, so their row
            // is 2 + 20 + 3 = 25.
            const Fields& line = lines[static_cast<std::size_t>(2 + r * 4 + s)];
            ASSERT_EQ(line.size(), 12u);
            EXPECT_EQ(line[Format], rungs[r]);
            EXPECT_EQ(line[Strategy], strategies[s]);
            EXPECT_EQ(line[FormatDigits], digits[r]);
            EXPECT_EQ(line[Outcome], "решена");
        }
    // Wilson's integers are stored exactly from binary16 on; lg 4488 = 3.65.
    EXPECT_EQ(LineOf(lines, "binary64 (двойная)", "полный")[Prediction], "12,3");
    EXPECT_EQ(LineOf(lines, "binary64 (двойная)", "полный")[Storing], "0");
    // The prediction agrees with the format's digits less lg κ: 15.95 - 3.65 = 12.3 for binary64.
    // For bfloat16, 2.41 - 3.65 is negative and is shown as 0.
    EXPECT_EQ(LineOf(lines, "bfloat16", "полный")[Prediction], "0,0");
    EXPECT_EQ(ladder.kappa, "4488");
}

// The 3 × 3 system whose corner 1E-20 binary16 stores as 0, a cell beyond binary16's largest
// value, a singular matrix, and the growth-2^(N−1) matrix at N = 12.
TEST(Ladder, HandKnownCases)
{
    const DecimalMarkScope point('.');
    {
        // 1E-20 lies below binary16's smallest subnormal, 2^-24, so the first pivot is 0 unless
        // rows are exchanged. Column pivoting takes a 1 from below and goes on.
        const std::vector<std::string> corner{"1E-20", "1", "1", "2", "1", "2", "1", "1", "1", "1", "3", "2"};
        const std::vector<Fields> lines = CopiedLines(Measured(3, corner));
        EXPECT_EQ(LineOf(lines, "binary16 (половинная)", "без выбора")[Outcome], "ведущий 0 на шаге 1");
        EXPECT_EQ(LineOf(lines, "binary16 (половинная)", "без выбора")[RightDigits], "—");
        EXPECT_EQ(LineOf(lines, "binary16 (половинная)", "по столбцу")[Outcome], "решена");
    }
    {
        // Binary16 ends at 65504, so storing fails before any pivot is chosen and all four
        // strategies agree. Bfloat16 has the exponent range of binary32 and holds 1E5.
        const std::vector<std::string> beyond{"1E5", "1", "1", "1", "1", "2"};
        const std::vector<Fields> lines = CopiedLines(Measured(2, beyond));
        for (const char* strategy : {"без выбора", "по столбцу", "ладейный", "полный"})
            EXPECT_EQ(LineOf(lines, "binary16 (половинная)", strategy)[Outcome], "не помещается");
        EXPECT_EQ(LineOf(lines, "bfloat16", "полный")[Outcome], "решена");
    }
    {
        // Equation 2 is twice equation 1, right-hand side included. Complete pivoting finds the
        // whole remaining part 0 with 0 on the right, hence many solutions; column pivoting only
        // meets 2 - 4 · 0.5 = 0 as its second pivot.
        const std::vector<std::string> singular{"1", "2", "3", "2", "4", "6"};
        const ladder::Ladder ladder = Measured(2, singular);
        EXPECT_EQ(ladder.kappa, "∞");
        const std::vector<Fields> lines = CopiedLines(ladder);
        EXPECT_EQ(lines[0][1], "∞");
        EXPECT_EQ(LineOf(lines, "binary64 (двойная)", "полный")[Outcome], "бесконечно много решений");
        EXPECT_EQ(LineOf(lines, "binary64 (двойная)", "по столбцу")[Outcome], "ведущий 0 на шаге 2");
        EXPECT_EQ(LineOf(lines, "binary64 (двойная)", "полный")[Prediction], "0.0");
    }
    {
        const ClassicSystem growth = MakeClassicSystem(ClassicMatrix::Growth, 12);
        const std::vector<Fields> lines = CopiedLines(Measured(growth.n, growth.cells));
        for (const char* rung : {"шестибайтовый, как в программе", "шестибайтовый, каждое действие", "binary64 (двойная)"}) {
            EXPECT_EQ(LineOf(lines, rung, "по столбцу")[Growth], "2050") << rung;  // 2^11 to 3 digits
            // Complete pivoting is held to a bound, not to an exact text. std::stod needs the
            // point set above: in the C locale it would stop at a comma.
            EXPECT_LE(std::stod(LineOf(lines, rung, "полный")[Growth]), 2.0) << rung;
        }
    }
}

// The rung "как в программе" with complete pivoting is the program's own solve: the same bits of
// every unknown, the same verdicts, on small-integer, scaled and dependent systems.
TEST(Ladder, ProgramRungIsTheProgramsSolve)
{
    // The fixed seed lets a failing trial be repeated with the same build.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> orderOf(1, 12);
    std::uniform_int_distribution<int> small(-2, 2);
    std::uniform_real_distribution<long double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-30, 30);
    EliminationTrace trace;
    for (int trial = 0; trial < 300; ++trial) {
        const int n = orderOf(random);
        TMatrix a{};
        TVector b{};
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n + 1; ++j) {
                // Even trials draw integers from -2 to 2, which often give dependent equations;
                // odd ones scale a fraction by 2^-30 to 2^30. Column n + 1 goes to the right-hand
                // side.
                const long double v = trial % 2 ? std::ldexp(mantissa(random), exponent(random)) : small(random);
                StoreFloat48(v, j <= n ? a[i][j] : b[i]);
            }
        // SolveGauss works on copies, so a and b still hold the stored system for the second
        // solve.
        TMatrix aa = a;
        TVector bb = b, x{}, r{};
        std::string verdict;
        SolveGauss(aa, bb, x, r, static_cast<std::uint8_t>(n), verdict);
        const ladder::RungSolve solve = ladder::SolveAsTheProgram(a, b, n, PivotStrategy::Complete, trace);
        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        ASSERT_EQ(solve.solved, verdict == VerdictOk);
        // Without a solution the bound is 0 and nothing is compared. Unknown j is x[j] but
        // solve.x[j - 1], and the comparison of exact rationals allows no tolerance.
        for (int j = 1; j <= (solve.solved ? n : 0); ++j)
            ASSERT_TRUE(fmpq_equal(solve.x[static_cast<std::size_t>(j - 1)].get(), exact::StoredValue(x[j]).get()));
    }
}

}  // namespace
