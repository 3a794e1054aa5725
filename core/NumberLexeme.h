#pragma once

#include <string_view>

// The grammar of a cell's number without its value, so that every reading of cell text
// accepts the same texts and gives them the same meaning:
//   spaces, an optional sign, digits, optionally DecimalMark and more digits (at least one
//   digit or the mark), optionally "E" or "e" with an optional sign and digits, spaces.
// The exponent's digits are read while its value is below 500; a digit left after that
// makes the text fail, like any other character left over.
struct NumberLexeme {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    // Signed; |exponent| < 5000.
    int exponent = 0;
};

// False when the text is not a number of this grammar.
bool ScanNumber(std::string_view text, NumberLexeme& lexeme);
