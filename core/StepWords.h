#pragma once

#include <string>

#include "core/EliminationTrace.h"

// What the steps of a recorded solve did, in words. Step 0 is the system as stored, steps
// 1..Steps.size() the eliminated columns, and the step after them back substitution.

// The words of one step.
std::string StepWords(const EliminationTrace& trace, int step);

// Where an error ended the solve, for a trace that did not finish; empty otherwise.
std::string InterruptionWords(const EliminationTrace& trace);

// "уравнение 3", "X2": the names the words give equations and unknowns.
std::string EquationName(int row);
std::string UnknownName(int col);
