#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/Errors.h"

// A system kept as a text file: one line per equation, its coefficients and then its right-hand
// side, split into cells by exactly the rules of paste (core/CellBlock): tabs, else semicolons,
// else runs of spaces. The cells keep their texts as written; a decimal comma stays a comma.
struct SystemFile {
    int n = 0;
    // Row by row: the n coefficients of an equation, then its right-hand side.
    std::vector<std::string> cells;
};

// A larger file is no system a person typed; reading it whole would only cost memory.
constexpr std::size_t SystemFileLimit = 10 * 1024 * 1024;

// Why a file is not a system, in the user's words. Line is 1-based, 0 when the fault lies on no
// one line; the message names it.
class ESystemFile : public EError {
public:
    ESystemFile(int line, const std::string& reason);
    int Line() const noexcept { return line_; }

private:
    int line_;
};

// The system that UTF-8 text holds: k lines of k + 1 cells (k = 1..largest). A byte order mark
// at the start is skipped. Refuses binary data, text that is not UTF-8, a text of more than
// SystemFileLimit bytes, and a block of any other shape.
SystemFile ReadSystemText(std::string_view text, int largest);

// The same, from a file; refuses also a missing or unreadable file and anything but a regular
// file. Reads at most SystemFileLimit + 1 bytes whatever the file claims its size is.
SystemFile ReadSystemFile(const std::filesystem::path& path, int largest);

// The lines of the system, its cells separated by `separator` (a tab or a semicolon), each
// line ended by "\n". Refuses a cell that would not read back as itself: one holding the
// separator, a tab or a line break.
std::string SystemFileText(const SystemFile& system, char separator);
