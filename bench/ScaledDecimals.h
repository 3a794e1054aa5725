#pragma once

#include <random>
#include <string>
#include <vector>

// The cell texts of a system of n equations, row by row, each of 15 significant digits written
// without a decimal mark. A cell's decimal exponent is its equation's plus its column's, each drawn
// from [-spread, spread), the right-hand sides' 0: numbers that range over ±2·spread and that the
// six-byte solve still gets through, as its unknowns stay in range.
inline std::vector<std::string> ScaledDecimals(int n, int spread, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<long long> mantissa(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponentOf(-spread, spread - 1);
    std::bernoulli_distribution negative;
    std::vector<int> rowExponent(static_cast<std::size_t>(n));
    std::vector<int> colExponent(static_cast<std::size_t>(n + 1));
    for (int& e : rowExponent)
        e = exponentOf(random);
    for (int& e : colExponent)
        e = exponentOf(random);
    colExponent.back() = 0;
    std::vector<std::string> cells;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= n; ++j) {
            const int exponent = rowExponent[static_cast<std::size_t>(i)] + colExponent[static_cast<std::size_t>(j)] - 14;
            std::string text = negative(random) ? "-" : "";
            text += std::to_string(mantissa(random));
            cells.push_back(text + "E" + std::to_string(exponent));
        }
    return cells;
}
