#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "exact/ExactSystem.h"

// The longest numbers the exact part still takes for a system of `order` equations: each equation
// of `base` given one cell of many digits below the point (the digits of its row multiply every
// other cell of it), the exponent raised until the system is declined. Singular, the slowest kind
// for the exact answer, since its ranks are computed too, or with one solution.
inline std::vector<std::string> LongestAccepted(const std::vector<std::string>& base, int order, bool singular)
{
    std::vector<std::string> cells;
    for (int places = 100;; places += 10) {
        std::vector<std::string> next = base;
        std::string longCell = "1.23456789012345E-";
        longCell += std::to_string(places);
        for (int i = 0; i < order; ++i)
            next[static_cast<std::size_t>(i * (order + 1) + i)] = longCell;
        if (singular)
            std::copy_n(next.begin(), order + 1, next.end() - (order + 1));
        try {
            const exact::ExactSystem system(order, next);
        } catch (const exact::ETooLong&) {
            return cells;
        }
        cells = std::move(next);
    }
}
