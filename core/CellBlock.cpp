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

// Splits one line into the row, keeping at most MaxBlockCols pieces, and
// returns how many pieces the line has.
int SplitLine(std::string_view line, char separator,
              std::array<std::string_view, MaxBlockCols>* row)
{
    int count = 0;
    auto keep = [&](std::string_view piece) {
        if (row != nullptr && count < MaxBlockCols)
            (*row)[count] = Trimmed(piece);
        ++count;
    };
    if (separator == ' ') {
        std::size_t at = line.find_first_not_of(' ');
        while (at != std::string_view::npos) {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            keep(line.substr(at, end - at));
            at = line.find_first_not_of(' ', end);
        }
        return count;
    }
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = line.find(separator, at);
        if (end == std::string_view::npos) {
            keep(line.substr(at));
            return count;
        }
        keep(line.substr(at, end - at));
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

std::string_view WithoutEmptyLinesAtEnd(std::string_view text)
{
    const std::size_t last = text.find_last_not_of("\r\n");
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

}  // namespace

CellBlock SplitCellBlock(std::string_view text)
{
    CellBlock block;
    text = WithoutEmptyLinesAtEnd(text);
    if (text.empty())
        return block;
    const char separator = SeparatorOf(text);
    std::size_t at = 0;
    for (;;) {
        const Line line = LineAt(text, at);
        auto* row = block.rows < MaxBlockRows ? &block.cells[block.rows] : nullptr;
        block.cols = std::max(block.cols, SplitLine(line.text, separator, row));
        ++block.rows;
        if (line.next >= text.size())
            return block;
        at = line.next;
    }
}
