/*
 * Converts between six-byte numbers and the text or double that represents them outside, leaving
 * the number grammar and layout to ParseNumber and FormatNumber.
 */
#include "core/StoredNumber.h"

#include "core/Errors.h"
#include "core/NumberText.h"

bool StoreCellText(std::string_view text, Float48& destination)
{
    try {
        // Parsing comes first, so text that is no number never reaches the store.
        StoreFloat48(ParseNumber(text), destination);
        return true;
    } catch (const EConvertError&) {
        return false;
    } catch (const EOverflow&) {
        return false;
    }
}

std::string StoredText(const Float48& value)
{
    return FormatNumber(LoadFloat48(value));
}

double ChartValue(const Float48& value)
{
    return static_cast<double>(LoadFloat48(value));
}
