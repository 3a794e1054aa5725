/*
 * Restores the x87 state and turns its accumulated status flags into a single exception.
 */
#include "core/Fpu.h"

#include "core/Errors.h"

namespace Fpu {

void Reset()
{
    // fninit also loads the default control word, so the working one must be loaded after it.
    asm volatile("fninit");
    LoadControlWord(WorkingControlWord);
}

void RaiseFaults()
{
    const std::uint16_t flags = ReadStatusWord() & FaultFlags;
    if (flags == 0)
        return;
    // The flags are sticky and already copied; clearing them keeps this fault from being reported
    // again by a later check.
    Reset();
    if (flags & InvalidFlag)
        throw EInvalidOp();
    if (flags & ZeroDivideFlag)
        throw EZeroDivide();
    throw EOverflow();
}

}  // namespace Fpu
