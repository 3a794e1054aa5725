#pragma once

#include <string>

// Where the session reads the typed system from. Whatever implements it only hands texts over:
// it never calls the session back.
class SystemGrid {
public:
    virtual ~SystemGrid() = default;

    // A text still being typed becomes its cell's.
    virtual void CommitTyping() = 0;
    // The text of equation row (1..N) in column col: the coefficient of unknown col, or at N + 1
    // the right-hand side.
    virtual std::string Cell(int row, int col) const = 0;
};
