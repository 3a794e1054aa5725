// Reads arbitrary bytes as a system file. Beyond "no crash" it checks that a refusal carries a
// message and a line within the text, and that what is read is a whole n × (n + 1) block of
// cells that are pieces of valid text and that writes back, with either separator, as a file
// that reads as the same system.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/SystemFile.h"
#include "fuzz/Require.h"

namespace {

constexpr int Largest = 20;

bool Writable(const SystemFile& system, char separator)
{
    return std::none_of(system.cells.begin(), system.cells.end(), [separator](const std::string& cell) {
        return cell.find_first_of(std::string("\t\r\n") + separator) != std::string::npos;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SystemFile system;
    try {
        system = ReadSystemText(text, Largest);
    } catch (const ESystemFile& error) {
        Require(!error.Message().empty(), "a refusal without a reason");
        const auto breaks = static_cast<int>(std::count(text.begin(), text.end(), '\n') +
                                             std::count(text.begin(), text.end(), '\r'));
        Require(error.Line() >= 0 && error.Line() <= std::max(breaks + 1, Largest + 1), "a line beyond the text");
        return 0;
    }
    Require(system.n >= 1 && system.n <= Largest, "a size beyond the grid");
    Require(system.cells.size() == static_cast<std::size_t>(system.n * (system.n + 1)), "a block not whole");
    for (const char separator : {'\t', ';'}) {
        if (!Writable(system, separator))
            continue;
        const SystemFile back = ReadSystemText(SystemFileText(system, separator), Largest);
        Require(back.n == system.n && back.cells == system.cells, "written and read back otherwise");
    }
    return 0;
}
