// Feeds arbitrary cell texts to the exact reading and to the number parse, under both decimal
// marks. Beyond "no crash" it checks that they agree on what is a number: the exact reading
// takes every text the parse takes, with the same sign, and where only the parse refuses, the
// number lies at the edge of the extended range or beyond, where the parse overflows.
#include <cstdint>
#include <string_view>

#include "core/Errors.h"
#include "core/Fpu.h"
#include "core/NumberLexeme.h"
#include "core/NumberText.h"
#include "exact/ExactNumber.h"
#include "fuzz/Require.h"

namespace {

// The extended range ends near 1.19E4932; its rounding may overflow a little below.
constexpr long ExtendedDecimalEdge = 4931;

bool AtTheExtendedEdge(std::string_view text, const exact::Rational& value)
{
    NumberLexeme lexeme;
    ScanNumber(text, lexeme);
    std::size_t digits = 0;
    bool leading = true;
    for (const std::string_view part : {lexeme.integerDigits, lexeme.fractionDigits})
        for (const char c : part)
            if (!(leading && c == '0')) {
                leading = false;
                ++digits;
            }
    if (digits > ExtendedDecimalEdge)
        return true;
    exact::Rational edge;
    fmpz_set_ui(edge.num(), 10);
    fmpz_pow_ui(edge.num(), edge.num(), ExtendedDecimalEdge);
    exact::Rational magnitude;
    fmpq_abs(magnitude.get(), value.get());
    return fmpq_cmp(magnitude.get(), edge.get()) >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    DecimalMark = (data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    Fpu::Reset();
    long double parsed = 0;
    bool parseTakes = true;
    try {
        parsed = ParseNumber(text);
    } catch (const EConvertError&) {
        parseTakes = false;
    }
    exact::Rational value;
    try {
        value = exact::CellValue(text);
    } catch (const EConvertError&) {
        Require(!parseTakes, "the exact reading refuses a text the parse takes");
        return 0;
    }
    if (!parseTakes) {
        Require(AtTheExtendedEdge(text, value), "the parse refuses a number well inside the extended range");
        return 0;
    }
    if (parsed != 0.0L)
        Require((parsed < 0.0L) == (fmpq_sgn(value.get()) < 0), "the exact reading has the other sign");
    return 0;
}
