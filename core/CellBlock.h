#pragma once

#include <array>
#include <string_view>

// The largest block the system grid can take: 20 equations of 20 coefficients
// and a right-hand side.
constexpr int MaxBlockRows = 20;
constexpr int MaxBlockCols = 21;

// A block of cell texts as a spreadsheet puts it on the clipboard. Rows and
// cols are the true size of the text, before anything is cut; only the cells
// within MaxBlockRows x MaxBlockCols are kept, as views into the text that was
// split. A row shorter than the widest one reads as empty texts.
struct CellBlock {
    int rows = 0;
    int cols = 0;
    std::array<std::array<std::string_view, MaxBlockCols>, MaxBlockRows> cells{};
};

// Rows are lines ("\n", "\r\n" or "\r"; empty lines at the end are dropped).
// Cells are split by tabs; a text without tabs by semicolons if it has any,
// else by runs of spaces. Every piece is trimmed of spaces. The work is linear
// in the length of the text, whatever its shape.
CellBlock SplitCellBlock(std::string_view text);
