/*
 * Runs DecodeBitmap over sound, shortened and damaged files built in memory, and LoadBitmapFile
 * over paths that cannot be opened. DecodeError turns each decode into a text, empty on success,
 * so a table row needs one comparison. Sound pictures are judged by size and two opposite corners.
 * Damaged files start from a sound sample with a few bytes overwritten, and must end in a fixed
 * message or a picture within the pixel limit.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "BitmapSamples.h"
#include "core/Errors.h"
#include "ui/windows/BitmapFile.h"
#include "bitmap/BitmapHeader.h"

namespace {

// The message DecodeBitmap raises, or "" when it returns a picture.
std::string DecodeError(const QByteArray& file, QImage* picture = nullptr)
{
    try {
        // Decoding into a local leaves the caller's picture untouched when an error is raised.
        // Exceptions other than EError pass through and fail the test.
        QImage decoded = DecodeBitmap(file);
        if (picture)
            *picture = decoded;
        return {};
    } catch (const EError& error) {
        return error.Message();
    }
}

// In a 2 × 2 picture the two corners together reveal rows in the wrong order and swapped red and
// blue.
struct GoodFile {
    const char* name;
    QByteArray bytes;
    QSize size;
    QRgb topLeft;
    QRgb bottomRight;
};

// One row each: header kinds and layouts a sound file may have.
TEST(DecodeBitmap, ReadsEverySoundLayout)
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0);

    // A 12-byte header keeps width and height in 16 bits each. The pixels start at 14 + 12 = 26,
    // and 16 bytes of them make a file of 42.
    QByteArray core("BM");
    Append32(core, 14 + 12 + 16);
    Append32(core, 0);
    Append32(core, 14 + 12);
    Append32(core, 12);
    Append16(core, 2);
    Append16(core, 2);
    Append16(core, 1);
    Append16(core, 24);
    // Pixels are stored blue, green, red, bottom row first. Two of them take 6 bytes and each row
    // is padded to 8, so the bottom row is green, blue and the top one red, green.
    core += Bytes({0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0});

    // A negative height means the top row comes first. In the run-length data 2 1 paints two
    // pixels of colour 1, 0 0 ends the bottom row, 1 1 1 0 paints blue then red above it, and 0 1
    // ends the picture, so both checked corners are blue.
    const GoodFile files[] = {
        {"8 bits, palette of two", EightBitSample(), {2, 2}, red, blue},
        {"24 bits, bottom row first", BitmapFile(2, 2, 24, 0, {}, Bytes({255, 0, 0, 0, 255, 0, 0, 0,
                                                                         0, 0, 255, 0, 255, 0, 0, 0})),
         {2, 2}, red, green},
        {"32 bits, top row first", BitmapFile(2, -2, 32, 0, {}, Bytes({0, 0, 255, 0, 255, 0, 0, 0,
                                                                        0, 255, 0, 0, 255, 0, 0, 0})),
         {2, 2}, red, blue},
        {"run-length coded 8 bits", BitmapFile(2, 2, 8, 1, {red, blue}, Bytes({2, 1, 0, 0, 1, 1, 1, 0, 0, 1})),
         {2, 2}, blue, blue},
        {"12-byte core header", core, {2, 2}, red, blue},
    };
    for (const GoodFile& f : files) {
        SCOPED_TRACE(f.name);
        QImage picture;
        // Stops here on an error, since the null picture left behind has no pixels to read.
        ASSERT_EQ(DecodeError(f.bytes, &picture), "");
        EXPECT_EQ(picture.size(), f.size);
        EXPECT_EQ(picture.pixel(0, 0), f.topLeft);
        EXPECT_EQ(picture.pixel(1, 1), f.bottomRight);
    }
}

TEST(DecodeBitmap, ReadsTheShippedSplashPicture)
{
    // The path starts from this source file's name as the compiler saw it, so the source tree has
    // to be in place when the test runs.
    QFile file(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../data/Tutorial.bmp")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QImage picture;
    ASSERT_EQ(DecodeError(file.readAll(), &picture), "");
    EXPECT_EQ(picture.size(), QSize(390, 292));
}

TEST(DecodeBitmap, EveryShortenedFileGetsItsMessage)
{
    const QByteArray whole = EightBitSample();
    for (qsizetype length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        // Starts as a 1 × 1 picture, so that a null one afterwards proves the decoder returned it.
        QImage picture(1, 1, QImage::Format_RGB32);
        const std::string error = DecodeError(whole.left(length), &picture);
        // An empty file is no error: it decodes to a null picture.
        if (length == 0) {
            EXPECT_EQ(error, "");
            EXPECT_TRUE(picture.isNull());
        } else if (length < 14) {
            // Fewer than 14 bytes cannot fill the file header, so the read itself fails. From 14
            // on the header is complete and the contents are refused instead.
            EXPECT_EQ(error, "Stream read error");
        } else {
            EXPECT_EQ(error, "Bitmap image is not valid");
        }
    }
    // This text is longer than 14 bytes, so it gets past the header read and is refused for its
    // contents.
    EXPECT_EQ(DecodeError("Hello, world! This is text."), "Bitmap image is not valid");
}

// A named edit made in place on a sound file.
struct Lie {
    const char* name;
    std::function<void(QByteArray&)> apply;
};

TEST(DecodeBitmap, HeadersThatLieAreNotValid)
{
    // Several values aim at arithmetic limits: -2^31 has no positive counterpart in 32 bits, and
    // 2^32 - 1 palette entries of 4 bytes would wrap round. Others break a rule between fields,
    // such as a third row in a file of two, or run coding with a negative height, which
    // uncompressed files may have.
    const Lie lies[] = {
        {"width of 2^31 - 1", [](QByteArray& f) { Poke32(f, Width, 0x7FFFFFFF); }},
        {"negative width", [](QByteArray& f) { Poke32(f, Width, quint32(-2)); }},
        {"zero width", [](QByteArray& f) { Poke32(f, Width, 0); }},
        {"height of -2^31", [](QByteArray& f) { Poke32(f, Height, 0x80000000u); }},
        {"zero height", [](QByteArray& f) { Poke32(f, Height, 0); }},
        {"16000 x 16000", [](QByteArray& f) { Poke32(f, Width, 16000); Poke32(f, Height, 16000); }},
        {"width past the side limit", [](QByteArray& f) { Poke32(f, Width, 20000); Poke32(f, Height, 1); }},
        {"rows past the end of the file", [](QByteArray& f) { Poke32(f, Height, 3); }},
        {"depth of 7 bits", [](QByteArray& f) { Poke16(f, BitsPerPixel, 7); }},
        {"depth of 32 bits over 8-bit rows", [](QByteArray& f) { Poke16(f, BitsPerPixel, 32); }},
        {"three planes", [](QByteArray& f) { Poke16(f, Planes, 3); }},
        {"1000 palette entries", [](QByteArray& f) { Poke32(f, ColoursUsed, 1000); }},
        {"2^32 - 1 palette entries", [](QByteArray& f) { Poke32(f, ColoursUsed, 0xFFFFFFFF); }},
        {"pixels far past the end", [](QByteArray& f) { Poke32(f, PixelOffset, 0x7FFFFFF0); }},
        {"pixels inside the header", [](QByteArray& f) { Poke32(f, PixelOffset, 20); }},
        {"header of 1000 bytes", [](QByteArray& f) { Poke32(f, HeaderSize, 1000); }},
        {"header of 0 bytes", [](QByteArray& f) { Poke32(f, HeaderSize, 0); }},
        {"header of unknown size 64", [](QByteArray& f) { Poke32(f, HeaderSize, 64); }},
        {"embedded compressed picture", [](QByteArray& f) { Poke32(f, Compression, 4); }},
        {"4-bit run coding at 8 bits", [](QByteArray& f) { Poke32(f, Compression, 2); }},
        {"run coding stored top row first", [](QByteArray& f) { Poke32(f, Compression, 1); Poke32(f, Height, quint32(-2)); }},
    };
    for (const Lie& lie : lies) {
        SCOPED_TRACE(lie.name);
        // Each lie gets a fresh sample, so edits do not add up.
        QByteArray file = EightBitSample();
        lie.apply(file);
        EXPECT_EQ(DecodeError(file), "Bitmap image is not valid");
    }
}

// Every header byte set to each extreme: either a picture within the limits or the message,
// never a crash (the sanitizers watch) or an oversized allocation.
TEST(DecodeBitmap, DamagedHeaderBytesNeverCrash)
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    const QByteArray samples[] = {
        EightBitSample(),
        BitmapFile(2, 2, 8, 1, {red, blue}, Bytes({2, 1, 0, 0, 1, 1, 1, 0, 0, 1})),
        BitmapFile(2, 2, 24, 0, {}, QByteArray(16, '\x40')),
    };
    for (const QByteArray& sample : samples) {
        // Covers the file header, the 40-byte header and two palette entries of 4 bytes; in the
        // 24-bit sample, which has no palette, the last 8 are pixel bytes.
        for (int at = 0; at < 14 + 40 + 8; ++at) {
            // In the top byte of a field 0x7F and 0x80 fall on either side of the sign bit, giving
            // huge positive and negative values.
            for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                QByteArray file = sample;
                file[at] = char(value);
                QImage picture;
                const std::string error = DecodeError(file, &picture);
                if (error.empty()) {
                    // Widened before multiplying, so that a large product cannot overflow int and
                    // slip under the limit.
                    EXPECT_LE(qint64(picture.width()) * picture.height(), MaxBitmapPixels);
                    // A null picture stays null when converted, so this also rejects a decode that
                    // reports no error but yields nothing.
                    EXPECT_FALSE(picture.convertToFormat(QImage::Format_RGB32).isNull());
                } else {
                    // The length never changes and stays above 14 bytes, so the read error cannot
                    // occur here.
                    EXPECT_EQ(error, "Bitmap image is not valid") << "byte " << at << " = " << value;
                }
            }
        }
    }
}

TEST(LoadBitmapFile, NamesTheFileItCannotOpen)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("Tutorial.bmp"));
    try {
        LoadBitmapFile(missing);
        // Reached only if nothing was thrown; without it a silent return would pass.
        FAIL() << "no error";
    } catch (const EError& error) {
        EXPECT_EQ(error.Message(), "Cannot open file " + missing.toStdString());
    }
    // A folder exists under its path yet cannot be opened as a file, so a check for existence
    // alone would not be enough.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Folder.bmp")));
    EXPECT_THROW(LoadBitmapFile(folder.filePath(QStringLiteral("Folder.bmp"))), EError);
}

}  // namespace
