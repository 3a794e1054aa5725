// Feeds arbitrary cell texts, a system of one to four equations, to the comparison of number
// formats. Beyond "no crash" it checks that the copied text keeps its layout whatever the cells
// hold: κ∞, the header and one line of twelve fields per format and strategy.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Fpu.h"
#include "core/NumberText.h"
#include "fuzz/Require.h"
#include "ladder/MeasureLadder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    DecimalMark = (data[0] & 1) ? ',' : '.';
    const int n = 1 + (data[0] >> 1) % 4;
    // Cells are separated by new lines; missing ones are 0.
    std::vector<std::string> cells(static_cast<std::size_t>(n * (n + 1)), "0");
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::string& cell : cells) {
        if (rest.empty())
            break;
        const std::size_t end = rest.find('\n');
        cell = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    Fpu::Reset();
    const ladder::Ladder ladder = ladder::MeasureLadder(n, cells);
    if (!ladder.failure.empty()) {
        Require(ladder.copy.empty(), "a ladder that failed has figures to copy");
        return 0;
    }
    int lines = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = ladder.copy.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
        const std::string_view line(ladder.copy.data() + start, end - start);
        std::size_t tabs = 0;
        for (char c : line)
            tabs += c == '\t';
        Require(tabs == (lines == 0 ? 1u : 11u), "a copied line has the wrong number of fields");
    }
    Require(lines == 2 + 7 * 4 && start == ladder.copy.size(), "the copied text has the wrong number of lines");
    return 0;
}
