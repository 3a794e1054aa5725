#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QtGlobal>

// Small bitmap files assembled byte by byte, so a test can make their headers lie.

inline void Append16(QByteArray& bytes, quint32 value)
{
    bytes += char(value & 0xFF);
    bytes += char(value >> 8 & 0xFF);
}

inline void Append32(QByteArray& bytes, quint32 value)
{
    Append16(bytes, value & 0xFFFF);
    Append16(bytes, value >> 16);
}

inline void Poke16(QByteArray& bytes, int at, quint32 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8 & 0xFF);
}

inline void Poke32(QByteArray& bytes, int at, quint32 value)
{
    Poke16(bytes, at, value & 0xFFFF);
    Poke16(bytes, at + 2, value >> 16);
}

// Offsets of the fields a damaged file lies in.
enum BitmapField {
    PixelOffset = 10,
    HeaderSize = 14,
    Width = 18,
    Height = 22,
    Planes = 26,
    BitsPerPixel = 28,
    Compression = 30,
    ColoursUsed = 46,
};

// A file with the 40-byte information header; `pixels` are the stored rows, padding included.
inline QByteArray BitmapFile(qint32 width, qint32 height, quint16 bitsPerPixel, quint32 compression,
                             const QList<QRgb>& palette, const QByteArray& pixels)
{
    const quint32 offset = 14 + 40 + 4 * quint32(palette.size());
    QByteArray file("BM");
    Append32(file, offset + quint32(pixels.size()));
    Append32(file, 0);
    Append32(file, offset);
    Append32(file, 40);
    Append32(file, quint32(width));
    Append32(file, quint32(height));
    Append16(file, 1);
    Append16(file, bitsPerPixel);
    Append32(file, compression);
    Append32(file, quint32(pixels.size()));
    Append32(file, 3780);
    Append32(file, 3780);
    Append32(file, quint32(palette.size()));
    Append32(file, 0);
    for (QRgb colour : palette) {
        file += char(qBlue(colour));
        file += char(qGreen(colour));
        file += char(qRed(colour));
        file += char(0);
    }
    return file + pixels;
}

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes += char(v);
    return bytes;
}

// 2 x 2, 8 bits per pixel, two palette entries (red, blue); top row red blue, bottom row blue blue.
inline QByteArray EightBitSample()
{
    return BitmapFile(2, 2, 8, 0, {qRgb(255, 0, 0), qRgb(0, 0, 255)},
                      Bytes({1, 1, 0, 0, 0, 1, 0, 0}));
}
