/*
 * Reads a system of equations from UTF-8 text and writes one back. ReadSystemFile checks the path
 * and loads the bytes; ReadSystemText checks size and encoding, splits the text into cells and has
 * SystemOf check the shape. The number of rows fixes n, and the cells are kept as text, row by row
 * with n + 1 to a row. Refusals are thrown as ESystemFile, with a line number where one line is to
 * blame.
 */
#include "core/SystemFile.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "core/CellBlock.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string Number(int value)
{
    return std::to_string(value);
}

// "5 ячеек", "2 ячейки", "21 ячейка".
std::string Counted(int count, const char* one, const char* few, const char* many)
{
    // Russian picks the noun's form by the last digit, except that 11 to 14 take the third form:
    // 21 takes the first, 22 the second, 12 the third.
    const int tens = count % 100;
    const int last = count % 10;
    const char* word = many;
    if (last == 1 && tens != 11)
        word = one;
    else if (last >= 2 && last <= 4 && (tens < 12 || tens > 14))
        word = few;
    return Number(count) + " " + word;
}

std::string Cells(int count)
{
    return Counted(count, "ячейка", "ячейки", "ячеек");
}

std::string Equations(int count)
{
    // These are genitives, as the phrase after "из" needs, so the second and third forms coincide.
    return Counted(count, "уравнения", "уравнений", "уравнений");
}

// The length of the UTF-8 sequence that starts at `at`, or 0 when it is not one: no overlong
// forms, no surrogates, nothing beyond U+10FFFF.
std::size_t SequenceAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    // Bounds for the second byte only. E0 and F0 raise the lower one to shut out overlong forms,
    // ED lowers the upper one to shut out surrogates, and F4 lowers it to stop at U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms, so they fall through to 0, as do stray
    // continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

bool IsControl(unsigned char byte)
{
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
}

// Lines are counted as the cells are split: "\r\n", "\r" and "\n" each end one. Control bytes
// are looked for first, through the whole text, so that a picture or an archive is called
// binary rather than text in another encoding.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text_(text) {}

    // Steps over a line break at `at`, if there is one.
    bool SkipBreak(std::size_t& at)
    {
        if (text_[at] != '\n' && text_[at] != '\r')
            return false;
        ++line_;
        // compare clamps its length at the end of the text, so a final lone "\r" is one byte and
        // reads nothing beyond.
        at += text_.compare(at, 2, "\r\n") == 0 ? 2 : 1;
        return true;
    }
    int Line() const { return line_; }

private:
    std::string_view text_;
    int line_ = 1;
};

void CheckText(std::string_view text)
{
    LineCounter binary(text);
    for (std::size_t at = 0; at < text.size();) {
        if (binary.SkipBreak(at))
            continue;
        if (IsControl(static_cast<unsigned char>(text[at])))
            throw ESystemFile(binary.Line(), "в файле двоичные данные, а не текст");
        ++at;
    }
    LineCounter utf8(text);
    for (std::size_t at = 0; at < text.size();) {
        if (utf8.SkipBreak(at))
            continue;
        const std::size_t length = SequenceAt(text, at);
        if (length == 0)
            throw ESystemFile(utf8.Line(), "текст не в кодировке UTF-8");
        at += length;
    }
}

