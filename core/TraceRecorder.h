#pragma once

#include <string>

#include "core/EliminationTrace.h"
#include "core/GaussLib.h"

// The solver tells one of these what it stored, at the points where it stores it. Without a
// trace nothing is kept and the calls compile to nothing, so the solve is the one it always was.
struct NoRecorder {
    void Started(const TMatrix&, const TVector&, int) {}
    void PivotChosen(int, const TOrder&, const TOrder&, const TMatrix&) {}
    void Multiplier(const Float48&) {}
    void StepDone(const TMatrix&, const TVector&) {}
    void Substituted(const TVector&) {}
    void Returned(const std::string&) {}
};

// Copies the solver's own stores into a trace. When the solve ends, also by an error, the trace
// holds the steps it finished and no other.
class TraceRecorder {
public:
    explicit TraceRecorder(EliminationTrace& trace) : trace_(trace) {}
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    void Started(const TMatrix& A, const TVector& B, int N);
    // Step k's pivot has been brought to position (k, k) of the orders, or found to be 0.
    void PivotChosen(int k, const TOrder& RowOrder, const TOrder& ColOrder, const TMatrix& A);
    void Multiplier(const Float48& f);
    void StepDone(const TMatrix& A, const TVector& B);
    void Substituted(const TVector& X);
    void Returned(const std::string& Verdict);

private:
    EliminationTrace& trace_;
    int done_ = 0;
};
