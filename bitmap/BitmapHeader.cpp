/*
 * Judges from the headers and the file's length whether a bitmap is consistent, without reading
 * its pixels. CheckBitmap tests the length and signature, ReadLayout turns the short and the
 * longer header forms into one Layout, and CheckBitmap then compares the sizes and offsets that
 * follow from it with the file. The byte readers check no bounds, so the length tests have to come
 * before the reads they cover.
 */
#include "bitmap/BitmapHeader.h"

namespace {

constexpr std::size_t FileHeaderSize = 14;

constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;

enum Compression : std::uint32_t { Plain = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8;
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}

std::int64_t I32(std::span<const std::uint8_t> b, std::size_t at)
{
    // The 32-bit step restores the sign, so FF FF FF FF gives -1. In 64 bits even -2^31 can be
    // negated without overflow.
    return std::int64_t(std::int32_t(U32(b, at)));
}

struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative for a picture stored top row first
    std::uint32_t planes = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = Plain;
    std::int64_t colours = 0;          // palette entries
    std::int64_t paletteEntrySize = 4;
    std::int64_t masksSize = 0;        // colour masks stored after a short header
};

bool ReadLayout(std::span<const std::uint8_t> file, std::uint32_t headerSize, Layout& out)
{
    const std::size_t h = FileHeaderSize;
    if (headerSize == CoreHeaderSize) {
        out.width = U16(file, h + 4);
        out.height = U16(file, h + 6);
        out.planes = U16(file, h + 8);
        out.bitsPerPixel = U16(file, h + 10);
        out.paletteEntrySize = 3;
        if (out.bitsPerPixel != 1 && out.bitsPerPixel != 4 && out.bitsPerPixel != 8 && out.bitsPerPixel != 24)
            return false;
        // At 4 bits this gives 16 entries of 3 bytes, 48 in all; 24-bit pictures have no palette
        // here.
        out.colours = out.bitsPerPixel <= 8 ? std::int64_t(1) << out.bitsPerPixel : 0;
        return true;
    }
    // Every size let through is at least 40, so the reads below, which end at byte 35 of the
    // header, stay within the length CheckBitmap has tested.
    if (headerSize != InfoHeaderSize && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        return false;
    out.width = I32(file, h + 4);
    out.height = I32(file, h + 8);
    out.planes = U16(file, h + 12);
    out.bitsPerPixel = U16(file, h + 14);
    out.compression = U32(file, h + 16);
    const std::int64_t used = U32(file, h + 32);

    switch (out.bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    switch (out.compression) {
    case Plain: break;
    // Run-length pictures are accepted only with the bottom row first.
    case Rle8: if (out.bitsPerPixel != 8 || out.height < 0) return false; break;
    case Rle4: if (out.bitsPerPixel != 4 || out.height < 0) return false; break;
    case BitFields:
        if (out.bitsPerPixel != 16 && out.bitsPerPixel != 32)
            return false;
        // Three masks of 4 bytes follow the 40-byte header; the longer headers contain them, so
        // nothing is added there.
        if (headerSize == InfoHeaderSize)
            out.masksSize = 12;
        break;
    default: return false;
    }
    if (out.bitsPerPixel <= 8) {
        const std::int64_t most = std::int64_t(1) << out.bitsPerPixel;
        if (used > most)
            return false;
        // A count of 0 stands for the full palette, 256 entries at 8 bits.
        out.colours = used == 0 ? most : used;
    } else {
        // Deeper pictures need no palette, but one that is declared still takes up room before the
        // pixels.
        if (used > 256)
            return false;
        out.colours = used;
    }
    return true;
}

}  // namespace

BitmapVerdict CheckBitmap(std::span<const std::uint8_t> file)
{
    if (file.empty())
        return BitmapVerdict::Empty;
    if (file.size() < FileHeaderSize)
        return BitmapVerdict::TooShort;
    if (file[0] != 'B' || file[1] != 'M' || file.size() < FileHeaderSize + 4)
        return BitmapVerdict::Invalid;

    const std::int64_t size = std::int64_t(file.size());
    const std::uint32_t headerSize = U32(file, FileHeaderSize);
    // Added in 64 bits, so a huge header size cannot wrap round and pass.
    if (std::int64_t(FileHeaderSize) + headerSize > size)
        return BitmapVerdict::Invalid;

    Layout l;
    if (!ReadLayout(file, headerSize, l))
        return BitmapVerdict::Invalid;

    const std::int64_t rows = l.height < 0 ? -l.height : l.height;
    if (l.planes != 1 || l.width < 1 || rows < 1 || l.width > MaxBitmapSide || rows > MaxBitmapSide
        || l.width * rows > MaxBitmapPixels)
        return BitmapVerdict::Invalid;

    const std::int64_t paletteEnd =
        std::int64_t(FileHeaderSize) + headerSize + l.masksSize + l.colours * l.paletteEntrySize;
    const std::int64_t pixels = U32(file, 10);
    // A gap between palette and pixels is allowed, an overlap is not. With a 40-byte header and
    // 256 colours the pixels start at 14 + 40 + 1024 = 1078 or later.
    if (paletteEnd > pixels || pixels >= size)
        return BitmapVerdict::Invalid;

    // Run-length data has no length that follows from the dimensions, so only the other two kinds
    // are measured.
    if (l.compression == Plain || l.compression == BitFields) {
        // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and 151 / 32 · 4 gives 16
        // bytes.
        const std::int64_t stride = (l.width * l.bitsPerPixel + 31) / 32 * 4;
        if (pixels + stride * rows > size)
            return BitmapVerdict::Invalid;
    }
    return BitmapVerdict::Sound;
}
