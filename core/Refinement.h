#pragma once

#include <cstdint>
#include <string>

#include "core/GaussLib.h"

// DiffHistory keeps one entry a pass.
constexpr int MaxRefinePasses = 50;
static_assert(MaxRefinePasses <= MaxOrder);

// One pass: solves A·XStep = R in AWork and BWork, adds the correction XStep to X and takes the
// residual of the corrected X afresh. On a failed solve X and R are left alone.
void RefinePass(const TMatrix& A, const TVector& B, TMatrix& AWork, TVector& BWork,
                TVector& XStep, TVector& RStep, TVector& X, TVector& R, std::uint8_t N,
                std::string& Verdict);

// How far a pass moved the mean residual from where the refinement began.
void StoreDifference(const Float48& After, const Float48& Before, Float48& Difference);
