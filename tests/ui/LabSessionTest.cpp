/*
 * Tests the session that reads, solves and refines a system, without any window. A table of
 * strings takes the place of the grid: Type fills it, Solve reads it through the SystemGrid
 * interface, and the outcome is checked in Last(), in the generation count and in the recorded
 * signals. Results persist between solves, so the tests run several in a row and check what each
 * one replaces and what it leaves.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/Refinement.h"
#include "ui/session/LabSession.h"
#include "ui/session/SystemGrid.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A system typed as rows of texts, with no widget under it.
class TableGrid : public SystemGrid {
public:
    // Has N rows of N + 1 texts, the right-hand side last. Cell does no range check, so a shorter
    // row would be read past its end.
    Rows rows;
    int commits = 0;

    void CommitTyping() override { ++commits; }
    // Row and column count from 1, with the row first.
    std::string Cell(int row, int col) const override { return rows[row - 1][col - 1]; }
};

bool SameBytes(const Float48& left, const Float48& right)
{
    return std::memcmp(left.Bytes, right.Bytes, sizeof left.Bytes) == 0;
}

class LabSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session takes ownership of the table, so a plain pointer is kept before the move to
        // let the tests change the rows afterwards.
        auto table = std::make_unique<TableGrid>();
        grid_ = table.get();
        session_.ReadsFrom(std::move(table));
        session_.ExplainsExactly = false;
        // Each signal leaves a word in one shared list, which makes the order across different
        // signals testable.
        QObject::connect(&session_, &LabSession::Solved, [this] { signals_ << "solved"; });
        QObject::connect(&session_, &LabSession::SystemChanged, [this] { signals_ << "changed"; });
        QObject::connect(&session_, &LabSession::OrderChanged,
                         [this](int n) { signals_ << QStringLiteral("order %1").arg(n); });
    }

    void Type(const Rows& rows)
    {
        grid_->rows = rows;
        session_.SetN(static_cast<int>(rows.size()));
        // SetN stays silent when N is unchanged, so the edit is reported separately; otherwise a
        // new system of the same size would pass for the old one. The signals of this setup are
        // then dropped, and a test sees only those it causes.
        session_.SystemEdited();
        signals_.clear();
    }

    LabSession session_;
    TableGrid* grid_ = nullptr;
    QStringList signals_;
};

// Solve, edit, solve again: only a solve that reaches the solver counts, and what it showed
// belongs to the system until the system changes.
TEST_F(LabSessionTest, GenerationAndCurrentFollowSolvesAndEdits)
{
    struct Case {
        const char* name;
        Rows rows;
        LastSolve::End end;
        // Separates a verdict from a bad cell: a singular system has been through the solver and
        // counts, a system that cannot be read does not.
        bool reachesSolver;
    };
    const Case cases[] = {
        {"unique", {{"2", "1", "5"}, {"1", "3", "10"}}, LastSolve::End::Published, true},
        {"singular", {{"1", "2", "3"}, {"2", "4", "6"}}, LastSolve::End::Verdict, true},
        {"a word in a coefficient", {{"1", "x", "3"}, {"4", "5", "6"}}, LastSolve::End::BadCell, false},
        {"an empty right-hand side", {{"1", "2", "3"}, {"4", "5", ""}}, LastSolve::End::BadCell, false},
        {"one equation", {{"4", "2"}}, LastSolve::End::Published, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type(c.rows);
        // The session is shared by the cases, so the count is measured from here. A case that
        // reaches the solver ends at before + 2, a bad cell at before.
        const int before = session_.Generation();
        for (int round = 1; round <= 2; ++round) {
            session_.Solve();
            EXPECT_EQ(session_.Last().end, c.end);
            EXPECT_EQ(session_.Generation(), before + (c.reachesSolver ? round : 0));
            EXPECT_EQ(session_.Current(), c.reachesSolver);
            EXPECT_EQ(session_.Last().published, c.end == LastSolve::End::Published);
            EXPECT_FALSE(session_.Last().refined);

            session_.SystemEdited();
            EXPECT_FALSE(session_.Current());
            EXPECT_FALSE(session_.Last().published);
            EXPECT_EQ(session_.Generation(), before + (c.reachesSolver ? round : 0)) << "an edit is no solve";
        }
    }
    // Five cases with two rounds each make ten solves, those that stop at a bad cell included.
    EXPECT_GE(grid_->commits, 10) << "every solve commits typing before it reads";
}

TEST_F(LabSessionTest, SolveStoresWhatItReadAndWhereItStopped)
{
    Type({{"1", "1", "4"}, {"0", "2", "6"}});
    session_.Solve();
    // A reference, so the checks after the second solve read the new state through it.
    const LastSolve& last = session_.Last();
    EXPECT_TRUE(last.InputValid);
    EXPECT_EQ(LoadFloat48(last.X[1]), 1.0L);
    EXPECT_EQ(LoadFloat48(last.X[2]), 3.0L);
    // Stored row by row, with the right-hand side closing each row.
    EXPECT_EQ(last.cells, (std::vector<std::string>{"1", "1", "4", "0", "2", "6"}));
    EXPECT_EQ(last.trace.N, 2);

    Type({{"1", "1", "4"}, {"0", "2", "six"}});
    session_.Solve();
    EXPECT_FALSE(last.InputValid);
    // Both positions count from 1, and column 3 of a system with two unknowns is the right-hand
    // side.
    EXPECT_EQ(last.badRow, 2);
    EXPECT_EQ(last.badColumn, 3);
    EXPECT_EQ(LoadFloat48(last.X[2]), 3.0L) << "a solve that stops at a cell keeps the solution";
}

// The refinement's record outlives solves that do not refine; a refinement that stops at a cell
// still records the passes asked for.
TEST_F(LabSessionTest, RefinementRecord)
{
    Type({{"0.3", "-1.7", "1"}, {"4.1", "0.6", "-2.5"}});
    session_.Solve(3);
    const LastSolve& last = session_.Last();
    // A copy this time, unlike last: it has to keep the first refinement's figures while later
    // solves change the session.
    const RefinementRecord record = last.refinement;
    EXPECT_TRUE(last.refined);
    EXPECT_EQ(record.passes, 3);
    EXPECT_TRUE(SameBytes(record.after, last.AvgError));
    Float48 difference{};
    StoreDifference(record.after, record.before, difference);
    // The entry for the last pass matches StoreDifference of the errors after and before; the
    // entry beyond the passes made is zero.
    EXPECT_TRUE(SameBytes(record.history[3], difference));
    EXPECT_TRUE(SameBytes(record.history[4], Float48{}));

    session_.Solve();
    EXPECT_FALSE(last.refined);
    EXPECT_EQ(last.refinement.passes, 3);
    EXPECT_TRUE(SameBytes(last.refinement.before, record.before));
    EXPECT_TRUE(SameBytes(last.refinement.history[3], record.history[3]));

    Type({{"0.3", "?", "1"}, {"4.1", "0.6", "-2.5"}});
    session_.Solve(7);
    EXPECT_EQ(last.refinement.passes, 7);
    // The count of passes is the new 7, but the error is still that of the earlier refinement,
    // since nothing was computed.
    EXPECT_TRUE(SameBytes(last.refinement.after, record.after));
}

TEST_F(LabSessionTest, SignalsInOrder)
{
    session_.SetN(3);
    // The change of the system is announced before the new order.
    EXPECT_EQ(signals_, (QStringList{"changed", "order 3"}));
    signals_.clear();
    session_.SetN(3);
    EXPECT_TRUE(signals_.isEmpty()) << "the same N is no change";

    Type({{"2", "1", "5"}, {"1", "3", "10"}});
    session_.Solve();
    session_.SystemEdited();
    session_.Solve(2);
    // The second solve gives no signal of a change, because solving does not edit the system.
    EXPECT_EQ(signals_, (QStringList{"solved", "changed", "solved"}));
    EXPECT_EQ(session_.N(), 2);

    // The overflow reaches the caller after the session has told what it stored.
    Type({{"1E-30", "0", "1E30"}, {"0", "1", "1"}});
    // X1 = 1E30 / 1E-30 = 1E60 is far outside the range. The exception leaves Solve only after the
    // outcome has been stored and signalled, so listeners run before the caller's handler.
    EXPECT_THROW(session_.Solve(7), EOverflow);
    EXPECT_EQ(signals_, QStringList{"solved"});
    EXPECT_EQ(session_.Last().end, LastSolve::End::Overflow);
    EXPECT_FALSE(session_.Last().published);
    EXPECT_TRUE(session_.Current()) << "its steps can still be shown";
}

}  // namespace
