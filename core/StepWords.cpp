#include "core/StepWords.h"

#include "core/NumberText.h"
#include "core/StoredNumber.h"

namespace {

std::string Number(int value)
{
    return FormatInteger(value);
}

std::string SystemWords(const std::optional<PivotStrategy>& strategy)
{
    std::string text = "Система, как она хранится: каждое число — ближайшее к набранному шестибайтовое. ";
    if (!strategy)
        return text + "Ведущие элементы выбираете вы.";
    switch (*strategy) {
    case PivotStrategy::Complete:
        break;
    case PivotStrategy::Column:
        return text + "Ведущий элемент выбирается в своём столбце, от диагонали вниз: меняются местами только "
                      "уравнения.";
    case PivotStrategy::Rook:
        return text + "Ведущий элемент ищется поочерёдно по столбцу и по строке, пока он не станет наибольшим "
                      "по модулю и в своей строке, и в своём столбце.";
    case PivotStrategy::None:
        return text + "Ведущие элементы не выбираются: ведущим становится элемент на диагонали.";
    }
    return text + "Ведущие элементы выбираются по всей оставшейся части матрицы.";
}

// Why the step's pivot is the one its rule took.
std::string ReasonWords(const std::optional<PivotStrategy>& strategy)
{
    if (!strategy)
        return "выбран вами";
    switch (*strategy) {
    case PivotStrategy::Complete:
        break;
    case PivotStrategy::Column:
        return "наибольший по модулю в своём столбце";
    case PivotStrategy::Rook:
        return "наибольший по модулю и в своей строке, и в своём столбце";
    case PivotStrategy::None:
        return "стоит на диагонали";
    }
    return "наибольший по модулю в оставшейся части";
}

// The orders are read as they stand after the exchange, so place RowFrom holds the equation that
// the pivot's equation displaced. If equation 3 moves up at step 1, RowFrom is 3 and RowOrder[2]
// is 1. Columns work the same way.
std::string ExchangeWords(const EliminationStep& step, int k)
{
    std::string text;
    if (step.RowFrom != k)
        text += "Уравнения " + Number(step.Row) + " и " + Number(step.RowOrder[step.RowFrom - 1]) +
                " меняются местами (места " + Number(k) + " и " + Number(step.RowFrom) + "). ";
    if (step.ColFrom != k)
        text += "Неизвестные " + UnknownName(step.Col) + " и " + UnknownName(step.ColOrder[step.ColFrom - 1]) +
                " меняются местами (места " + Number(k) + " и " + Number(step.ColFrom) + "). ";
    return text.empty() ? "Без перестановок. " : text;
}

std::string MultiplierWords(const EliminationStep& step, int k)
{
    if (step.Multipliers.empty())
        return "Исключать больше нечего: это последнее уравнение.";
    std::string text = "Из уравнений ниже вычитается " + EquationName(step.Row) + ", умноженное на множитель:";
    for (std::size_t m = 0; m < step.Multipliers.size(); ++m) {
        text += m == 0 ? " " : "; ";
        // Multiplier m belongs to place k + 1 + m, which is index k + m: at step 2 the first one
        // goes with RowOrder[2], the third place.
        text += "ур-е " + Number(step.RowOrder[static_cast<std::size_t>(k) + m]) + " — " +
                StoredText(step.Multipliers[m]);
    }
    return text + ".";
}

// The words presuppose complete pivoting, where a zero pivot means that no nonzero coefficient is
// left. The remaining equations then read 0 = right side, so the right sides alone decide between
// no solution and many.
std::string ZeroPivotWords(const EliminationTrace& trace, const EliminationStep& step, int k)
{
    std::string rows = Number(step.Row);
    std::string cols = UnknownName(step.Col);
    for (int p = k + 1; p <= trace.N; ++p) {
        rows += ", " + Number(step.RowOrder[p - 1]);
        cols += ", " + UnknownName(step.ColOrder[p - 1]);
    }
    std::string text = "Все оставшиеся коэффициенты равны нулю (уравнения " + rows + "; неизвестные " + cols +
                       "): ведущего элемента нет. ";
    for (int p = k; p <= trace.N; ++p) {
        const int row = step.RowOrder[p - 1];
        // Cells are addressed by the equation's own number, not by its current place; column N + 1
        // is the right side. The first nonzero one settles the verdict.
        if (!IsZero(step.Cells[EliminationTrace::Index(trace.N, row, trace.N + 1)]))
            return text + "Правая часть уравнения " + Number(row) + " не равна нулю: система не имеет решений.";
    }
    return text + "Правые части этих уравнений тоже равны нулю: система имеет множество решений.";
}

std::string EliminationWords(const EliminationTrace& trace, int k)
{
    const EliminationStep& step = trace.Steps[static_cast<std::size_t>(k - 1)];
    if (IsZero(step.Pivot) && trace.Strategy == PivotStrategy::Complete)
        return ZeroPivotWords(trace, step, k);
    if (IsZero(step.Pivot))
        return "Ведущий элемент — " + EquationName(step.Row) + ", неизвестное " + UnknownName(step.Col) + ", " +
               ReasonWords(trace.Strategy) + " — равен 0: делить на него нельзя, исключение остановлено.";
    return "Ведущий элемент " + StoredText(step.Pivot) + " — " + EquationName(step.Row) + ", неизвестное " +
           UnknownName(step.Col) + ": " + ReasonWords(trace.Strategy) + ". " + ExchangeWords(step, k) +
           "Уравнение " + Number(step.Row) + " делится на него. " + MultiplierWords(step, k);
}

std::string SubstitutionWords()
{
    return "Обратная подстановка: от последнего ведущего элемента к первому каждое неизвестное — правая "
           "часть его уравнения минус уже найденные неизвестные, умноженные на их коэффициенты. Делить не "
           "нужно: ведущие элементы стали единицами.";
}

}  // namespace

std::string EquationName(int row)
{
    return "уравнение " + Number(row);
}

std::string UnknownName(int col)
{
    std::string name = "X";
    return name += Number(col);
}

std::string StepWords(const EliminationTrace& trace, int step)
{
    if (step == 0)
        return SystemWords(trace.Strategy);
    if (step <= static_cast<int>(trace.Steps.size()))
        return EliminationWords(trace, step);
    return SubstitutionWords();
}

std::string InterruptionWords(const EliminationTrace& trace)
{
    if (trace.Finished())
        return {};
    const int done = static_cast<int>(trace.Steps.size());
    // What the trace already holds tells where the solve stopped. With N = 3 and two recorded
    // steps it was step 3; with all steps but no unknowns it was back substitution; with unknowns
    // present only the residuals remained.
    std::string where = done < trace.N ? "на шаге " + Number(done + 1)
                        : trace.Unknowns.empty() ? "при обратной подстановке"
                                                 : "при вычислении невязок";
    return "Решение прервано: " + where + " значение вышло за пределы шестибайтового формата.";
}