SystemFile SystemOf(const CellBlock& block, int largest)
{
    if (block.rows == 0)
        throw ESystemFile(0, "в файле нет ни одной ячейки");
    if (block.rows > largest)
        throw ESystemFile(largest + 1, "уравнений больше " + Number(largest));
    const int n = block.rows;
    // Three rows need four cells each: three coefficients and the right side.
    const std::string shape = ", а у системы из " + Equations(n) + " (по числу строк файла) их " +
                              Number(n + 1) + ": коэффициенты и правая часть";
    // Rows that are too long are looked for first, since they can be named by line; a block that
    // is too narrow is a fault of the whole file.
    for (std::size_t row = 0; row < block.widths.size(); ++row)
        if (block.widths[row] > n + 1)
            throw ESystemFile(static_cast<int>(row) + 1, Cells(block.widths[row]) + shape);
    if (block.cols < n + 1)
        throw ESystemFile(0, "в самой длинной строке " + Cells(block.cols) + shape);
    SystemFile system;
    system.n = n;
    system.cells.reserve(static_cast<std::size_t>(n * (n + 1)));
    // The cells are views into the text being read, so they are copied into strings that the
    // result owns.
    for (const auto& row : block.cells)
        for (const std::string_view cell : row)
            system.cells.emplace_back(cell);
    return system;
}

}  // namespace

ESystemFile::ESystemFile(int line, const std::string& reason)
    : EError(line > 0 ? "строка " + Number(line) + ": " + reason : reason), line_(line)
{
}

SystemFile ReadSystemText(std::string_view text, int largest)
{
    if (text.size() > SystemFileLimit)
        throw ESystemFile(0, "файл больше 10 МБ");
    // Neither mark is valid UTF-8, so without this test such a file would get the less helpful
    // encoding or binary message.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        throw ESystemFile(0, "текст в кодировке UTF-16, а читается только UTF-8");
    // Left in place, the mark would become part of the first cell.
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    CheckText(text);
    return SystemOf(SplitCellBlock(text, {largest, largest + 1}), largest);
}

SystemFile ReadSystemFile(const std::filesystem::path& path, int largest)
{
    std::error_code error;
    // This overload reports failure through error instead of throwing, and the checks below turn
    // the status into the file's own messages.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        throw ESystemFile(0, "файла нет");
    if (std::filesystem::is_directory(status))
        throw ESystemFile(0, "это папка, а не файл");
    if (!std::filesystem::is_regular_file(status))
        throw ESystemFile(0, "это не обычный файл");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw ESystemFile(0, "файл не удаётся прочитать (нет права на чтение?)");
    // One byte past the limit is enough to refuse the file, however long it is.
    std::string text;
    char chunk[65536];
    // The loop goes by gcount, not by the stream's state: the last short read sets the fail bit
    // but still delivers bytes that must be appended.
    while (text.size() <= SystemFileLimit && file.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
    // Reaching the end sets only the eof and fail bits, so bad marks a real read error.
    if (file.bad())
        throw ESystemFile(0, "файл не удаётся прочитать");
    return ReadSystemText(text, largest);
}

// Cells run row by row, each followed by the separator or, in the last column, a newline. A cell
// that contains a delimiter is refused, because nothing is quoted and it would split on reading.
std::string SystemFileText(const SystemFile& system, char separator)
{
    const std::string forbidden = std::string("\t\r\n") + separator;
    const std::size_t width = static_cast<std::size_t>(system.n) + 1;
    std::string text;
    for (std::size_t at = 0; at < system.cells.size(); ++at) {
        const std::string& cell = system.cells[at];
        if (cell.find_first_of(forbidden) != std::string::npos) {
            // With n = 2 a row has three cells, so index 4 is column 2 of equation 2 and is named
            // K2; column 3 would be B.
            const std::size_t col = at % width + 1;
            const std::string name = col == width ? "B" : "K" + std::to_string(col);
            const std::string mark = cell.find(separator) != std::string::npos && separator == ';'
                                         ? "точку с запятой, которая разделяет ячейки файла"
                                         : "табуляцию или перевод строки, которые разделяют ячейки файла";
            throw ESystemFile(0, "ячейка " + name + " ур-я " + std::to_string(at / width + 1) + " содержит " + mark);
        }
        text += cell;
        text += at % width + 1 == width ? '\n' : separator;
    }
    // A reader takes a byte order mark at the start for the encoding's, not the first cell's.
    if (text.starts_with(ByteOrderMark))
        text.insert(0, ByteOrderMark);
    return text;
}
