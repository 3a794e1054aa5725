#pragma once

#include <string>
#include <type_traits>

// How a step of the elimination picks its pivot. The program solves with complete pivoting; the
// other rules are there to be compared with it.
enum class PivotStrategy {
    None,      // the element at (k, k)
    Column,    // the largest down the pivot column; rows exchanged only
    Rook,      // down the column, then along the row, alternately, until neither moves
    Complete,  // the largest of the whole active part
};

inline constexpr PivotStrategy PivotStrategies[] = {PivotStrategy::None, PivotStrategy::Column,
                                                    PivotStrategy::Rook, PivotStrategy::Complete};

// A pivot named by its equation and unknown as typed, from 1: a person's choice at one step.
struct PivotCell {
    int Row = 0;
    int Col = 0;
    friend bool operator==(const PivotCell&, const PivotCell&) = default;
};

// How a person's pivots came out against complete pivoting's, the par of the system.
enum class Par { Beat, Met, Missed };

// The strategy's name on screen.
const char* PivotStrategyName(PivotStrategy strategy);

// What a strategy other than complete pivoting says when its pivot at step k is 0.
std::string ZeroPivotVerdict(int k);

// Finds step k's pivot among positions k..n of the current orders and gives its position (r, s).
// Every rule starts from the element at (k, k) and moves only to a strictly larger magnitude,
// scanning from position k onwards, so a tie keeps the element already held. candidates.Hold(i, j)
// takes the element at position (i, j) as the one held; candidates.Exceeds(i, j) says whether that
// element's magnitude is strictly larger than the held one's. The strategy is a template argument
// so that the designed solve's search compiles to its plain double loop.
template <PivotStrategy Strategy, class Candidates>
void SearchPivot(int k, int n, Candidates& candidates, int& r, int& s)
{
    r = k;
    s = k;
    candidates.Hold(k, k);
    const auto take = [&](int i, int j) {
        if (!candidates.Exceeds(i, j))
            return false;
        candidates.Hold(i, j);
        r = i;
        s = j;
        return true;
    };
    if constexpr (Strategy == PivotStrategy::Column) {
        for (int i = k; i <= n; ++i)
            take(i, k);
    } else if constexpr (Strategy == PivotStrategy::Rook) {
        for (bool moved = true; moved;) {
            moved = false;
            for (int i = k; i <= n; ++i)
                moved = take(i, s) || moved;
            for (int j = k; j <= n; ++j)
                moved = take(r, j) || moved;
        }
    } else if constexpr (Strategy == PivotStrategy::Complete) {
        for (int i = k; i <= n; ++i)
            for (int j = k; j <= n; ++j)
                take(i, j);
    }
}

// Calls f with the strategy as a compile-time constant.
template <class F>
decltype(auto) WithStrategy(PivotStrategy strategy, F&& f)
{
    switch (strategy) {
    case PivotStrategy::None:
        return f(std::integral_constant<PivotStrategy, PivotStrategy::None>{});
    case PivotStrategy::Column:
        return f(std::integral_constant<PivotStrategy, PivotStrategy::Column>{});
    case PivotStrategy::Rook:
        return f(std::integral_constant<PivotStrategy, PivotStrategy::Rook>{});
    case PivotStrategy::Complete:
        break;
    }
    return f(std::integral_constant<PivotStrategy, PivotStrategy::Complete>{});
}
