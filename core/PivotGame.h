#pragma once

#include <optional>
#include <vector>

#include "core/EliminationTrace.h"
#include "core/GaussLib.h"
#include "core/PivotStrategy.h"

// A person choosing every pivot of the program's solve of a stored system, step by step. Each
// choice solves again from the stored system with the pivots chosen so far, so taking choices
// back and making them again gives the same bits.
class PivotGame {
public:
    enum class Choice {
        Taken,
        // The cell holds 0 now: nothing changes.
        Zero,
        // Not in the part still to eliminate, or no step is left to choose: nothing changes.
        Outside,
    };

    PivotGame(const TMatrix& a, const TVector& b, int n);

    int N() const { return n_; }
    const std::vector<PivotCell>& Pivots() const { return pivots_; }
    // The path so far: the steps chosen, then back substitution once the last one is.
    const EliminationTrace& Trace() const { return trace_; }
    // The step whose pivot is to be chosen next; N + 1 when none is left.
    int NextStep() const;
    // Every pivot is chosen, or an overflow ended the path.
    bool Over() const;
    // Every cell left to choose from holds 0: no pivot can be chosen.
    bool Stuck() const;

    // The equation and unknown (from 1) is in the part still to eliminate.
    bool IsCandidate(int row, int col) const;
    Choice Choose(int row, int col);
    // Takes the last choice back; false when there was none.
    bool TakeBack();
    void Restart();

    // The cell a strategy would take at the next step; none when no step is left.
    std::optional<PivotCell> Hint(PivotStrategy strategy) const;

private:
    void Replay();
    // A | B after the last step chosen, laid out as the trace lays out a step's cells.
    const std::vector<Float48>& HeldCells() const;
    // The value now held by the equation and unknown (from 1).
    const Float48& Held(int row, int col) const;
    const std::vector<int>& Rows() const;
    const std::vector<int>& Cols() const;

    TMatrix a_;
    TVector b_;
    int n_;
    std::vector<int> natural_;
    std::vector<PivotCell> pivots_;
    EliminationTrace trace_;
};
