// Feeds arbitrary cell texts through the parse, the six-byte store and the
// display, under both decimal marks. Beyond "no crash" it checks that the
// floating-point unit is left as found, that a stored value survives a load and
// store, and that the text shown for a stored value reads back to the same bytes.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/Errors.h"
#include "core/Float48.h"
#include "core/Fpu.h"
#include "core/NumberText.h"
#include "fuzz/Require.h"

namespace {

bool SameBytes(const Float48& a, const Float48& b)
{
    return std::memcmp(a.Bytes, b.Bytes, 6) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    DecimalMark = (data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    Fpu::Reset();
    const std::uint16_t controlBefore = Fpu::ReadControlWord();
    long double value = 0;
    bool parsed = true;
    try {
        value = ParseNumber(text);
    } catch (const EConvertError&) {
        parsed = false;
    }
    Require((Fpu::ReadControlWord() & Fpu::ControlWordMask) == (controlBefore & Fpu::ControlWordMask),
            "control word changed by the parse");
    Require((Fpu::ReadStatusWord() & Fpu::AllFlags) == 0, "status flags left set by the parse");
    if (!parsed)
        return 0;

    Float48 stored{};
    try {
        StoreFloat48(value, stored);
    } catch (const EOverflow&) {
        return 0;
    }
    Float48 again{};
    StoreFloat48(LoadFloat48(stored), again);
    Require(SameBytes(stored, again), "load and store changed the bytes");

    const std::string shown = FormatNumber(LoadFloat48(stored));
    Float48 reread{};
    try {
        StoreFloat48(ParseNumber(shown), reread);
    } catch (const EError&) {
        Require(false, "the shown text does not read back");
    }
    Require(SameBytes(stored, reread), "the shown text reads back to other bytes");
    return 0;
}
