#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ClassicSystems.h"
#include "core/PivotStrategy.h"

// A round of pivot golf: nine systems of one order, played one after another, each scored
// against its par. The same seed gives the same round, so a class can play one round together.
class PivotRound {
public:
    static constexpr int Size = 9;

    struct Hole {
        std::string name;
        ClassicSystem system;
        bool played = false;
        Par par = Par::Missed;
        // The largest errors as shown, and as numbers for the totals (negative for none).
        std::string own;
        std::string parText;
        double ownUnits = -1;
        double parUnits = -1;
    };

    // The textbooks' systems of order n that keep it, then seeded random integer systems.
    PivotRound(int n, std::uint32_t seed);

    // A seed to offer when none is given: small enough to dictate to a class.
    static std::uint32_t NewSeed();

    std::uint32_t Seed() const { return seed_; }
    int N() const { return n_; }
    const Hole& At(int i) const { return holes_[static_cast<std::size_t>(i)]; }
    // The first system not yet played; Size when all are.
    int Next() const;

    void Record(int i, Par par, const std::string& own, const std::string& parText, double ownUnits, double parUnits);

    // The totals against par, as a line under the round's table: the units summed over the
    // systems played and how many beat, met or missed par.
    std::string OwnTotal() const { return Total(&Hole::ownUnits); }
    std::string ParTotal() const { return Total(&Hole::parUnits); }
    std::string Tally() const;

private:
    std::string Total(double Hole::*units) const;

    int n_;
    std::uint32_t seed_;
    std::vector<Hole> holes_;
};
