#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Float48.h"
#include "core/PivotStrategy.h"

// What one solve stored at every step of its elimination, recorded by SolveGauss from its own
// stores. Equations and unknowns are numbered as typed, from 1; orders and cells are 0-based.
struct EliminationStep {
    // The pivot's equation, unknown and value. A pivot of 0 means that every remaining
    // coefficient was 0: the step eliminated nothing and ended the solve.
    int Row = 0;
    int Col = 0;
    Float48 Pivot{};
    // The positions (from 1) the pivot's equation and unknown were exchanged from; the step's
    // own position when nothing was exchanged.
    int RowFrom = 0;
    int ColFrom = 0;
    // Equations and unknowns in the order the elimination has put them after the step.
    std::vector<int> RowOrder;
    std::vector<int> ColOrder;
    // The factor each equation below the pivot, in that order, subtracted the pivot row with.
    std::vector<Float48> Multipliers;
    // A | B after the step, equation by equation: its N coefficients, then its right-hand side.
    std::vector<Float48> Cells;
};

struct EliminationTrace {
    int N = 0;
    // The rule the pivots were picked by; none when they were chosen by hand.
    std::optional<PivotStrategy> Strategy = PivotStrategy::Complete;
    // A | B as the solve received them, laid out as a step's cells.
    std::vector<Float48> System;
    // Step k is Steps[k - 1].
    std::vector<EliminationStep> Steps;
    // X1..XN as back substitution stored them; empty unless the solve got that far.
    std::vector<Float48> Unknowns;
    // The solve's verdict; empty until the solver returns, so also when an error ended it.
    std::string Verdict;

    bool Finished() const { return !Verdict.empty(); }
    // The coefficient of unknown col (1..N) in equation row, or its right-hand side at N + 1.
    static int Index(int n, int row, int col) { return (row - 1) * (n + 1) + col - 1; }
};
