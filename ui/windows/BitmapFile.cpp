#include "ui/windows/BitmapFile.h"

#include "core/Errors.h"
#include "bitmap/BitmapHeader.h"

#include <QBuffer>
#include <QFile>

namespace {

// A sound picture within the pixel limit at 32 bits per pixel, its palette and headers.
constexpr qint64 MaxFileBytes = MaxBitmapPixels * 4 + 64 * 1024;
constexpr int DecoderMegabytes = int(MaxBitmapPixels * 4 / (1024 * 1024)) + 1;

const char* const NotValid = "Bitmap image is not valid";

}  // namespace

QImage DecodeBitmap(const QByteArray& file)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(file.constData());
    switch (CheckBitmap({data, std::size_t(file.size())})) {
    case BitmapVerdict::Empty:
        return {};
    case BitmapVerdict::TooShort:
        throw EError("Stream read error");
    case BitmapVerdict::Invalid:
        throw EError(NotValid);
    case BitmapVerdict::Sound:
        break;
    }
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAllocationLimit(DecoderMegabytes);
    QImage picture = ReadNamedFormat(reader);
    if (picture.isNull())
        throw EError(NotValid);
    return picture;
}

QImage LoadBitmapFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EError("Cannot open file " + fileName.toStdString());
    // Of a file too large to be a sound picture only the file header is read, which is enough
    // to tell which error it is.
    const qint64 size = file.size();
    return DecodeBitmap(file.read(size > MaxFileBytes ? 14 : size));
}

QImage ReadNamedFormat(QImageReader& reader)
{
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
