#pragma once

#include <string_view>
#include <vector>

// How many rows and cells of a block its reader can use; the rest is only counted.
struct BlockLimits {
    int rows;
    int cols;
};

// A block of cell texts as a spreadsheet puts it on the clipboard. Rows and cols
// are the size of what the text holds, before anything is cut: empty cells at
// the end of a row and empty rows at the end of the block do not count, so a
// line that ends in its separator measures what it holds. Only the cells within
// the limits are kept, as views into the text that was split; cells holds
// min(rows, limits.rows) rows of min(cols, limits.cols) cells each, and a row
// shorter than the widest one reads as empty texts. widths holds, for each kept
// row, how many cells it holds up to its last one that is not empty, so that a
// reader can name the line that is too long or too short.
struct CellBlock {
    int rows = 0;
    int cols = 0;
    std::vector<std::vector<std::string_view>> cells;
    std::vector<int> widths;
};

// Rows are lines ("\n", "\r\n" or "\r"). Cells are split by tabs; a text without
// tabs by semicolons if it has any, else by runs of spaces. Every piece is
// trimmed of spaces. The work is linear in the length of the text, whatever its
// shape, and the memory is bounded by the limits.
CellBlock SplitCellBlock(std::string_view text, BlockLimits limits);
