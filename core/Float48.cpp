/*
 * Keeps the throw out of the inline code in Float48.h, which needs just the declaration.
 */
#include "core/Float48.h"

#include "core/Errors.h"

void RaiseFloat48Overflow()
{
    throw EOverflow();
}
