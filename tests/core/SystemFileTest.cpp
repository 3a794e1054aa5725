/*
 * Pins how the text of a system of equations is split into cells and written back: which texts are
 * refused, with what message, and what survives a round trip. A parameterized suite feeds refused
 * texts to ReadSystemText and compares the message of the ESystemFile it throws. The plain tests
 * cover accepted texts, SystemFileText with a tab and a semicolon, and ReadSystemFile on paths and
 * sizes it has to turn down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "core/SystemFile.h"

namespace {

// The message expected for 21 rows spells this number out, so the two change together.
constexpr int Largest = 20;

// Cells are numbered from 0 along the rows: Lines(2, 3) gives "0\t1\t2\n3\t4\t5\n". A well-formed
// system of n equations needs cols = n + 1.
std::string Lines(int rows, int cols)
{
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            text += std::to_string(r * cols + c) + (c + 1 < cols ? "\t" : "\n");
    }
    return text;
}

struct Refusal {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Two of the texts contain NUL bytes, which a plain C string would be cut at; they pass their
    // length explicitly.
    std::string text;
    std::string message;
};

void PrintTo(const Refusal& c, std::ostream* out)
{
    *out << c.name;
}

class SystemTextRefused : public ::testing::TestWithParam<Refusal> {};

// The message names the line where the text stops being a system, counted as the cells split
// it: "\r\n" is one line break.
TEST_P(SystemTextRefused, SaysWhyAndWhere)
{
    const Refusal& c = GetParam();
    try {
        ReadSystemText(c.text, Largest);
        FAIL() << "read as a system";
    } catch (const ESystemFile& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SystemTextRefused,
    ::testing::Values(
        Refusal{"Empty", "\r\n \n", "в файле нет ни одной ячейки"},
        Refusal{"PictureOnLine4", std::string("1;2\r\n3;4\r\n\x89PNG\r\n\x1A\n\0\0", 20), "строка 4: в файле двоичные данные, а не текст"},
        Refusal{"Windows1251OnLine2", "1;2\n\xF5;3\n", "строка 2: текст не в кодировке UTF-8"},
        Refusal{"OverlongSlash", "1;2\n\xC0\xAF;3\n", "строка 2: текст не в кодировке UTF-8"},
        Refusal{"Surrogate", "\xED\xA0\x80;1\n", "строка 1: текст не в кодировке UTF-8"},
        Refusal{"CutSequenceAtTheEnd", "1;2\xD0", "строка 1: текст не в кодировке UTF-8"},
        Refusal{"Utf16", std::string("\xFF\xFE" "1\0;\0" "2\0", 8),
                "текст в кодировке UTF-16, а читается только UTF-8"},
        Refusal{"TwentyOneRows", Lines(21, 22), "строка 21: уравнений больше 20"},
        Refusal{"LineTooLong", "1;2;3\n4;5;6;7;8\n7;8;9", "строка 2: 5 ячеек, а у системы из 3 уравнений "
                                                          "(по числу строк файла) их 4: коэффициенты и правая часть"},
        Refusal{"NoRightHandSides", Lines(3, 3), "в самой длинной строке 3 ячейки, а у системы из 3 уравнений "
                                                 "(по числу строк файла) их 4: коэффициенты и правая часть"},
        Refusal{"AnEmptyLineInside", "1 2 3\n\n4 5 6\n", "в самой длинной строке 3 ячейки, а у системы из "
                                                        "3 уравнений (по числу строк файла) их 4: коэффициенты и "
                                                        "правая часть"},
        Refusal{"LargerThanTenMegabytes", std::string(SystemFileLimit + 1, ' '), "файл больше 10 МБ"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

TEST(SystemText, KeepsTheCellsAsWrittenAfterAByteOrderMark)
{
    // The literal is split after \xBF because a hex escape would swallow the digit that follows.
    // Cells are not checked for being numbers, so "x" stays; the last ";" leaves an empty
    // right-hand side, and the blank line at the end adds no row.
    const SystemFile system = ReadSystemText("\xEF\xBB\xBF" "1,5;−2;x\r\n3;4;\r\n\r\n", Largest);
    EXPECT_EQ(system.n, 2);
    EXPECT_EQ(system.cells, (std::vector<std::string>{"1,5", "−2", "x", "3", "4", ""}));
    EXPECT_EQ(ReadSystemText("7 8\n", Largest).n, 1);
    EXPECT_EQ(ReadSystemText(Lines(20, 21), Largest).n, 20);
}

TEST(SystemText, WrittenWithEitherSeparatorReadsBackAsItself)
{
    // The empty cell ends its row, so a trailing separator has to survive. "4 000" must not be
    // split at its space when a tab or a semicolon separates the cells.
    const SystemFile system{2, {"1,5", "-2e-3", "", "3", "4 000", "5"}};
    for (const char separator : {'\t', ';'}) {
        const std::string text = SystemFileText(system, separator);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        const SystemFile back = ReadSystemText(text, Largest);
        EXPECT_EQ(back.n, system.n);
        EXPECT_EQ(back.cells, system.cells);
    }
    EXPECT_EQ(SystemFileText(system, ';'), "1,5;-2e-3;\n3;4 000;5\n");
    // An invisible mark that begins the first cell is kept, not read as the file's encoding.
    const SystemFile marked{1, {"\xEF\xBB\xBF" "1", "2"}};
    EXPECT_EQ(ReadSystemText(SystemFileText(marked, '\t'), Largest).cells, marked.cells);
}

TEST(SystemText, RefusesToWriteACellThatWouldReadBackOtherwise)
{
    const SystemFile semicolon{1, {"1;2", "3"}};
    // Whether a cell can be written depends on the separator: "1;2" stays whole between tabs.
    EXPECT_NO_THROW(SystemFileText(semicolon, '\t'));
    try {
        SystemFileText(semicolon, ';');
        FAIL() << "written";
    } catch (const ESystemFile& error) {
        EXPECT_EQ(error.Message(), "ячейка K1 ур-я 1 содержит точку с запятой, которая разделяет ячейки файла");
    }
    // A tab inside a cell is refused even when the semicolon separates.
    EXPECT_THROW(SystemFileText(SystemFile{1, {"1", "2\t3"}}, ';'), ESystemFile);
}

TEST(SystemFile, RefusesWhatIsNoReadableFile)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "gauss-system-file-test";
    std::filesystem::create_directories(folder);
    EXPECT_THROW(ReadSystemFile(folder / "absent.csv", Largest), ESystemFile);
    EXPECT_THROW(ReadSystemFile(folder, Largest), ESystemFile);
    // This device never ends, so reading on to the end of the file would not return.
    EXPECT_THROW(ReadSystemFile("/dev/zero", Largest), ESystemFile);
    const std::filesystem::path large = folder / "large.txt";
    {
        // The stream is closed at the end of this block, which flushes it before the file is read.
        std::ofstream file(large, std::ios::binary);
        // The file begins with a valid grid of 12 bytes, so its size, 12 bytes over the limit, is
        // what gets refused.
        file << Lines(2, 3) << std::string(SystemFileLimit, ' ');
    }
    try {
        ReadSystemFile(large, Largest);
        FAIL() << "read";
    } catch (const ESystemFile& error) {
        EXPECT_EQ(error.Message(), "файл больше 10 МБ");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
