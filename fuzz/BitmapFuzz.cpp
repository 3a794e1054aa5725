// Feeds arbitrary files to the splash picture's reader. Every input must end
// in one of the outcomes the splash knows: a picture, an empty picture for an
// empty file, or one of its three messages; memory stays within the fuzzer's
// limits (run with -rss_limit_mb and -malloc_limit_mb).
#include <QByteArray>
#include <QImage>

#include <cstring>
#include <string>

#include "core/Errors.h"
#include "ui/windows/BitmapFile.h"
#include "fuzz/Require.h"

namespace {

bool IsSplashMessage(const std::string& message)
{
    return message == "Bitmap image is not valid" || message == "Stream read error";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                    static_cast<qsizetype>(size));
    try {
        const QImage picture = DecodeBitmap(file);
        Require(picture.isNull() == (size == 0), "a picture for an empty file, or none for a sound one");
    } catch (const EError& e) {
        Require(IsSplashMessage(e.Message()), "an error the splash does not know");
        Require(e.Message() != "Stream read error" || (size > 0 && size < 14),
                "a read error for a file that holds the whole header");
    }
    return 0;
}
