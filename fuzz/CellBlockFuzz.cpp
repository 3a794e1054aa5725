// Splits arbitrary clipboard texts into cell blocks. Beyond "no crash" it checks
// that no more than 20 x 21 cells are kept, that the kept size never exceeds the
// true size, and that every cell is a piece of the input, trimmed of spaces and
// holding no separator of its row or column.
#include <cstdint>
#include <string_view>

#include "core/CellBlock.h"
#include "fuzz/Require.h"

namespace {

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
    const CellBlock block = SplitCellBlock(text);
    Require(block.rows >= 0 && block.cols >= 0, "negative size");
    Require((block.rows == 0) == (text.find_first_not_of("\r\n") == std::string_view::npos),
            "rows without text or text without rows");
    const bool tabs = text.find('\t') != std::string_view::npos;
    const char separator = tabs ? '\t' : text.find(';') != std::string_view::npos ? ';' : ' ';
    for (int r = 0; r < MaxBlockRows; ++r) {
        for (int c = 0; c < MaxBlockCols; ++c) {
            const std::string_view cell = block.cells[r][c];
            if (cell.empty())
                continue;
            Require(r < block.rows && c < block.cols, "a cell outside the true size");
            Require(InsideOf(cell, text), "a cell that is not a piece of the input");
            Require(cell.front() != ' ' && cell.back() != ' ', "a cell not trimmed");
            Require(cell.find_first_of("\r\n") == std::string_view::npos, "a line break in a cell");
            Require(cell.find(separator) == std::string_view::npos, "a separator in a cell");
        }
    }
    return 0;
}
