#pragma once

#include <random>
#include <string>
#include <vector>

// The cell texts of a system of `order` equations, row by row, each of 15 significant digits with a
// decimal exponent drawn from [-spread, spread): up to a spread of 38, every cell lies in the
// six-byte range.
inline std::vector<std::string> DecimalSystem(int order, int spread, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<long long> mantissa(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponent(-spread, spread - 1);
    std::bernoulli_distribution negative;
    std::vector<std::string> cells;
    for (int c = 0; c < order * (order + 1); ++c) {
        const std::string digits = std::to_string(mantissa(random));
        std::string text = negative(random) ? "-" : "";
        text.append(digits, 0, 1).append(".").append(digits, 1).append("E");
        text.append(std::to_string(exponent(random)));
        cells.push_back(std::move(text));
    }
    return cells;
}

