#pragma once

#include <string>
#include <vector>

#include "core/GaussLib.h"
#include "core/StoredNumber.h"

// The system of n equations stored from its cell texts, row by row: the coefficients of an
// equation, then its right-hand side.
inline void StoreSystem(const std::vector<std::string>& cells, int n, TMatrix& a, TVector& b)
{
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            StoreCellText(cells[static_cast<std::size_t>((i - 1) * (n + 1) + j - 1)], a[i][j]);
        StoreCellText(cells[static_cast<std::size_t>((i - 1) * (n + 1) + n)], b[i]);
    }
}
