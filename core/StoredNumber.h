#pragma once

#include <string>
#include <string_view>

#include "core/Float48.h"

// A stored number to and from what the windows hold: cell text, shown text, a chart's value.

// Parses a cell's text and stores it. False when the text is not a number or the number lies
// beyond the six-byte range; the destination then keeps what it held.
bool StoreCellText(std::string_view text, Float48& destination);

// The text a stored number is shown with.
std::string StoredText(const Float48& value);

// Exact: a double holds every six-byte real.
double ChartValue(const Float48& value);
