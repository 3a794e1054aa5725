#pragma once

#include <string>

#include "ui/session/SystemGrid.h"

namespace toolkit {
class StringGrid;
}

// The main window's system grid as the session reads it: equation i in row i, unknown j in
// column j, B after the last unknown.
class SystemGridAdapter : public SystemGrid {
public:
    explicit SystemGridAdapter(toolkit::StringGrid& grid) : grid_(grid) {}

    void CommitTyping() override;
    std::string Cell(int row, int col) const override;

private:
    toolkit::StringGrid& grid_;
};
