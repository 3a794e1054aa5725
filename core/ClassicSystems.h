#pragma once

#include <string>
#include <vector>

// The systems of the textbooks, ready to be typed into the grid: each with the right-hand side
// A·x of the known solution x_j = 1 + j/10, except Wilson's, which keeps its own.
enum class ClassicMatrix { Hilbert, Lotkin, Pascal, Frank, Moler, Vandermonde, Growth, Wilson, Hadamard };

inline constexpr ClassicMatrix ClassicMatrices[] = {
    ClassicMatrix::Hilbert, ClassicMatrix::Lotkin,      ClassicMatrix::Pascal,
    ClassicMatrix::Frank,   ClassicMatrix::Moler,       ClassicMatrix::Vandermonde,
    ClassicMatrix::Growth,  ClassicMatrix::Wilson,      ClassicMatrix::Hadamard,
};

struct ClassicSystem {
    int n = 0;
    // Row by row: the n coefficients of an equation, then its right-hand side; whole decimals in
    // the current decimal mark, never with an exponent.
    std::vector<std::string> cells;
    // What was filled, for the message line.
    std::string description;
};

// The item's name in the menu.
const char* ClassicName(ClassicMatrix matrix);

// The system of order n (1..20); Wilson's is always of order 4 and Hadamard's of the largest
// power of two not above n.
ClassicSystem MakeClassicSystem(ClassicMatrix matrix, int n);
