#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "core/EliminationTrace.h"
#include "core/Float48.h"
#include "core/GaussLib.h"
#include "exact/ExactAnswer.h"

class SystemGrid;

constexpr int MaxUnknowns = 20;

// The refinement's record: the passes last asked for, the mean residual before and after the
// latest refinement's passes, and after each pass q how far the mean had moved (history[q]).
// Entries beyond the latest refinement's passes keep what an earlier one wrote.
struct RefinementRecord {
    int passes = 0;
    Float48 before{};
    Float48 after{};
    TVector history{};
    // The solution before the passes, for the exact error it had.
    TVector firstSolve{};
};

// What the last solve stored and how it ended. The numbers keep their values from one solve to
// the next: a solve writes only what it reaches, so one that stops early leaves the rest as the
// earlier ones left it.
struct LastSolve {
    bool InputValid = false;
    TMatrix A{};
    TMatrix AWork{};
    TVector B{};
    TVector BWork{};
    TVector X{};
    TVector XStep{};
    TVector R{};
    TVector RStep{};
    Float48 MaxError{};
    Float48 MinError{};
    Float48 AvgError{};

    enum class End {
        NotRun,
        // A cell did not read as a number: badRow and badColumn name the first (N + 1 is B).
        BadCell,
        // The solver's verdict was not success.
        Verdict,
        // A number left the six-byte range; the error went on to the caller.
        Overflow,
        Published,
    };
    End end = End::NotRun;
    int badRow = 0;
    int badColumn = 0;
    std::string verdict;
    // The results are of the system as it stands, and came from refinement passes.
    bool published = false;
    bool refined = false;
    // The texts the solve read, row by row: the coefficients, then B.
    std::vector<std::string> cells;
    EliminationTrace trace;
    // The exact answer was sought; empty otherwise, and once the system changes.
    bool explained = false;
    exact::ExactAnswer exact;
    // Why the cells did not read, as exact arithmetic sees it.
    std::string readingNote;
    RefinementRecord refinement;
};

// The lab session below every window: the typed system and its N, and the last solve of it.
// Windows ask it to solve and redraw when it says so; none of them keeps a solve of its own.
class LabSession : public QObject {
    Q_OBJECT

public:
    explicit LabSession(QObject* parent = nullptr);
    ~LabSession() override;

    void ReadsFrom(std::unique_ptr<SystemGrid> grid);

    int N() const { return n_; }
    // A new N changes the system.
    void SetN(int n);
    // The system was written to.
    void SystemEdited();

    void CommitTyping();
    // The texts of equations 1..N row by row, the coefficients and then B; typing committed first.
    std::vector<std::string> SystemTexts();

    // Reads and solves the system; passes > 0 refines the solution with that many passes. Every
    // solve ends in Solved, also one that stops at a cell; an overflow then goes on to the caller.
    void Solve(int passes = 0);

    const LastSolve& Last() const { return last_; }
    // The last solve reached the solver and the system has not changed since.
    bool Current() const { return current_; }
    // How many solves have reached the solver.
    int Generation() const { return generation_; }

    // Every solve that reaches the solver also solves the typed system exactly.
    bool ExplainsExactly = true;

signals:
    void Solved();
    void SystemChanged();
    void OrderChanged(int n);

private:
    void Forget();
    bool ReadSystem(int n);
    void Refine(int n, int passes, std::string& verdict);
    void Explain(int n, bool published, bool refined);

    std::unique_ptr<SystemGrid> grid_;
    int n_ = 5;
    LastSolve last_;
    bool current_ = false;
    int generation_ = 0;
};
