// Splits arbitrary clipboard texts into cell blocks. Beyond "no crash" it checks
// that the kept cells have the shape the limits and the measured size give, that
// an empty measure means a text without anything to write, and that every cell is
// a piece of the input, trimmed of spaces and holding no separator of its row or
// column, and that each row's width ends at its last cell that holds a text.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/CellBlock.h"
#include "fuzz/Require.h"

namespace {

constexpr BlockLimits Limits{20, 21};

bool InsideOf(std::string_view piece, std::string_view text)
{
    if (piece.empty())
        return true;
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(piece.data());
    return at >= from && at + piece.size() <= from + text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CellBlock block = SplitCellBlock(text, Limits);
    Require(block.rows >= 0 && block.cols >= 0, "negative size");
    const bool tabs = text.find('\t') != std::string_view::npos;
    const char separator = tabs ? '\t' : text.find(';') != std::string_view::npos ? ';' : ' ';
    const bool holdsText = text.find_first_not_of(std::string("\r\n ") + separator) != std::string_view::npos;
    Require((block.rows == 0) == !holdsText, "rows without text or text without rows");
    Require((block.rows == 0) == (block.cols == 0), "rows without cells or cells without rows");
    Require(block.cells.size() == static_cast<std::size_t>(std::min(block.rows, Limits.rows)), "kept rows");
    Require(block.widths.size() == block.cells.size(), "a width for every kept row");
    int widest = 0;
    for (std::size_t r = 0; r < block.cells.size(); ++r) {
        const int width = block.widths[r];
        const auto& row = block.cells[r];
        widest = std::max(widest, width);
        Require(width >= 0 && width <= block.cols, "a row wider than the block");
        for (std::size_t c = static_cast<std::size_t>(width); c < row.size(); ++c)
            Require(row[c].empty(), "a cell past the row's width");
        if (width > 0 && static_cast<std::size_t>(width) <= row.size())
            Require(!row[static_cast<std::size_t>(width) - 1].empty(), "a row's last cell empty");
    }
    Require(block.rows > Limits.rows || widest == block.cols, "the widest kept row is not the block's width");
    bool lastRowHolds = block.rows == 0 || block.rows > Limits.rows || block.cols > Limits.cols;
    for (const auto& row : block.cells) {
        Require(row.size() == static_cast<std::size_t>(std::min(block.cols, Limits.cols)), "kept cells");
        for (const std::string_view cell : row) {
            if (cell.empty())
                continue;
            Require(InsideOf(cell, text), "a cell that is not a piece of the input");
            Require(cell.front() != ' ' && cell.back() != ' ', "a cell not trimmed");
            Require(cell.find_first_of("\r\n") == std::string_view::npos, "a line break in a cell");
            Require(cell.find(separator) == std::string_view::npos, "a separator in a cell");
        }
    }
    if (!lastRowHolds)
        lastRowHolds = std::any_of(block.cells.back().begin(), block.cells.back().end(),
                                   [](std::string_view cell) { return !cell.empty(); });
    Require(lastRowHolds, "an empty row counted at the end");
    return 0;
}
