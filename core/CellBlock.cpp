#include "core/CellBlock.h"

#include <algorithm>

namespace {

std::string_view Trimmed(std::string_view piece)
{
    const std::size_t first = piece.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return piece.substr(first, piece.find_last_not_of(' ') - first + 1);
}

// One line of the text with the line break that ends it, if any.
struct Line {
    std::string_view text;
    std::size_t next;
};

Line LineAt(std::string_view text, std::size_t from)
{
    const std::size_t end = std::min(text.find_first_of("\r\n", from), text.size());
    std::size_t next = end;
    if (next < text.size())
        next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
    return {text.substr(from, end - from), next};
}

// Splits one line, keeping at most `keep` trimmed pieces in row, and returns how
// many pieces the line holds up to its last one that is not empty.
int SplitLine(std::string_view line, char separator, int keep, std::vector<std::string_view>& row)
{
    int count = 0;
    int held = 0;
    auto take = [&](std::string_view piece) {
        piece = Trimmed(piece);
        if (count < keep)
            row.push_back(piece);
        ++count;
        if (!piece.empty())
            held = count;
    };
    if (separator == ' ') {
        std::size_t at = line.find_first_not_of(' ');
        while (at != std::string_view::npos) {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            take(line.substr(at, end - at));
            at = line.find_first_not_of(' ', end);
        }
        return held;
    }
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = line.find(separator, at);
        if (end == std::string_view::npos) {
            take(line.substr(at));
            return held;
        }
        take(line.substr(at, end - at));
        at = end + 1;
    }
}

char SeparatorOf(std::string_view text)
{
    if (text.find('\t') != std::string_view::npos)
        return '\t';
    if (text.find(';') != std::string_view::npos)
        return ';';
    return ' ';
}

}  // namespace

CellBlock SplitCellBlock(std::string_view text, BlockLimits limits)
{
    CellBlock block;
    const char separator = SeparatorOf(text);
    const int keepCols = std::max(limits.cols, 0);
    std::vector<std::string_view> row;
    int line = 0;
    for (std::size_t at = 0; at < text.size(); ++line) {
        const Line next = LineAt(text, at);
        row.clear();
        const int held = SplitLine(next.text, separator, keepCols, row);
        if (held > 0) {
            block.rows = line + 1;
            block.cols = std::max(block.cols, held);
        }
        if (line < limits.rows) {
            block.cells.resize(static_cast<std::size_t>(line) + 1);
            block.cells.back() = row;
            block.widths.resize(static_cast<std::size_t>(line) + 1);
            block.widths.back() = held;
        }
        at = next.next;
    }
    // Rows past the last one that holds a text, and cells past the widest row, do not count.
    block.cells.resize(static_cast<std::size_t>(std::min(block.rows, std::max(limits.rows, 0))));
    block.widths.resize(block.cells.size());
    for (std::vector<std::string_view>& kept : block.cells)
        kept.resize(static_cast<std::size_t>(std::min(block.cols, keepCols)));
    return block;
}
