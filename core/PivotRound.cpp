#include "core/PivotRound.h"

#include <cstdio>
#include <random>

#include "core/NumberText.h"

namespace {

constexpr ClassicMatrix RoundMatrices[] = {ClassicMatrix::Hilbert, ClassicMatrix::Lotkin,      ClassicMatrix::Pascal,
                                           ClassicMatrix::Frank,   ClassicMatrix::Vandermonde, ClassicMatrix::Growth};
constexpr int RandomLimit = 99;

// The mersenne twister is the same sequence on every platform, so a seed gives every student's
// copy the same systems.
ClassicSystem RandomSystem(int n, std::mt19937& engine, int number)
{
    ClassicSystem system;
    system.n = n;
    for (int c = 0; c < n * (n + 1); ++c)
        system.cells.push_back(FormatInteger(static_cast<std::int32_t>(engine() % (2 * RandomLimit + 1)) - RandomLimit));
    system.description = "Случайная целочисленная система " + std::to_string(number) + " порядка " + std::to_string(n);
    return system;
}

// Three significant digits in the program's number layout.
std::string ThreeDigits(double value)
{
    if (value == 0)
        return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%.2e", value);
    std::string digits{text[0]};
    digits += text[2];
    digits += text[3];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(text + 5);
    return LayOutDigits(false, digits, exponent + 1);
}

}  // namespace

PivotRound::PivotRound(int n, std::uint32_t seed) : n_(n), seed_(seed)
{
    const auto add = [this](std::string name, ClassicSystem system) {
        Hole& hole = holes_.emplace_back();
        hole.name = std::move(name);
        hole.system = std::move(system);
    };
    for (ClassicMatrix matrix : RoundMatrices)
        add(ClassicName(matrix), MakeClassicSystem(matrix, n));
    std::mt19937 engine(seed);
    for (int r = 1; static_cast<int>(holes_.size()) < Size; ++r)
        add("Случайная " + std::to_string(r), RandomSystem(n, engine, r));
}

std::uint32_t PivotRound::NewSeed()
{
    std::random_device device;
    return 1 + device() % 999999;
}

int PivotRound::Next() const
{
    for (int i = 0; i < Size; ++i)
        if (!At(i).played)
            return i;
    return Size;
}

void PivotRound::Record(int i, Par par, const std::string& own, const std::string& parText, double ownUnits,
                        double parUnits)
{
    Hole& hole = holes_[static_cast<std::size_t>(i)];
    hole.played = true;
    hole.par = par;
    hole.own = own;
    hole.parText = parText;
    hole.ownUnits = ownUnits;
    hole.parUnits = parUnits;
}

std::string PivotRound::Total(double Hole::*units) const
{
    double sum = 0;
    for (const Hole& hole : holes_)
        if (hole.played && hole.*units > 0)
            sum += hole.*units;
    return ThreeDigits(sum);
}

std::string PivotRound::Tally() const
{
    int counts[3] = {};
    for (const Hole& hole : holes_)
        if (hole.played)
            ++counts[static_cast<int>(hole.par)];
    return "лучше пара " + std::to_string(counts[0]) + ", вровень " + std::to_string(counts[1]) + ", хуже " +
           std::to_string(counts[2]);
}
