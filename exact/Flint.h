/*
 * Ties the lifetime of FLINT's C structures to C++ scope, leaving the arithmetic to FLINT's own
 * functions, which receive raw pointers from get(). Integer and Rational behave as values that can
 * be copied, moved and kept in containers. The vector, matrices and window delete copying and so
 * have no move either; they are passed by reference. Pointers handed out stay owned by the wrapper
 * and must not be cleared by the caller.
 */
#pragma once

#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>
#include <flint/fmpz_vec.h>

// Owners of FLINT's integers, rationals and matrices: each initialises in its constructor
// and clears in its destructor. A moved-from value is zero (or an empty matrix).
namespace exact {

class Integer {
public:
    Integer() { fmpz_init(value_); }
    explicit Integer(long value) { fmpz_init_set_si(value_, value); }
    Integer(const Integer& other) { fmpz_init_set(value_, other.value_); }
    Integer(Integer&& other) noexcept
    {
        // The value must be initialised before the swap, because the other object's destructor
        // will clear whatever it receives here.
        fmpz_init(value_);
        fmpz_swap(value_, other.value_);
    }
    // Taking the argument by value serves copy and move alike and makes self-assignment harmless;
    // the old number leaves with the parameter and is cleared there.
    Integer& operator=(Integer other) noexcept
    {
        fmpz_swap(value_, other.value_);
        return *this;
    }
    ~Integer() { fmpz_clear(value_); }

    fmpz* get() { return value_; }
    const fmpz* get() const { return value_; }

private:
    fmpz_t value_;
};

class IntegerVector {
public:
    explicit IntegerVector(long length) : length_(length), value_(_fmpz_vec_init(length)) {}
    IntegerVector(const IntegerVector&) = delete;
    IntegerVector& operator=(const IntegerVector&) = delete;
    ~IntegerVector() { _fmpz_vec_clear(value_, length_); }

    fmpz* get() { return value_; }

private:
    // FLINT's vector carries no length of its own, so it is kept here for the clear.
    long length_;
    fmpz* value_;
};

class Rational {
public:
    Rational() { fmpq_init(value_); }
    Rational(const Rational& other)
    {
        fmpq_init(value_);
        fmpq_set(value_, other.value_);
    }
    Rational(Rational&& other) noexcept
    {
        fmpq_init(value_);
        fmpq_swap(value_, other.value_);
    }
    Rational& operator=(Rational other) noexcept
    {
        fmpq_swap(value_, other.value_);
        return *this;
    }
    ~Rational() { fmpq_clear(value_); }

    fmpq* get() { return value_; }
    const fmpq* get() const { return value_; }
    // Writing through num() or den() bypasses FLINT's reduction: a caller that sets them must
    // restore lowest terms and a positive denominator before other fmpq calls.
    fmpz* num() { return fmpq_numref(value_); }
    const fmpz* num() const { return fmpq_numref(value_); }
    fmpz* den() { return fmpq_denref(value_); }
    const fmpz* den() const { return fmpq_denref(value_); }

private:
    fmpq_t value_;
};

class RationalMatrix {
public:
    RationalMatrix(long rows, long cols) { fmpq_mat_init(value_, rows, cols); }
    RationalMatrix(const RationalMatrix&) = delete;
    RationalMatrix& operator=(const RationalMatrix&) = delete;
    ~RationalMatrix() { fmpq_mat_clear(value_); }

    fmpq_mat_struct* get() { return value_; }
    const fmpq_mat_struct* get() const { return value_; }
    // Constness stops at the wrapper: the entry stays writable even through a const matrix.
    // Indices count from 0.
    fmpq* at(long row, long col) const { return fmpq_mat_entry(value_, row, col); }

private:
    fmpq_mat_t value_;
};

class IntegerMatrix {
public:
    IntegerMatrix(long rows, long cols) { fmpz_mat_init(value_, rows, cols); }
    IntegerMatrix(const IntegerMatrix&) = delete;
    IntegerMatrix& operator=(const IntegerMatrix&) = delete;
    ~IntegerMatrix() { fmpz_mat_clear(value_); }

    fmpz_mat_struct* get() { return value_; }
    const fmpz_mat_struct* get() const { return value_; }

private:
    fmpz_mat_t value_;
};

// The columns [first, last) of a matrix, sharing its entries; it must not outlive the matrix.
class IntegerWindow {
public:
    // The window spans all rows. For n = 3, columns [0, 3) give the coefficients and [3, 4) the
    // right-hand sides.
    IntegerWindow(const IntegerMatrix& matrix, long first, long last)
    {
        fmpz_mat_window_init(value_, matrix.get(), 0, first, fmpz_mat_nrows(matrix.get()), last);
    }
    IntegerWindow(const IntegerWindow&) = delete;
    IntegerWindow& operator=(const IntegerWindow&) = delete;
    ~IntegerWindow() { fmpz_mat_window_clear(value_); }

    const fmpz_mat_struct* get() const { return value_; }

private:
    fmpz_mat_t value_;
};

}  // namespace exact
