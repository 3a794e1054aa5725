/*
 * Supplies the Russian wording for pivoting: a strategy's name and the zero-pivot verdict. A value
 * outside the enumeration gets an empty name.
 */
#include "core/PivotStrategy.h"

const char* PivotStrategyName(PivotStrategy strategy)
{
    switch (strategy) {
    case PivotStrategy::None:
        return "без выбора";
    case PivotStrategy::Column:
        return "по столбцу";
    case PivotStrategy::Rook:
        return "ладейный";
    case PivotStrategy::Complete:
        return "полный";
    }
    return "";
}

std::string ZeroPivotVerdict(int k)
{
    return "ведущий 0 на шаге " + std::to_string(k);
}
