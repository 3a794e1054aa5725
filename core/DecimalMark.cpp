/*
 * Holds the shared decimal mark; a separator that isn't exactly one byte long falls back to a
 * point.
 */
#include "core/NumberText.h"

char DecimalMark = '.';

void SetDecimalMarkFrom(std::string_view localeSeparator)
{
    DecimalMark = localeSeparator.size() == 1 ? localeSeparator[0] : '.';
}
