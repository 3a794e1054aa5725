#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// What a bitmap file's first bytes say about it, before any decoder sees them.
enum class BitmapVerdict {
    Empty,     // no bytes at all: an empty picture, no error
    TooShort,  // fewer bytes than the 14-byte file header
    Invalid,   // not a bitmap, or its headers contradict themselves or the file
    Sound,     // headers consistent and within the limits below
};

// A picture larger than this is refused, so a lying header cannot make us allocate without bound.
inline constexpr std::int64_t MaxBitmapPixels = 16 * 1024 * 1024;
inline constexpr std::int64_t MaxBitmapSide = 16384;

// Pure: looks only at the bytes given, which must be the whole file.
BitmapVerdict CheckBitmap(std::span<const std::uint8_t> file);
